/*
 * Keeps the row-to-label and label-to-row maps of a tableau in step while labels enter and leave.
 * The constructor starts from the all-slack basis, and Pivot exchanges one label and refreshes the
 * identity flag. Block marks are stored separately, so pivoting leaves them alone.
 */
#include "tools/tableau/basis.h"

#include "libzelvon/libzelvon.h"

using namespace Zelvon;

Basis::Basis(int first, int last, int firstlabel, int lastlabel)
    : basis(first, last), cols(firstlabel, lastlabel), slacks(first, last),
      colBlocked(firstlabel, lastlabel), rowBlocked(first, last), IsBasisIdent(true) {
  for (int i = first; i <= last; i++) {
    basis[i] = -i;
    slacks[i] = i;
    rowBlocked[i] = false;
  }
  for (int j = firstlabel; j <= lastlabel; j++) {
    cols[j] = 0;
    colBlocked[j] = false;
  }
}

Basis &Basis::operator=(const Basis &other) {
  if (this != &other) {
    basis = other.basis;
    cols = other.cols;
    slacks = other.slacks;
    colBlocked = other.colBlocked;
    rowBlocked = other.rowBlocked;
    IsBasisIdent = other.IsBasisIdent;
  }
  return *this;
}

int Basis::Pivot(int row, int label) {
  int leaving = basis[row];
  if (IsSlackColumn(label)) {
    slacks[-label] = row;
  } else if (IsRegColumn(label)) {
    cols[label] = row;
  } else {
    throw IndexException();
  }
  // Without this exit the clearing below would erase the position just written for the same label.
  if (leaving == label) {
    // Re-entering the label already basic here changes nothing.
    return leaving;
  }
  // From the starting basis, Pivot(2, 5) with 5 a column label sets cols[5] to 2, clears
  // slacks[2], puts 5 in row 2 and returns -2.
  if (IsSlackColumn(leaving)) {
    slacks[-leaving] = 0;
  } else {
    cols[leaving] = 0;
  }
  basis[row] = label;
  CheckBasis();
  return leaving;
}

void Basis::SetMark(int label, bool value) {
  if (IsSlackColumn(label)) {
    rowBlocked[-label] = value;
  } else if (IsRegColumn(label)) {
    colBlocked[label] = value;
  }
}

void Basis::Mark(int label) { SetMark(label, true); }

void Basis::UnMark(int label) { SetMark(label, false); }

bool Basis::IsBlocked(int label) const {
  if (IsSlackColumn(label)) {
    return rowBlocked[-label];
  }
  if (IsRegColumn(label)) {
    return colBlocked[label];
  }
  return false;
}

void Basis::CheckBasis() {
  IsBasisIdent = true;
  for (int i = First(); i <= Last(); i++) {
    // A slack that is basic in another row also fails the test: row i must hold -i itself.
    if (basis[i] != -i) {
      IsBasisIdent = false;
      return;
    }
  }
}
