/*
 * Numbers the sequences and constraints of a two-player tree and supplies helpers for its solvers:
 * the range of payoff sums, the filling of undefined behaviour and the size limit. The constructor
 * fixes ranks and offsets once, and the tree walks in the header turn them into sequence and
 * constraint numbers. UndefinedToCentroid works on a profile alone and needs none of that
 * numbering.
 */
#include "tools/seqform/seqform.h"

using namespace Zelvon;

Rational OutcomePayoff(const GameNode &node, int pl) {
  const GameOutcome outcome = node->GetOutcome();
  return outcome ? outcome->GetPayoff<Rational>(pl) : Rational(0);
}

SequenceForm::SequenceForm(const BehavSupport &support) : m_support(support) {
  const Game game = support.GetGame();
  PVector<int> reached(game->NumInfosets());
  reached = 0;
  support.ReachableInfosets(game->GetRoot(), reached);
  for (int pl = 1; pl <= 2; pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    m_numSequences[pl - 1] = support.NumSequences(pl);
    m_numConstraints[pl - 1] = player->NumInfosets() + 1;
    m_rank[pl - 1].assign(player->NumInfosets(), 0);
    m_offset[pl - 1].assign(player->NumInfosets(), 0);
    // Rank and offset advance only at reached sets; the others keep 0. Offset starts at 1 for the
    // empty sequence: sets with 2 and 3 support actions get offsets 1 and 3, so their sequences
    // are 2 to 3 and 4 to 6.
    int rank = 1, offset = 1;
    for (int h = 1; h <= player->NumInfosets(); h++) {
      if (reached(pl, h) > 0) {
        m_rank[pl - 1][h - 1] = rank++;
        m_offset[pl - 1][h - 1] = offset;
        offset += support.NumActions(pl, h);
      }
    }
  }
}

namespace {

// Carries both players' sums down the tree and widens one shared range at each terminal node:
// plays paying (3, -1) and (0, 5) give -1 to 5. Children the support drops are followed too, so
// the range covers the whole game.
void PlaySumsBelow(const GameNode &n, const Rational &sum1, const Rational &sum2, bool &found,
                   SequenceForm::PlaySums &range) {
  const bool paid = n->GetOutcome() != nullptr;
  const Rational here1 = paid ? sum1 + OutcomePayoff(n, 1) : sum1;
  const Rational here2 = paid ? sum2 + OutcomePayoff(n, 2) : sum2;
  if (n->NumChildren() == 0) {
    const Rational &low = here1 < here2 ? here1 : here2;
    const Rational &high = here1 > here2 ? here1 : here2;
    if (!found || low < range.lowest) {
      range.lowest = low;
    }
    if (!found || high > range.highest) {
      range.highest = high;
    }
    found = true;
    return;
  }
  for (int i = 1; i <= n->NumChildren(); i++) {
    PlaySumsBelow(n->GetChild(i), here1, here2, found, range);
  }
}

} // namespace

SequenceForm::PlaySums SequenceForm::PlaySumRange() const {
  PlaySums range{Rational(0), Rational(0)};
  bool found = false;
  PlaySumsBelow(m_support.GetGame()->GetRoot(), Rational(0), Rational(0), found, range);
  return range;
}

template <class T> void UndefinedToCentroid(MixedBehavProfile<T> &profile, const T &tolerance) {
  const Game game = profile.GetGame();
  const MixedBehavProfile<T> &values = profile;
  std::vector<GameInfoset> undefined;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int h = 1; h <= player->NumInfosets(); h++) {
      const GameInfoset infoset = player->GetInfoset(h);
      T total(0);
      for (int j = 1; j <= infoset->NumActions(); j++) {
        total += values.GetActionProb(infoset->GetAction(j));
      }
      // The reach probability last: the first one asked for computes the
      // profile's whole cache.
      if (total == T(0) && !(values.GetInfosetProb(infoset) > tolerance)) {
        undefined.push_back(infoset);
      }
    }
  }
  // The centroid of the support's actions: the profile has no entry for
  // the others.
  const BehavSupport &support = profile.GetSupport();
  for (const GameInfoset &infoset : undefined) {
    const int nacts = support.NumActions(infoset);
    for (int j = 1; j <= nacts; j++) {
      profile(support.GetAction(infoset, j)) = T(1) / T(nacts);
    }
  }
}

// The template's body is visible only in this source, so other sources link against these two
// instantiations; a third number type needs its own line.
template void UndefinedToCentroid(MixedBehavProfile<double> &, const double &);
template void UndefinedToCentroid(MixedBehavProfile<Rational> &, const Rational &);

void RequireSystemSize(long long p_rows, long long p_columns) {
  // A product equal to the limit passes: 10000 x 10000 is below 2^27 = 134217728, while 12000 x
  // 12000 = 144000000 throws.
  if (p_rows * p_columns > MaxSystemEntries) {
    throw Zelvon::TableSizeException();
  }
}
