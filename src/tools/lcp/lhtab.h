// The Lemke-Howson tableau pair of a two-player table: the builders that
// turn the payoffs of a strategy support into one linear system per player,
// and LHTableau, which holds one Lemke tableau for each system and presents
// them as one tableau with one label space.
//
// Labels 1..s1 are player 1's support strategies, s1+1..s1+s2 player 2's;
// rows 1..s1 belong to T1 (columns: player 2's strategies), rows
// s1+1..s1+s2 to T2 (columns: player 1's strategies); -r is the slack of row
// r. A label and its complement always live in different tableaus, so a
// complementary path alternates between them.
//
// The payoffs are shifted and scaled exactly so that every matrix entry is
// positive and below 2: with m the smallest payoff of the table (raised to 0,
// then lowered by 1), M the largest (raised to 0) and k the integer part of
// M - m, each entry is (u - m) / k. The right-hand sides are all -1, so the
// strategy values at any solution reached are <= 0.
//
// Cost: the builders evaluate every pure profile of the support once each;
// copying the pair copies both tableaus, never the matrices, which the
// caller keeps alive as long as the pair and its copies.

#ifndef ZELVON_TOOLS_LCP_LHTAB_H
#define ZELVON_TOOLS_LCP_LHTAB_H

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "libzelvon/integer.h"
#include "libzelvon/matrix.h"
#include "libzelvon/rational.h"
#include "libzelvon/stratspt.h"
#include "libzelvon/vector.h"
#include "tools/lcp/lemketab.h"
#include "tools/tableau/bfs.h"

// The shift and scale of a support's table: entry = (u - shift) / range.
struct LHScaling {
  Zelvon::Rational shift;
  Zelvon::Integer range;
};
// IndexException when the support's game lacks player 1 or player 2.
LHScaling MakeLHScaling(const Zelvon::StrategySupport &S);

// Player 1's matrix (rows 1..s1) and player 2's (rows s1+1..s1+s2).
template <class T> struct LHMatrices { Zelvon::Matrix<T> A1, A2; };

// The second argument only selects the number type. Make_A evaluates the
// table once for both matrices.
template <class T> LHMatrices<T> Make_A(const Zelvon::StrategySupport &S, const T &);
template <class T> Zelvon::Matrix<T> Make_A1(const Zelvon::StrategySupport &S, const T &);
template <class T> Zelvon::Matrix<T> Make_A2(const Zelvon::StrategySupport &S, const T &);
template <class T> Zelvon::Vector<T> Make_b1(const Zelvon::StrategySupport &S, const T &);
template <class T> Zelvon::Vector<T> Make_b2(const Zelvon::StrategySupport &S, const T &);

template <class T> class LHTableau : public BaseTableau<T> {
protected:
  LTableau<T> T1, T2;
  Zelvon::Vector<T> tmp1, tmp2; // scratch of GetBFS
  Zelvon::Vector<T> solution;

public:
  // A path that meets a basis again, which rounding errors in the exit rule
  // can make over double; exact paths never do.
  class PathCycles : public Zelvon::Exception {
  public:
    std::string GetDescription() const override { return "Lemke-Howson path cycles"; }
  };

  LHTableau(const Zelvon::Matrix<T> &A1, const Zelvon::Matrix<T> &A2, const Zelvon::Vector<T> &b1,
            const Zelvon::Vector<T> &b2);
  LHTableau(const LHTableau<T> &) = default;
  LHTableau<T> &operator=(const LHTableau<T> &);
  ~LHTableau() override = default;

  int MinRow() const override { return T1.MinRow(); }
  int MaxRow() const override { return T2.MaxRow(); }
  int MinCol() const override { return T2.MinCol(); }
  int MaxCol() const override { return T1.MaxCol(); }
  bool Member(int label) const override { return T1.Member(label) || T2.Member(label); }
  // The label basic in a row; 0 for an integer that is no row.
  int Label(int row) const override;
  // The row in which a label is basic; 0 when it is not, or is no label.
  int Find(int label) const override;
  int CanPivot(int outlabel, int inlabel) override;
  // LTableau::BadPivot for a row outside MinRow()..MaxRow().
  void Pivot(int outrow, int inlabel) override;
  long NumPivots() const override { return T1.NumPivots() + T2.NumPivots(); }
  void Refactor() override;

  // The leaving row by the exit rule of the tableau that owns inlabel; 0
  // when neither does.
  int ExitIndex(int inlabel);
  // Brings inlabel in; returns the label that left, 0 when no row was named.
  int PivotIn(int inlabel);
  // Follows the complementary path that drops label dup (a strategy label).
  // PathCycles when it meets a basis of the path again, found within twice
  // the pivots to the repeat (one comparison of a hash per pivot).
  int LemkePath(int dup);
  // The basic strategy labels with their values.
  BFS<T> GetBFS();
  // The same as two lists: the labels in increasing order, their values.
  void BasicStrategies(std::vector<int> &labels, std::vector<T> &values);
  // The bases of the two tableaus; SetBases installs them again, each
  // factored afresh.
  std::pair<Basis, Basis> Bases() { return {T1.GetBasis(), T2.GetBasis()}; }
  void SetBases(const std::pair<Basis, Basis> &bases) {
    T1.SetBasis(bases.first);
    T2.SetBasis(bases.second);
  }
  // The greatest value of a basic variable, strategy or slack (all are at
  // most 0 in a feasible basis).
  T GreatestValue();
  T Epsilon() const { return T1.Epsilon(2); }
};

