// Writes the sequence-form linear program that zelvon-lp solves for a
// two-player constant-sum tree read on standard input, for an outside LP
// solver to solve the same program (highs_lp.py):
//
//   rows columns nequals nonzeros
//   b_1 ... b_rows
//   c_1 ... c_columns
//   one line "row column value" per nonzero entry of A (from 1)
//
// The program: maximise c.x subject to A x <= b in the first rows and
// A x = b in the last nequals, x >= 0; player 1's value is the shift of the
// payoffs (printed to standard error as "shift") minus its optimum.

#include <iomanip>
#include <iostream>
#include <limits>

#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "tools/lp/efglp.h"

int main() {
  try {
    const Zelvon::Game game = Zelvon::ReadGame(std::cin);
    const SequenceForm form{Zelvon::BehavSupport(game)};
    const SequenceFormProgram<double> program = BuildSequenceFormProgram<double>(form);
    const SparseMatrix<double> &A = program.A;
    std::cout << std::setprecision(std::numeric_limits<double>::max_digits10);
    std::cout << A.NumRows() << ' ' << A.NumColumns() << ' ' << program.nequals << ' '
              << A.NumNonzeros() << '\n';
    for (int i = 1; i <= A.NumRows(); i++) {
      std::cout << program.b[i] << (i < A.NumRows() ? ' ' : '\n');
    }
    for (int j = 1; j <= A.NumColumns(); j++) {
      std::cout << program.c[j] << (j < A.NumColumns() ? ' ' : '\n');
    }
    for (int j = 1; j <= A.NumColumns(); j++) {
      for (const SparseEntry<double> &e : A.Column(j)) {
        std::cout << A.MinRow() + e.index << ' ' << j << ' ' << e.value << '\n';
      }
    }
    std::cerr << "shift " << static_cast<double>(form.PlaySumRange().lowest - Zelvon::Rational(1))
              << '\n';
    return 0;
  } catch (const Zelvon::Exception &e) {
    std::cerr << "Error: " << e.GetDescription() << '\n';
    return 1;
  }
}
