#!/usr/bin/python3
"""Solves a linear program with HiGHS: a sequence form written by seqform-lp,
or the program of a table that the ratio benchmarks write.

Reads the program on standard input (the format is in seqform_lp.cc), solves
it with scipy.optimize.linprog(method="highs") and prints one line:

    value <optimum> read_ms <parse time> solve_ms <solve time> highs_s <run time>

solve_ms is the linprog call as timed here; highs_s is the run time that
HiGHS reports in its own log (to 0.01 s), -1 when its log has none.
For seqform-lp, player 1's value is the shift it prints minus the optimum.
Needs Debian's python3-scipy (scripts/install-deps.sh --bench); exits with
status 2 when it is missing.
"""

import os
import re
import sys
import tempfile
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
    # HiGHS writes its log to the process's standard output: caught in a file.
    sys.stdout.flush()
    log = tempfile.TemporaryFile()
    saved = os.dup(1)
    os.dup2(log.fileno(), 1)
    try:
        read = time.perf_counter()
        result = linprog(-c, A_ub=A[:inequalities], b_ub=b[:inequalities], A_eq=A[inequalities:],
                         b_eq=b[inequalities:], bounds=(0, None), method="highs",
                         options={"disp": True})
        solved = time.perf_counter()
    finally:
        os.dup2(saved, 1)
        os.close(saved)
    log.seek(0)
    reported = re.search(rb"HiGHS run time\s*:\s*([0-9.eE+-]+)", log.read())
    if result.status != 0:
        print("HiGHS: " + result.message, file=sys.stderr)
        return 1
    print("value %.10g read_ms %.1f solve_ms %.1f highs_s %s" %
          (-result.fun, 1000 * (read - start), 1000 * (solved - read),
           reported.group(1).decode() if reported else "-1"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