// A scout of the floating-point pair: the same two tableaus held whole in
// condensed form (row i, column c: entry i of B^-1 times the column of the
// c-th nonbasic label; a last column of basic values), which follows a
// complementary path only to learn at which basis it ends. Its rounding
// differs from the pair's, so it names an end only when every choice of
// the exit rule on the way (the entries beyond eps2, the ratios within eps1
// of the best, pass after pass) clears the rule's bounds by a margin far
// beyond the rounding of either, every pivot entry is at least 1e-6, and no
// basis comes back; else it declines, and the pair must follow the path.
// Rows and columns may hold their labels in another order than the pair's;
// the rule's choice does not depend on it.
//
// Cost: per pivot, one elimination over the rows of one tableau, each of
// its number of columns plus one (padded to four); SetBases eliminates once
// per basic strategy label. Copies and assignments between scouts of one
// table reuse the storage; nothing is allocated while a path is followed.
class LHScout {
public:
  // At the artificial basis (every slack basic) of the pair built from the
  // same matrices, whose right-hand sides are all -1.
  LHScout(const Zelvon::Matrix<double> &A1, const Zelvon::Matrix<double> &A2);

  // The scout at the pair's bases (LHTableau::Bases()); false, with the
  // scout unusable until the next success, when a basis matrix is singular
  // or nearly so.
  bool SetBases(const std::pair<Basis, Basis> &bases);
  // Follows the path that drops the strategy label dup; true with the
  // strategy labels basic at its end in increasing order (as
  // LHTableau::BasicStrategies lists them), false when the scout declines.
  bool Follow(int dup, std::vector<int> &labels);

private:
  // One tableau: rows first..first+rows-1, regular labels
  // minCol..minCol+cols-1. A label's index is label - minCol for a regular
  // one, cols + row - first for the slack of a row.
  struct Side {
    int first = 0, rows = 0, minCol = 0, cols = 0, width = 0;
    std::vector<double> tab;   // rows x width, row by row; column cols: the values
    std::vector<int> rowLabel; // by row: the label basic there
    std::vector<int> colLabel; // by column: the nonbasic label there
    std::vector<int> where;    // by index: the row (>= 0), or -1 - the column
    // Scratch of the exit rule, one entry a row: the first count
    // candidates' rows, their entries in the entering column and ratios.
    std::vector<int> candidates;
    std::vector<double> entering, ratios;
    std::size_t count = 0;

    void Reset(const Zelvon::Matrix<double> &A);
    bool Owns(int label) const;
    int Index(int label) const;
    // The row that leaves when the label in column s enters, by the pair's
    // exit rule; -1 where the scout declines.
    int ExitRow(int s);
    // Keeps the candidates within eps1 of the best ratio of the entries
    // of a pass (a column, or the unit column of a basic slack in row
    // unit) to their entering entries; false when a ratio lies too near
    // the edge of the band.
    bool KeepBest(int column, int unit);
    void Pivot(int r, int s);
  };

  Side m_side1, m_side2;
  int m_s1, m_s2;
  // Both tableaus at the artificial basis, shared by the copies.
  std::shared_ptr<const std::pair<Side, Side>> m_artificial;

  Side &Owner(int label) { return m_side1.Owns(label) ? m_side1 : m_side2; }
  bool Member(int label) const;
  static bool Install(Side &side, const Basis &basis);
};

#endif // ZELVON_TOOLS_LCP_LHTAB_H
