// The pivoting tableau of the complementary-pivoting methods: a Tableau<T>
// with two exit rules, each with a lexicographic tie-break over the columns
// of the basis inverse, and the pivot steps and paths built on them.
//
// ExitIndex takes the largest ratio of basic value to entering entry (the
// basic values are kept <= 0), SF_ExitIndex the smallest. Ties are separated
// by the ratios of the basis inverse's columns, slack of MinRow() first.
// Over double, entries count as positive beyond eps2 = 1e-8 and ratios tie
// within eps1 = 1e-5 (largest ratio) or eps2 (smallest ratio); over Rational
// every test is exact.
//
// Cost: one solve of the entering column per pivot, which the pivot reuses;
// over the dense tableaus each tie-break pass solves one more column
// against the basis, over a sparse base (sparsetab.h) the rule reads the
// solved column in the tableau, walks its nonzeros, and each candidate still
// tied after the basic values solves its row of the basis inverse once (over
// double all of them side by side, in one pass over the factors). Over
// Rational the ratios are compared by integer cross-multiplication on the
// tableau's integer columns, which order them as their quotients do. The
// work vectors are the tableau's own. The tableau refers to the caller's A and b
// (see btableau.h), which must outlive it.

#ifndef ZELVON_TOOLS_LCP_LEMKETAB_H
#define ZELVON_TOOLS_LCP_LEMKETAB_H

#include <cstdint>
#include <string>
#include <vector>

#include "libzelvon/integer.h"
#include "libzelvon/libzelvon.h"
#include "libzelvon/rational.h"
#include "tools/tableau/sparsetab.h"
#include "tools/tableau/tableau.h"

// The numbers the rules compare: T, or those of a sparse base.
template <class T, class Base> struct RuleNumber { using Type = T; };
template <class T> struct RuleNumber<T, SparseTableau<T>> {
  using Type = typename SparseTableau<T>::Number;
};

template <class T, class Base = Tableau<T>> class LTableau : public Base {
public:
  class BadPivot : public Zelvon::Exception {
  public:
    ~BadPivot() override = default;
    std::string GetDescription() const override { return "Bad Pivot in LTableau"; }
  };
  class BadExitIndex : public Zelvon::Exception {
  public:
    ~BadExitIndex() override = default;
    std::string GetDescription() const override { return "Bad Exit Index in LTableau"; }
  };

  using DataMatrix = typename Base::DataMatrix;

  // Every slack basic, the basic values equal to b.
  LTableau(const DataMatrix &A, const Zelvon::Vector<T> &b)
      : Base(A, b), incol(b.First(), b.Last()), col(b.First(), b.Last()) {}
  explicit LTableau(const Base &tableau)
      : Base(tableau), incol(tableau.MinRow(), tableau.MaxRow()),
        col(tableau.MinRow(), tableau.MaxRow()) {}
  LTableau(const LTableau &) = default;
  LTableau &operator=(const LTableau &) = default;
  ~LTableau() override = default;

  // The row that leaves when inlabel enters, by the largest-ratio rule. With
  // no candidate row: the row of label 0 when its entry is within eps2 of 0,
  // else BadExitIndex (IndexException when label 0 is not basic).
  int ExitIndex(int inlabel);
  // Pivots inlabel in by ExitIndex; returns the label that left. BadPivot
  // when that row holds label 0.
  int PivotIn(int inlabel);
  // Follows the complementary path until dup or its complement leaves.
  int LemkePath(int dup);

  // The entering column as the last exit rule solved it (over double; the
  // exact tableau pivots without it).
  const Zelvon::Vector<T> &EnteringColumn() const { return incol; }

  // The row that leaves when inlabel enters, by the smallest-ratio rule; 0
  // when no row qualifies.
  int SF_ExitIndex(int inlabel);
  // Pivots inlabel in by SF_ExitIndex and returns the label that left, or
  // inlabel (nothing pivoted) when no row qualifies.
  int SF_PivotIn(int inlabel);
  // The complementary path from the entering label dup: 1 when label 0
  // leaves (a complementary basis), 0 when the path runs off along a ray.
  int SF_LCPPath(int dup);

private:
  enum class Rule { Largest, Smallest };
  // The entering column of the last rule, and the column of a tie-break.
  Zelvon::Vector<T> incol, col;
  using Number = typename RuleNumber<T, Base>::Type;
  std::vector<int> candidates;
  std::vector<Number> ratio;
  // Over Rational: the integer entering column and the integers of a pass,
  // where the tableau holds them.
  std::vector<const Zelvon::Integer *> intcol, intpass;
  Zelvon::Integer product1, product2;
  // Over a sparse base: the rows of the basis inverse of the rows still
  // tied, with their nonzero indices, and the indices of any of them.
  // All zero between calls.
  std::vector<std::vector<Number>> inverseRows;
  std::vector<std::vector<int>> inverseNonzeros;
  std::vector<char> tiedIndex;
  std::vector<int> tiedIndices, owner;
  // Over double: those rows side by side (SparseTableau::InverseRows), and
  // a bit for each row where one of them may be nonzero.
  ScratchVector<Number> inverseBlock;
  ScratchVector<std::uint64_t> passBits;

  // Candidates are the rows whose entering entry exceeds eps2; returns 0
  // when there is none, else the one row left by the tie-break. The solved
  // entering column is left in incol (over a sparse base, in the tableau:
  // EnteringEntry).
  int ChooseRow(int inlabel, Rule rule);
  int ChooseSparseRow(int inlabel, Rule rule);
  int ChooseDenseRow(int inlabel, Rule rule);
  // Entry r (a row) of the entering column the last rule solved, and the
  // pivot on it in row r.
  Number EnteringEntry(int r) const;
  // Epsilon(i) in the rules' numbers.
  Number RuleEpsilon(int i) const;
  void PivotOn(int r, int inlabel);
  // The lexicographic tie-break past the basic values: each pass j
  // compares entry j of the candidates' rows of the basis inverse (column
  // -j of the tableau), each row solved once, for the candidates still
  // tied and only while they are; a pass where every tied row has 0 keeps
  // them all, so only the passes at the rows' nonzeros are made.
  void BreakTiesByRows(Rule rule);
  // Removes the candidates whose ratio lies beyond the band around the
  // bound of the rule, and the companion's entries with them.
  void KeepBest(Rule rule, std::vector<int> *companion = nullptr);
  template <Rule rule> void KeepBest(std::vector<int> *companion);
};

template <> int LTableau<Zelvon::Rational>::ChooseRow(int inlabel, Rule rule);

#endif // ZELVON_TOOLS_LCP_LEMKETAB_H
