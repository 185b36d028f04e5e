#include "tools/lp/efglp.h"

#include <iostream>
#include <vector>

#include "tools/common/frame.h"
#include "tools/lp/lpsolve.h"
#include "tools/lp/nfglp.h"

using namespace Zelvon;

template <class T>
bool SolveLP(const Matrix<T> &A, const Vector<T> &b, const Vector<T> &c, int nequals,
             Array<T> &p_primal, Array<T> &p_dual) {
  const LPSolve<T> solver(A, b, c, nequals);
  if (!solver.IsOptimal()) {
    return false;
  }
  BFS<T> bfs(T(0));
  solver.OptBFS(bfs);
  for (int i = 1; i <= A.NumColumns(); i++) {
    p_primal[i] = bfs.IsDefined(i) ? bfs(i) : T(0);
  }
  for (int i = 1; i <= A.NumRows(); i++) {
    p_dual[i] = bfs.IsDefined(-i) ? bfs(-i) : T(0);
  }
  return true;
}

bool HasSequenceForm(const Game &p_game) { return p_game->IsPerfectRecall(); }

namespace {

int PlayerOf(const GameNode &n) { return n->GetInfoset()->GetPlayer()->GetNumber(); }

template <class T> T ChanceProb(const GameNode &n, int i) {
  return n->GetInfoset()->template GetActionProb<T>(i);
}

Rational OutcomePayoff(const GameNode &n, int pl) {
  const GameOutcome outcome = n->GetOutcome();
  return outcome ? outcome->GetPayoff<Rational>(pl) : Rational(0);
}

// The smallest payoff sum that either player collects on a play through n,
// given the sums above n.
void LowestPlaySum(const GameNode &n, const Rational &sum1, const Rational &sum2, bool &found,
                   Rational &lowest) {
  const Rational here1 = sum1 + OutcomePayoff(n, 1);
  const Rational here2 = sum2 + OutcomePayoff(n, 2);
  if (n->NumChildren() == 0) {
    const Rational &low = here1 < here2 ? here1 : here2;
    if (!found || low < lowest) {
      lowest = low;
      found = true;
    }
    return;
  }
  for (int i = 1; i <= n->NumChildren(); i++) {
    LowestPlaySum(n->GetChild(i), here1, here2, found, lowest);
  }
}

// prob * (payoff - shift) in T, formed exactly and converted once.
double ShiftedEntry(const double &prob, const Rational &shifted) {
  return static_cast<double>(Rational(prob) * shifted);
}
Rational ShiftedEntry(const Rational &prob, const Rational &shifted) { return prob * shifted; }

// Ranks and sequence offsets of one player's reachable information sets.
void NumberInfosets(GameData &p_data, const BehavSupport &p_support, const Game &p_game, int pl) {
  int rank = 1, offset = 1;
  const GamePlayer player = p_game->GetPlayer(pl);
  for (int h = 1; h <= player->NumInfosets(); h++) {
    if (p_data.infosetIndex(pl, h) > 0) {
      p_data.infosetOffset(pl, h) = offset;
      p_data.infosetIndex(pl, h) = rank++;
      offset += p_support.NumActions(player->GetInfoset(h));
    }
  }
}

} // namespace

template <class T>
void BuildConstraintMatrix(GameData &p_data, const BehavSupport &p_support, Matrix<T> &A,
                           const GameNode &n, const T &prob, int s1, int s2,
                           const Rational &payoff) {
  const Rational sum = payoff + OutcomePayoff(n, 1);
  if (n->NumChildren() == 0) {
    A(s1, s2) += ShiftedEntry(prob, sum - p_data.minpay);
    return;
  }
  const GameInfoset infoset = n->GetInfoset();
  if (infoset->IsChanceInfoset()) {
    for (int i = 1; i <= n->NumChildren(); i++) {
      BuildConstraintMatrix(p_data, p_support, A, n->GetChild(i), T(prob * ChanceProb<T>(n, i)), s1,
                            s2, sum);
    }
    return;
  }
  const int h = infoset->GetNumber();
  if (PlayerOf(n) == 1) {
    const int column = p_data.ns2 + p_data.infosetIndex(1, h) + 1;
    const int off = p_data.infosetOffset(1, h);
    A(s1, column) = T(1);
    for (int j = 1; j <= p_support.NumActions(infoset); j++) {
      A(off + j, column) = T(-1);
      const GameNode child = n->GetChild(p_support.GetAction(infoset, j)->GetNumber());
      BuildConstraintMatrix(p_data, p_support, A, child, prob, off + j, s2, sum);
    }
  } else {
    const int row = p_data.ns1 + p_data.infosetIndex(2, h) + 1;
    const int off = p_data.infosetOffset(2, h);
    A(row, s2) = T(-1);
    for (int j = 1; j <= p_support.NumActions(infoset); j++) {
      A(row, off + j) = T(1);
      const GameNode child = n->GetChild(p_support.GetAction(infoset, j)->GetNumber());
      BuildConstraintMatrix(p_data, p_support, A, child, prob, s1, off + j, sum);
    }
  }
}

