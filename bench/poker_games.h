// Tree game files of two small poker games, the usual test games of
// extensive-form solving, written from their rules.
//
// Kuhn poker: three cards, one to each player; both ante 1; player 1 checks
// or bets 1; after a check player 2 checks (showdown) or bets; a bet is
// folded or called. 58 nodes, 12 information sets; player 1's value -1/18.
//
// Leduc hold'em with R ranks (3 in the standard game): two cards of each
// rank, one private card to each player, both ante 1; a first betting round
// with bets of 2, a public card, a second round with bets of 4. In a round
// player 1 acts first: check or bet; facing a bet, fold, call or raise; at
// most two bets a round (a bet and a raise). At the showdown a private card
// paired with the public one wins, else the higher rank; equal ranks split.
// Cards are dealt one by one (2R, 2R - 1 and 2R - 2 equally likely cards),
// and a player's information sets tell ranks only, not suits. With three
// ranks: 9,457 nodes, 144 information sets and 337 sequences a player;
// player 1's value is about -0.0856. With five ranks: 55,361 nodes.

#ifndef ZELVON_BENCH_POKER_GAMES_H
#define ZELVON_BENCH_POKER_GAMES_H

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace PokerBench {

class TreeWriter {
public:
  explicit TreeWriter(const std::string &p_title) {
    m_out << "EFG 2 R \"" << p_title << "\" { \"Player 1\" \"Player 2\" }\n\"\"\n\n";
  }

  // A chance move over equally likely cards.
  void Chance(const std::string &p_name, const std::vector<std::string> &p_actions) {
    m_out << "c \"" << p_name << "\" " << ++m_chanceSets << " \"\" {";
    for (const auto &action : p_actions) {
      m_out << " \"" << action << "\" 1/" << p_actions.size();
    }
    m_out << " } 0\n";
  }

  // A personal move in the set named p_key of p_player (numbered on first use).
  void Move(int p_player, const std::string &p_key, const std::vector<std::string> &p_actions) {
    auto &sets = m_sets[p_player - 1];
    auto found = sets.find(p_key);
    const int number =
        (found != sets.end()) ? found->second : (sets[p_key] = static_cast<int>(sets.size()) + 1);
    m_out << "p \"\" " << p_player << ' ' << number << " \"" << p_key << "\" {";
    for (const auto &action : p_actions) {
      m_out << " \"" << action << '"';
    }
    m_out << " } 0\n";
  }

  void Terminal(int p_payoff1) {
    m_out << "t \"\" " << ++m_outcomes << " \"\" { " << p_payoff1 << ", " << -p_payoff1 << " }\n";
  }

  std::string Text() const { return m_out.str(); }

private:
  std::ostringstream m_out;
  int m_chanceSets = 0, m_outcomes = 0;
  std::map<std::string, int> m_sets[2];
};

// One betting round, player 1 first, each player having put in p_contrib.
// p_next(contrib, history) writes what follows when the round closes with
// both players in: each has then put in contrib, and history spells the
// round's actions (k, b, r, c).
template <class Next>
void BettingRound(TreeWriter &p_tree, const std::string &p_info1, const std::string &p_info2,
                  int p_betSize, int p_contrib, Next p_next) {
  struct State {
    std::string history;
    int bets, toAct, contrib[2];
  };
  auto info = [&](const State &s) { return (s.toAct == 0 ? p_info1 : p_info2) + ":" + s.history; };
  auto fold = [&](const State &s) {
    // The folder loses what he has put in.
    p_tree.Terminal(s.toAct == 0 ? -s.contrib[0] : s.contrib[1]);
  };
  std::function<void(State)> act = [&](State s) {
    const int other = 1 - s.toAct;
    if (s.contrib[0] == s.contrib[1]) {
      // Nobody faces a bet: check or bet.
      p_tree.Move(s.toAct + 1, info(s), {"Check", "Bet"});
      State check = s;
      check.history += 'k';
      check.toAct = other;
      if (s.history.empty()) {
        act(check);
      } else {
        p_next(s.contrib[0], check.history);
      }
      State bet = s;
      bet.history += 'b';
      bet.bets++;
      bet.contrib[s.toAct] += p_betSize;
      bet.toAct = other;
      act(bet);
      return;
    }
    const bool canRaise = s.bets < 2;
    if (canRaise) {
      p_tree.Move(s.toAct + 1, info(s), {"Fold", "Call", "Raise"});
    } else {
      p_tree.Move(s.toAct + 1, info(s), {"Fold", "Call"});
    }
    fold(s);
    p_next(s.contrib[other], s.history + 'c');
    if (canRaise) {
      State raise = s;
      raise.history += 'r';
      raise.bets++;
      raise.contrib[s.toAct] = s.contrib[other] + p_betSize;
      raise.toAct = other;
      act(raise);
    }
  };
  act(State{"", 0, 0, {p_contrib, p_contrib}});
}

inline int Compare(int p_a, int p_b) { return (p_a > p_b) - (p_a < p_b); }

inline std::string KuhnText() {
  const std::vector<std::string> cards = {"J", "Q", "K"};
  TreeWriter tree("Kuhn poker");
  tree.Chance("deal 1", cards);
  for (int c1 = 0; c1 < 3; c1++) {
    std::vector<std::string> rest;
    for (int c = 0; c < 3; c++) {
      if (c != c1) {
        rest.push_back(cards[c]);
      }
    }
    tree.Chance("deal 2", rest);
    for (int c2 = 0; c2 < 3; c2++) {
      if (c2 == c1) {
        continue;
      }
      // Kuhn allows one bet: a bet is folded or called, never raised.
      tree.Move(1, cards[c1], {"Check", "Bet"});
      tree.Move(2, cards[c2] + ":k", {"Check", "Bet"});
      tree.Terminal(Compare(c1, c2));
      tree.Move(1, cards[c1] + ":kb", {"Fold", "Call"});
      tree.Terminal(-1);
      tree.Terminal(2 * Compare(c1, c2));
      tree.Move(2, cards[c2] + ":b", {"Fold", "Call"});
      tree.Terminal(1);
      tree.Terminal(2 * Compare(c1, c2));
    }
  }
  return tree.Text();
}

inline std::string LeducText(int p_ranks = 3) {
  const int numCards = 2 * p_ranks;
  auto rank = [](int p_card) { return p_card / 2; };
  auto cardName = [](int p_card) {
    return "R" + std::to_string(p_card / 2 + 1) + (p_card % 2 ? "b" : "a");
  };
  auto rankName = [](int p_rank) { return "R" + std::to_string(p_rank + 1); };
  auto cardsExcept = [&](std::vector<int> p_dealt) {
    std::vector<int> cards;
    for (int c = 0; c < numCards; c++) {
      bool dealt = false;
      for (int d : p_dealt) {
        dealt = dealt || d == c;
      }
      if (!dealt) {
        cards.push_back(c);
      }
    }
    return cards;
  };
  auto names = [&](const std::vector<int> &p_cards) {
    std::vector<std::string> result;
    for (int c : p_cards) {
      result.push_back(cardName(c));
    }
    return result;
  };
  // Player 1's view of the showdown: +1 win, -1 loss, 0 split.
  auto winner = [&](int p_c1, int p_c2, int p_public) {
    const int r1 = rank(p_c1), r2 = rank(p_c2), rp = rank(p_public);
    if (r1 == rp) {
      return 1;
    }
    if (r2 == rp) {
      return -1;
    }
    return Compare(r1, r2);
  };

  TreeWriter tree("Leduc hold'em, " + std::to_string(p_ranks) + " ranks");
  tree.Chance("deal 1", names(cardsExcept({})));
  for (int c1 : cardsExcept({})) {
    tree.Chance("deal 2", names(cardsExcept({c1})));
    for (int c2 : cardsExcept({c1})) {
      const std::string info1 = rankName(rank(c1)), info2 = rankName(rank(c2));
      BettingRound(tree, info1, info2, 2, 1, [&](int p_contrib, const std::string &p_round1) {
        const std::vector<int> publicCards = cardsExcept({c1, c2});
        tree.Chance("public", names(publicCards));
        for (int cp : publicCards) {
          const std::string board = ":" + p_round1 + "/" + rankName(rank(cp));
          BettingRound(tree, info1 + board, info2 + board, 4, p_contrib,
                       [&](int p_final, const std::string &) {
                         tree.Terminal(winner(c1, c2, cp) * p_final);
                       });
        }
      });
    }
  }
  return tree.Text();
}

} // namespace PokerBench

#endif // ZELVON_BENCH_POKER_GAMES_H
