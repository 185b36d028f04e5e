#!/usr/bin/python3
"""Solves a sequence-form linear program written by seqform-lp with HiGHS.

Reads the program on standard input (the format is in seqform_lp.cc), solves
it with scipy.optimize.linprog(method="highs") and prints one line:

    value <optimum> read_ms <parse time> solve_ms <solve time>

Player 1's value is the shift that seqform-lp prints minus the optimum.
Needs Debian's python3-scipy (scripts/install-deps.sh --bench); exits with
status 2 when it is missing.
"""

import sys
import time


def main():
    try:
        import numpy as np
        from scipy.optimize import linprog
        from scipy.sparse import csr_matrix
    except ImportError:
        print("highs_lp.py needs python3-scipy (scripts/install-deps.sh --bench)", file=sys.stderr)
        return 2
    start = time.perf_counter()
    words = sys.stdin.read().split()
    rows, columns, nequals, nonzeros = (int(w) for w in words[:4])
    at = 4
    b = np.array(words[at:at + rows], dtype=float)
    at += rows
    c = np.array(words[at:at + columns], dtype=float)
    at += columns
    entries = np.array(words[at:at + 3 * nonzeros], dtype=float).reshape(nonzeros, 3)
    A = csr_matrix((entries[:, 2], (entries[:, 0].astype(int) - 1, entries[:, 1].astype(int) - 1)),
                   shape=(rows, columns))
    inequalities = rows - nequals
    read = time.perf_counter()
    result = linprog(-c, A_ub=A[:inequalities], b_ub=b[:inequalities], A_eq=A[inequalities:],
                     b_eq=b[inequalities:], bounds=(0, None), method="highs")
    solved = time.perf_counter()
    if result.status != 0:
        print("HiGHS: " + result.message, file=sys.stderr)
        return 1
    print("value %.10g read_ms %.1f solve_ms %.1f" % (-result.fun, 1000 * (read - start),
                                                        1000 * (solved - read)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
