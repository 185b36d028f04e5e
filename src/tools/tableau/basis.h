// The labelled basis of a pivoting tableau: which variable is basic in each
// row, and in which row each label is basic.
//
// Labels: j in MinCol()..MaxCol() is a regular column, -i is the slack of row
// i (First() <= i <= Last()), any other integer is no label. Every query that
// takes a label tests it as a slack label first and as a column label second.
// A position of 0 means "not basic", so rows are numbered from 1 or higher.
//
// Both directions are stored, so Label, Find, Member and IsBlocked are
// constant-time lookups; Pivot is constant time plus the identity scan, which
// stops at the first row not held by its own slack.

#ifndef ZELVON_TOOLS_TABLEAU_BASIS_H
#define ZELVON_TOOLS_TABLEAU_BASIS_H

#include <cstdint>

#include "libzelvon/array.h"
#include "libzelvon/libzelvon.h"

// A label's share of a basis key, the exclusive or of its basic labels'
// shares: a mix of the label's bits, so that a pivot updates the key in
// constant time.
inline std::uint64_t LabelKey(int label) {
  std::uint64_t z =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(label)) + 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

class Basis {
  Zelvon::Array<int> basis;  // rows: the label basic in each row
  Zelvon::Array<int> cols;   // column labels: the row of a basic column, else 0
  Zelvon::Array<int> slacks; // rows: entry i is the row of slack -i, else 0
  Zelvon::Array<bool> colBlocked;
  Zelvon::Array<bool> rowBlocked; // entry i: the mark of slack label -i
  bool IsBasisIdent;

public:
  // Rows first..last, column labels firstlabel..lastlabel, every slack basic
  // in its own row. RangeException for an inverted range.
  Basis(int first, int last, int firstlabel, int lastlabel);
  Basis(const Basis &) = default;
  virtual ~Basis() = default;
  Basis &operator=(const Basis &);

  int First() const { return basis.First(); }
  int Last() const { return basis.Last(); }
  int MinCol() const { return cols.First(); }
  int MaxCol() const { return cols.Last(); }

  bool IsRegColumn(int label) const { return MinCol() <= label && label <= MaxCol(); }
  bool IsSlackColumn(int label) const { return First() <= -label && -label <= Last(); }

  // Makes the non-basic label basic in row and returns the label that left.
  // IndexException, with nothing changed, for a row outside First()..Last()
  // or an entering integer that is no label.
  int Pivot(int row, int label);

  bool Member(int label) const {
    if (IsSlackColumn(label)) {
      return slacks[-label] != 0;
    }
    return IsRegColumn(label) && cols[label] != 0;
  }
  // The row of a basic label, 0 when it is not basic; IndexException for an
  // integer that is no label.
  int Find(int label) const {
    if (IsSlackColumn(label)) {
      return slacks[-label];
    }
    if (IsRegColumn(label)) {
      return cols[label];
    }
    throw Zelvon::IndexException();
  }
  // The label basic in row; IndexException outside First()..Last().
  int Label(int row) const { return basis[row]; }

  // Blocked marks; integers that are no label are ignored (and unblocked).
  void Mark(int label);
  void UnMark(int label);
  bool IsBlocked(int label) const;

  // Recomputes the identity flag from the row labels.
  virtual void CheckBasis();
  bool IsIdent() { return IsBasisIdent; }

private:
  void SetMark(int label, bool value);
};

#endif // ZELVON_TOOLS_TABLEAU_BASIS_H
