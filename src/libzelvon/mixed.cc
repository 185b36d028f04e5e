// Mixed strategy profiles: construction, access, payoffs, derivatives and
// the Lyapunov value.

#include "libzelvon/mixed.h"

#include "libzelvon/behav.h"

namespace Zelvon {

//========================================================================
//                     Construction and identity
//========================================================================

template <class T>
MixedStrategyProfile<T>::MixedStrategyProfile(const StrategySupport &p_support)
    : Vector<T>(static_cast<unsigned int>(p_support.MixedProfileLength())), support(p_support) {
  // The vector is sized from the support, and this call gives each entry its starting value. It
  // throws when a player has no strategies.
  SetCentroid();
}

template <class T>
MixedStrategyProfile<T>::MixedStrategyProfile(const MixedBehavProfile<T> &p_profile)
    : Vector<T>(static_cast<unsigned int>(p_profile.GetGame()->MixedProfileLength())),
      support(p_profile.GetGame()) {
  const Game game = p_profile.GetGame();
  if (!game->HasComputedValues()) {
    // Without its reduced strategies the tree has no mixed profiles.
    throw UndefinedException();
  }
  // Each pure strategy gets the product of the probabilities of the actions it prescribes, taken
  // over the player's information sets. Actions with probabilities 1/2 and 1/4 give the strategy
  // 1/8.
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int st = 1; st <= player->NumStrategies(); st++) {
      const GameStrategy strategy = player->GetStrategy(st);
      const Array<int> &choices = strategy->GetBehavior();
      // Starting from 1 means that a strategy which prescribes no action at all receives
      // probability 1.
      T prob(1);
      for (int iset = 1; iset <= player->NumInfosets(); iset++) {
        // By action, so that a profile over a smaller support reads its
        // own entries (0 for the actions it lacks).
        if (choices[iset] > 0) {
          prob *= p_profile.GetActionProb(player->GetInfoset(iset)->GetAction(choices[iset]));
        }
      }
      (*this)[strategy] = prob;
    }
  }
}

template <class T>
MixedStrategyProfile<T>::MixedStrategyProfile(const MixedStrategyProfile<T> &p_profile)
    : Vector<T>(p_profile), support(p_profile.support) {}

template <class T> MixedStrategyProfile<T>::~MixedStrategyProfile() = default;

template <class T>
MixedStrategyProfile<T> &
MixedStrategyProfile<T>::operator=(const MixedStrategyProfile<T> &p_profile) {
  Vector<T>::operator=(p_profile);
  // Entries are located through the support, so the two have to be replaced together.
  support = p_profile.support;
  return *this;
}

// The support translates the strategy into a position in the flat vector. The base operator is
// named explicitly because the overloads declared here hide it. Where a strategy may lie outside
// the support, ask Contains first, as ToFullSupport does.
template <class T> T &MixedStrategyProfile<T>::operator[](const GameStrategy &p_strategy) {
  return Array<T>::operator[](support.GetIndex(p_strategy));
}

template <class T>
const T &MixedStrategyProfile<T>::operator[](const GameStrategy &p_strategy) const {
  return Array<T>::operator[](support.GetIndex(p_strategy));
}

template <class T>
bool MixedStrategyProfile<T>::operator==(const MixedStrategyProfile<T> &p_profile) const {
  // Comparing the supports first keeps two profiles with equal numbers but different strategies
  // from counting as equal, and the vectors are compared only when the supports agree.
  return support == p_profile.support && Vector<T>::operator==(p_profile);
}

template <class T>
bool MixedStrategyProfile<T>::operator!=(const MixedStrategyProfile<T> &p_profile) const {
  return !(*this == p_profile);
}

template <class T> void MixedStrategyProfile<T>::SetCentroid() {
  const Game game = support.GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const int count = support.NumStrategies(pl);
    if (count == 0) {
      // Only a tree whose strategies were never built has such a player.
      throw UndefinedException();
    }
    // Both operands are converted to T before dividing; an int division would give 0 for any count
    // above 1. Three strategies get 1/3 each, exact for Rational.
    const T center = T(1) / T(count);
    for (int st = 1; st <= count; st++) {
      (*this)[support.GetStrategy(pl, st)] = center;
    }
  }
}