template <class T> bool SolveExtensive(const Game &p_game) {
  const BehavSupport support(p_game);
  GameData data(p_game->NumInfosets());
  data.ns1 = support.NumSequences(1);
  data.ns2 = support.NumSequences(2);
  data.ni1 = p_game->GetPlayer(1)->NumInfosets() + 1;
  data.ni2 = p_game->GetPlayer(2)->NumInfosets() + 1;
  support.ReachableInfosets(p_game->GetRoot(), data.infosetIndex);
  NumberInfosets(data, support, p_game, 1);
  NumberInfosets(data, support, p_game, 2);

  bool found = false;
  Rational lowest(0);
  LowestPlaySum(p_game->GetRoot(), Rational(0), Rational(0), found, lowest);
  data.minpay = lowest - Rational(1);

  const int rows = data.ns1 + data.ni2, columns = data.ns2 + data.ni1;
  Matrix<T> A(1, rows, 1, columns);
  Vector<T> b(1, rows), c(1, columns);
  A = T(0);
  b = T(0);
  c = T(0);
  BuildConstraintMatrix(data, support, A, p_game->GetRoot(), T(1), 1, 1, Rational(0));
  A(1, data.ns2 + 1) = T(-1);
  A(data.ns1 + 1, 1) = T(1);
  b[data.ns1 + 1] = T(1);
  c[data.ns2 + 1] = T(-1);

  Array<T> primal(A.NumColumns()), dual(A.NumRows());
  if (!SolveLP(A, b, c, data.ni2, primal, dual)) {
    return false;
  }
  PrintProfile(std::cout, "NE", SequenceToBehavior(data, support, primal, dual));
  return true;
}

//--------------------------------------------------------------------------
// From sequence weights to behaviour
//--------------------------------------------------------------------------

