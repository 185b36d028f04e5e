// Equilibrium checks of printed profiles: the largest regret of a mixed
// profile of a table (payoffs of pure profiles from the library) and of a
// behaviour profile of a tree (each player's best-response value by a walk
// over the player's sequences), exact over Rational and in double.

#ifndef ZELVON_TESTS_TOOLS_LCP_LCP_CHECK_H
#define ZELVON_TESTS_TOOLS_LCP_LCP_CHECK_H

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libzelvon/game.h"
#include "libzelvon/rational.h"

namespace LcpTest {

template <class T> T Value(const std::string &text);
template <> inline Zelvon::Rational Value<Zelvon::Rational>(const std::string &text) {
  return Zelvon::ToRational(text);
}
template <> inline double Value<double>(const std::string &text) { return std::stod(text); }

template <class T> T Payoff(const Zelvon::GameOutcome &outcome, int pl) {
  return outcome ? static_cast<T>(outcome->GetPayoff<Zelvon::Rational>(pl)) : T(0);
}

// Each player's probabilities are >= 0 and sum to 1 (within tol; exactly
// when tol is 0).
template <class T>::testing::AssertionResult IsDistribution(const std::vector<T> &p, double tol) {
  T sum(0);
  for (const T &x : p) {
    if (static_cast<double>(x) < -tol || (tol == 0 && x < T(0))) {
      return ::testing::AssertionFailure() << "negative probability";
    }
    sum += x;
  }
  const double off = static_cast<double>(sum - T(1));
  if (off > tol || off < -tol) {
    return ::testing::AssertionFailure() << "probabilities sum to " << static_cast<double>(sum);
  }
  return ::testing::AssertionSuccess();
}

// The largest regret of the strategic-form profile (x, y) of a two-player
// game with computed values.
template <class T>
T TableRegret(const Zelvon::Game &game, const std::vector<std::string> &values, double tol = 0) {
  const int n1 = game->GetPlayer(1)->NumStrategies(), n2 = game->GetPlayer(2)->NumStrategies();
  EXPECT_EQ(values.size(), static_cast<std::size_t>(n1 + n2));
  std::vector<T> x(n1), y(n2);
  for (int i = 0; i < n1; i++) {
    x[i] = Value<T>(values[i]);
  }
  for (int j = 0; j < n2; j++) {
    y[j] = Value<T>(values[n1 + j]);
  }
  EXPECT_TRUE(IsDistribution(x, tol));
  EXPECT_TRUE(IsDistribution(y, tol));
  std::vector<T> row(n1, T(0)), col(n2, T(0));
  Zelvon::PureStrategyProfile profile(game);
  for (int i = 0; i < n1; i++) {
    profile.SetStrategy(game->GetPlayer(1)->GetStrategy(i + 1));
    for (int j = 0; j < n2; j++) {
      profile.SetStrategy(game->GetPlayer(2)->GetStrategy(j + 1));
      row[i] += y[j] * static_cast<T>(profile.GetPayoff<Zelvon::Rational>(1));
      col[j] += x[i] * static_cast<T>(profile.GetPayoff<Zelvon::Rational>(2));
    }
  }
  T pay1(0), pay2(0);
  for (int i = 0; i < n1; i++) {
    pay1 += x[i] * row[i];
  }
  for (int j = 0; j < n2; j++) {
    pay2 += y[j] * col[j];
  }
  return std::max(*std::max_element(row.begin(), row.end()) - pay1,
                  *std::max_element(col.begin(), col.end()) - pay2);
}

// The regret of a behaviour profile of a two-player tree: for each player,
// the best-response value against the other player and chance minus the
// profile's payoff. Values are the actions of player 1's information sets
// in number order, then player 2's.
template <class T> class TreeRegret {
public:
  TreeRegret(const Zelvon::Game &game, const std::vector<std::string> &texts, double tol = 0)
      : TreeRegret(game, Values(texts), tol) {}
  TreeRegret(const Zelvon::Game &game, const std::vector<T> &values, double tol = 0)
      : m_game(game) {
    std::size_t next = 0;
    for (int pl = 1; pl <= 2; pl++) {
      const Zelvon::GamePlayer player = game->GetPlayer(pl);
      for (int h = 1; h <= player->NumInfosets(); h++) {
        const Zelvon::GameInfoset infoset = player->GetInfoset(h);
        std::vector<T> dist;
        for (int a = 1; a <= infoset->NumActions(); a++) {
          EXPECT_LT(next, values.size());
          dist.push_back(next < values.size() ? values[next] : T(0));
          next++;
        }
        EXPECT_TRUE(IsDistribution(dist, tol));
        m_probs[infoset.operator->()] = dist;
      }
    }
    EXPECT_EQ(next, values.size());
  }

  static std::vector<T> Values(const std::vector<std::string> &texts) {
    std::vector<T> values;
    for (const auto &text : texts) {
      values.push_back(Value<T>(text));
    }
    return values;
  }

  // The profile's expected payoff to pl.
  T Payoff(int pl) {
    Regret(pl);
    return m_payoff;
  }

  T Regret() { return std::max(Regret(1), Regret(2)); }

  T Regret(int pl) {
    m_bucket.clear();
    m_children.clear();
    m_payoff = T(0);
    Walk(m_game->GetRoot(), pl, T(1), T(1), T(0), "");
    return BestValue("") - m_payoff;
  }

private:
  Zelvon::Game m_game;
  std::map<const Zelvon::GameInfosetRep *, std::vector<T>> m_probs;
  T m_payoff = T(0);
  // Per sequence of the player: the others' weighted payoff of the plays
  // that end there, and the player's information sets that follow it.
  std::map<std::string, T> m_bucket;
  std::map<std::string, std::vector<const Zelvon::GameInfosetRep *>> m_children;

  void Walk(const Zelvon::GameNode &node, int pl, const T &own, const T &others, T pay,
            const std::string &seq) {
    pay += LcpTest::Payoff<T>(node->GetOutcome(), pl);
    const Zelvon::GameInfoset infoset = node->GetInfoset();
    if (!infoset) {
      m_payoff += own * others * pay;
      m_bucket[seq] += others * pay;
      return;
    }
    const bool mine = !infoset->IsChanceInfoset() && infoset->GetPlayer()->GetNumber() == pl;
    if (mine) {
      auto &list = m_children[seq];
      if (std::find(list.begin(), list.end(), infoset.operator->()) == list.end()) {
        list.push_back(infoset.operator->());
      }
    }
    for (int a = 1; a <= node->NumChildren(); a++) {
      if (infoset->IsChanceInfoset()) {
        Walk(node->GetChild(a), pl, own,
             others * static_cast<T>(infoset->GetActionProb<Zelvon::Rational>(a)), pay, seq);
      } else if (mine) {
        Walk(node->GetChild(a), pl, own * m_probs[infoset.operator->()][a - 1], others, pay,
             seq + SequenceOf(infoset.operator->(), a));
      } else {
        Walk(node->GetChild(a), pl, own, others * m_probs[infoset.operator->()][a - 1], pay, seq);
      }
    }
  }

  static std::string SequenceOf(const Zelvon::GameInfosetRep *infoset, int a) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(infoset)) + ":" + std::to_string(a) +
           ";";
  }

  T BestValue(const std::string &seq) {
    T value = m_bucket.count(seq) ? m_bucket[seq] : T(0);
    for (const Zelvon::GameInfosetRep *infoset : m_children[seq]) {
      T best = BestValue(seq + SequenceOf(infoset, 1));
      for (int a = 2; a <= infoset->NumActions(); a++) {
        best = std::max(best, BestValue(seq + SequenceOf(infoset, a)));
      }
      value += best;
    }
    return value;
  }
};

} // namespace LcpTest

#endif // ZELVON_TESTS_TOOLS_LCP_LCP_CHECK_H