template <class T> MixedStrategyProfile<T> MixedStrategyProfile<T>::ToFullSupport() const {
  const Game game = GetGame();
  // The braces matter: with parentheses this line would declare a function instead of a profile.
  MixedStrategyProfile<T> full{StrategySupport(game)};
  // The new profile starts at the centroid, so strategies outside this support would keep a
  // positive probability if not cleared. The cast reaches the scalar assignment of Vector, which
  // the profile's own operator= hides.
  static_cast<Vector<T> &>(full) = T(0);
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int st = 1; st <= player->NumStrategies(); st++) {
      const GameStrategy strategy = player->GetStrategy(st);
      if (support.Contains(strategy)) {
        full[strategy] = (*this)[strategy];
      }
    }
  }
  return full;
}

//========================================================================
//                              Payoffs
//========================================================================

template <class T>
T MixedStrategyProfile<T>::GetPayoff(int pl, PureStrategyProfile &p_cell, int p_current) const {
  // Recurses over the players: each level fixes one player's strategy in p_cell, and past the last
  // player the cell is complete and its payoff is read. The probabilities are multiplied in on the
  // way back. With (1/2, 1/2) against (1, 0), two of the four cells are evaluated.
  const Game game = GetGame();
  if (p_current > game->NumPlayers()) {
    return p_cell.GetPayoff<T>(pl);
  }
  T sum(0);
  for (int j = 1; j <= support.NumStrategies(p_current); j++) {
    const GameStrategy strategy = support.GetStrategy(p_current, j);
    const T &prob = (*this)[strategy];
    // Exactly zero entries prune their contingencies; negative ones count.
    if (prob == T(0)) {
      continue;
    }
    // One cell serves all levels. Each level overwrites its own player's choice, so nothing has to
    // be undone after the recursive call.
    p_cell.SetStrategy(strategy);
    sum += GetPayoff(pl, p_cell, p_current + 1) * prob;
  }
  return sum;
}

template <class T> T MixedStrategyProfile<T>::GetPayoff(int pl) const {
  const Game game = GetGame();
  // A tree is evaluated through the equivalent behavior profile rather than by enumerating
  // strategy combinations.
  if (game->IsTree()) {
    return MixedBehavProfile<T>(*this).GetPayoff(pl);
  }
  PureStrategyProfile cell(game);
  return GetPayoff(pl, cell, 1);
}

template <class T>
void MixedStrategyProfile<T>::GetPayoffDeriv(int pl, int const_pl1, int const_pl2, int cur_pl,
                                             PureStrategyProfile &p_cell, const T &prob,
                                             T &value) const {
  // A loop rather than a single test, because the fixed players can be neighbors: with players 2
  // and 3 fixed, 2 has to advance to 4. The caller must already have put their strategies into
  // p_cell.
  while (cur_pl == const_pl1 || cur_pl == const_pl2) {
    cur_pl++;
  }
  const Game game = GetGame();
  if (cur_pl > game->NumPlayers()) {
    // Unlike the recursive GetPayoff, the weight is built up on the way down and arrives here as
    // the product of the free players' probabilities.
    value += p_cell.GetPayoff<T>(pl) * prob;
    return;
  }
  for (int j = 1; j <= support.NumStrategies(cur_pl); j++) {
    const GameStrategy strategy = support.GetStrategy(cur_pl, j);
    const T &entry = (*this)[strategy];
    // Entries that are not positive (NaN included) count as 0 here.
    if (!(entry > T(0))) {
      continue;
    }
    p_cell.SetStrategy(strategy);
    GetPayoffDeriv(pl, const_pl1, const_pl2, cur_pl + 1, p_cell, entry * prob, value);
  }
}

template <class T> void MixedStrategyProfile<T>::Purify(const GameStrategy &p_strategy) {
  // Only the entries of this strategy's player change. All are cleared first, then the chosen one
  // is set to 1.
  const int pl = p_strategy->GetPlayer()->GetNumber();
  for (int st = 1; st <= support.NumStrategies(pl); st++) {
    (*this)[support.GetStrategy(pl, st)] = T(0);
  }
  (*this)[p_strategy] = T(1);
}