namespace {

// Floating-point realization weights and reach probabilities within this
// tolerance of 0 count as 0, so that rounding noise of the simplex defines no
// behaviour; exact ones are compared exactly.
double WeightTolerance(double) { return 1e-9; }
Rational WeightTolerance(const Rational &) { return Rational(0); }

template <class T> bool IsPositive(const T &x) { return x > WeightTolerance(x); }

template <class T> T CleanWeight(const T &w) {
  return (w <= WeightTolerance(w) && w >= -WeightTolerance(w)) ? T(0) : w;
}

// The probabilities of one set's actions from the weights of its sequences
// (weights[off + j]) and of its parent sequence. Player 2's weights form a
// realization plan; player 1's, being duals, may lose weight at a set that
// no play of positive weight reaches: then the set's own total is used, so
// that its probabilities still add up to 1.
template <class T>
void SetBehavior(BehavValues<T> &v, int pl, int h, int nacts, const Array<T> &weights, int off,
                 const T &p_parent) {
  const T parent = CleanWeight(p_parent);
  T total(0);
  for (int j = 1; j <= nacts; j++) {
    total += CleanWeight(weights[off + j]);
  }
  T denominator = parent;
  if (pl == 1 && IsPositive(total) && total < parent - WeightTolerance(parent) * parent) {
    denominator = total;
  }
  for (int j = 1; j <= nacts; j++) {
    v(pl, h, j) = IsPositive(denominator) ? T(CleanWeight(weights[off + j]) / denominator) : T(0);
  }
}

template <class T>
void GetBehavior(const GameData &p_data, const BehavSupport &p_support, BehavValues<T> &v,
                 const Array<T> &p_primal, const Array<T> &p_dual, const GameNode &n, int s2,
                 int s1) {
  if (n->NumChildren() == 0) {
    return;
  }
  const GameInfoset infoset = n->GetInfoset();
  if (infoset->IsChanceInfoset()) {
    for (int i = 1; i <= n->NumChildren(); i++) {
      GetBehavior(p_data, p_support, v, p_primal, p_dual, n->GetChild(i), s2, s1);
    }
    return;
  }
  const int h = infoset->GetNumber();
  const int nacts = p_support.NumActions(infoset);
  const int pl = PlayerOf(n) == 1 ? 1 : 2;
  const int off = p_data.infosetOffset(pl, h);
  if (pl == 2) {
    SetBehavior(v, 2, h, nacts, p_primal, off, p_primal[s2]);
  } else {
    SetBehavior(v, 1, h, nacts, p_dual, off, p_dual[s1]);
  }
  for (int j = 1; j <= nacts; j++) {
    const GameNode child = n->GetChild(p_support.GetAction(infoset, j)->GetNumber());
    if (pl == 2) {
      GetBehavior(p_data, p_support, v, p_primal, p_dual, child, off + j, s1);
    } else {
      GetBehavior(p_data, p_support, v, p_primal, p_dual, child, s2, off + j);
    }
  }
}

// Writing the centroid at an unreached set changes no set's reach
// probability, so the sets are found first, on one computation of the
// profile's realization probabilities, and written afterwards.
template <class T> void UndefinedToCentroid(BehavValues<T> &p_profile) {
  const Game game = p_profile.GetGame();
  const BehavValues<T> &profile = p_profile;
  std::vector<GameInfoset> undefined;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int h = 1; h <= player->NumInfosets(); h++) {
      const GameInfoset infoset = player->GetInfoset(h);
      if (IsPositive(profile.GetInfosetProb(infoset))) {
        continue;
      }
      T total(0);
      for (int j = 1; j <= infoset->NumActions(); j++) {
        total += profile.GetActionProb(infoset->GetAction(j));
      }
      if (total == T(0)) {
        undefined.push_back(infoset);
      }
    }
  }
  for (const GameInfoset &infoset : undefined) {
    const int nacts = infoset->NumActions();
    for (int j = 1; j <= nacts; j++) {
      p_profile(infoset->GetAction(j)) = T(1) / T(nacts);
    }
  }
}

} // namespace

template <class T>
BehavValues<T> SequenceToBehavior(const GameData &p_data, const BehavSupport &p_support,
                                  const Array<T> &p_primal, const Array<T> &p_dual) {
  BehavValues<T> v(p_support);
  GetBehavior(p_data, p_support, v, p_primal, p_dual, p_support.GetGame()->GetRoot(), 1, 1);
  UndefinedToCentroid(v);
  return v;
}

void PrintProfile(std::ostream &p_stream, const std::string &p_label,
                  const BehavValues<double> &p_profile) {
  Cli::WriteResultLine(p_stream, p_label, p_profile, g_numDecimals, ",");
}

void PrintProfile(std::ostream &p_stream, const std::string &p_label,
                  const BehavValues<Rational> &p_profile) {
  Cli::WriteResultLine(p_stream, p_label, p_profile, ",");
}

template bool SolveLP(const Matrix<double> &, const Vector<double> &, const Vector<double> &, int,
                      Array<double> &, Array<double> &);
template bool SolveLP(const Matrix<Rational> &, const Vector<Rational> &, const Vector<Rational> &,
                      int, Array<Rational> &, Array<Rational> &);
template bool SolveExtensive<double>(const Game &);
template bool SolveExtensive<Rational>(const Game &);
template BehavValues<double> SequenceToBehavior(const GameData &, const BehavSupport &,
                                                const Array<double> &, const Array<double> &);
template BehavValues<Rational> SequenceToBehavior(const GameData &, const BehavSupport &,
                                                  const Array<Rational> &, const Array<Rational> &);