template <class T>
T MixedStrategyProfile<T>::GetPurifiedPayoff(int pl, const GameStrategy &p_strategy1,
                                             const GameStrategy &p_strategy2) const {
  // The payoff is linear in one player's probabilities, so its derivative by a strategy's
  // probability is the payoff when that strategy is played for certain. The work is done on a copy
  // to keep this profile unchanged.
  MixedStrategyProfile<T> copy(*this);
  copy.Purify(p_strategy1);
  // A null second strategy asks for a first derivative, with one player fixed.
  if (p_strategy2) {
    copy.Purify(p_strategy2);
  }
  return copy.GetPayoff(pl);
}

template <class T>
T MixedStrategyProfile<T>::GetPayoffDeriv(int pl, const GameStrategy &p_strategy) const {
  const Game game = GetGame();
  if (game->IsTree()) {
    return GetPurifiedPayoff(pl, p_strategy, GameStrategy());
  }
  const int const_pl = p_strategy->GetPlayer()->GetNumber();
  PureStrategyProfile cell(game);
  cell.SetStrategy(p_strategy);
  T value(0);
  // Passing the same player twice leaves a single player fixed. If the strategy pays 4 or 0
  // against an opponent playing (1/4, 3/4), the result is 1, whatever probability the strategy
  // itself has.
  GetPayoffDeriv(pl, const_pl, const_pl, 1, cell, T(1), value);
  return value;
}

template <class T>
T MixedStrategyProfile<T>::GetPayoffDeriv(int pl, const GameStrategy &p_strategy1,
                                          const GameStrategy &p_strategy2) const {
  const GamePlayer player1 = p_strategy1->GetPlayer();
  const GamePlayer player2 = p_strategy2->GetPlayer();
  // No term of the payoff contains two probabilities of the same player, so this second derivative
  // is zero.
  if (player1 == player2) {
    return T(0);
  }
  const Game game = GetGame();
  if (game->IsTree()) {
    return GetPurifiedPayoff(pl, p_strategy1, p_strategy2);
  }
  PureStrategyProfile cell(game);
  cell.SetStrategy(p_strategy1);
  cell.SetStrategy(p_strategy2);
  T value(0);
  // In a two-player game both players are fixed, so the recursion goes straight to the cell and
  // returns its payoff with weight 1.
  GetPayoffDeriv(pl, player1->GetNumber(), player2->GetNumber(), 1, cell, T(1), value);
  return value;
}

template <class T>
T MixedStrategyProfile<T>::GetStrategyValue(const GameStrategy &p_strategy) const {
  return GetPayoffDeriv(p_strategy->GetPlayer()->GetNumber(), p_strategy);
}

// Sums squared gains from deviating to a strategy in the support, plus penalties for leaving the
// simplex. The value is never negative, and in exact arithmetic it is 0 just when the profile is
// valid and no such deviation pays. Strategies outside the support are not examined.
template <class T> T MixedStrategyProfile<T>::GetLiapValue() const {
  static const T BIG1(100);
  static const T BIG2(100);

  const Game game = GetGame();
  T liapValue(0);
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const int n = support.NumStrategies(pl);
    Array<T> values(static_cast<unsigned int>(n));
    T avg(0), sum(0);
    for (int st = 1; st <= n; st++) {
      const GameStrategy strategy = support.GetStrategy(pl, st);
      const T &prob = (*this)[strategy];
      values[st] = GetPayoffDeriv(strategy->GetPlayer()->GetNumber(), strategy);
      avg += prob * values[st];
      sum += prob;
      if (prob < T(0)) {
        // A probability of -0.1 adds 100 * 0.01 = 1.
        liapValue += BIG1 * prob * prob;
      }
    }
    // Needs a second pass because avg is complete only after the first. With values 3 and 1 at
    // probability 1/2 each, avg is 2: the first strategy adds 1, the second, below average, adds
    // nothing.
    for (int st = 1; st <= n; st++) {
      const T regret = values[st] - avg;
      if (regret > T(0)) {
        liapValue += regret * regret;
      }
    }
    // Probabilities summing to 1.1 add 1; a shortfall counts the same as an excess.
    liapValue += BIG2 * (sum - T(1)) * (sum - T(1));
  }
  return liapValue;
}

// The member bodies are compiled here for these two number types, so a profile over another type
// would not link.
template class MixedStrategyProfile<double>;
template class MixedStrategyProfile<Rational>;

} // namespace Zelvon
