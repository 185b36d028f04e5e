#include "libzelvon/subgame.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

#include "libzelvon/dvector.h"
#include "libzelvon/file.h"
#include "libzelvon/game.h"

namespace Zelvon {

std::string SubgameValueText(const Rational &p_value) { return ToText(p_value); }

std::string SubgameValueText(double p_value) {
  if (!std::isfinite(p_value)) {
    throw NonFiniteValueException();
  }
  std::string text = ToText(p_value);
  const std::string::size_type plus = text.find("e+");
  if (plus != std::string::npos) {
    text.erase(plus + 1, 1);
  }
  return text;
}

namespace {

// A new, independent game made of the subtree at p_node, with the title,
// all players and the comment of p_efg.
Game CopyGame(const Game &p_efg, const GameNode &p_node) {
  std::ostringstream text;
  p_efg->WriteEfgFile(text, p_node);
  std::istringstream copy(text.str());
  return ReadGame(copy);
}

// Appends the nearest subgame roots at or below p_node, depth first with
// children in order.
void ChildSubgames(const GameNode &p_node, List<GameNode> &p_list) {
  std::vector<GameNode> pending{p_node};
  while (!pending.empty()) {
    GameNode node = pending.back();
    pending.pop_back();
    if (node->IsSubgameRoot()) {
      p_list.Append(node);
      continue;
    }
    for (int i = node->NumChildren(); i >= 1; i--) {
      pending.push_back(node->GetChild(i));
    }
  }
}

// Labels every personal information set of the working game with the number
// of the caller's information set it copies. The copy has the caller's tree
// shape, so the two trees are walked side by side.
void LabelWithCallerNumbers(const Game &p_working, const Game &p_caller) {
  std::vector<std::pair<GameNode, GameNode>> pending{{p_working->GetRoot(), p_caller->GetRoot()}};
  while (!pending.empty()) {
    auto nodes = pending.back();
    pending.pop_back();
    GameInfoset infoset = nodes.first->GetInfoset();
    if (infoset && !infoset->IsChanceInfoset()) {
      infoset->SetLabel(ToText(nodes.second->GetInfoset()->GetNumber()));
    }
    for (int i = nodes.first->NumChildren(); i >= 1; i--) {
      pending.emplace_back(nodes.first->GetChild(i), nodes.second->GetChild(i));
    }
  }
}

template <class T, class Solver> class SubgameSolver {
public:
  SubgameSolver(const BehavSupport &p_support, Solver p_solver)
      : m_support(p_support), m_caller(p_support.GetGame()), m_solver(p_solver),
        m_template(p_support.NumActions()) {
    m_template = T(0);
  }

  List<MixedBehavProfile<T>> Solve() {
    Game efg = CopyGame(m_caller, m_caller->GetRoot());
    LabelWithCallerNumbers(efg, m_caller);

    List<DVector<T>> vectors;
    List<GameOutcome> values;
    SolveSubgames(efg, efg->GetRoot(), vectors, values);

    List<MixedBehavProfile<T>> result;
    for (int i = 1; i <= vectors.Length(); i++) {
      MixedBehavProfile<T> profile(m_support);
      for (int j = 1; j <= vectors[i].Length(); j++) {
        profile[j] = vectors[i][j];
      }
      result.Append(profile);
    }
    return result;
  }

private:
  const BehavSupport &m_support;
  Game m_caller;
  Solver m_solver;
  DVector<T> m_template; // zero, shaped like the caller's support

  // The caller's information set that a working or copied set stands for.
  GameInfoset CallerInfoset(const GameInfoset &p_infoset) const {
    return m_caller->GetPlayer(p_infoset->GetPlayer()->GetNumber())
        ->GetInfoset(std::atoi(p_infoset->GetLabel().c_str()));
  }

  // The full support of a copied subgame, less the actions the caller lacks.
  BehavSupport RestrictedSupport(const Game &p_subgame) const {
    BehavSupport support(p_subgame);
    for (int pl = 1; pl <= p_subgame->NumPlayers(); pl++) {
      GamePlayer player = p_subgame->GetPlayer(pl);
      for (int i = 1; i <= player->NumInfosets(); i++) {
        GameInfoset infoset = player->GetInfoset(i);
        GameInfoset original = CallerInfoset(infoset);
        for (int a = 1; a <= infoset->NumActions(); a++) {
          if (m_support.GetIndex(original->GetAction(a)) == 0) {
            support.RemoveAction(infoset->GetAction(a));
          }
        }
      }
    }
    return support;
  }

  // Solves the subgame at n of the working game efg: on return solns holds
  // one solution vector per answer and values, at the same index, the
  // outcome carrying that answer's payoffs. The subtree below n is deleted.
  void SolveSubgames(const Game &efg, const GameNode &n, List<DVector<T>> &solns,
                     List<GameOutcome> &values) {
    List<DVector<T>> thissolns;
    thissolns.Append(m_template);

    List<GameNode> subroots;
    for (int i = 1; i <= n->NumChildren(); i++) {
      ChildSubgames(n->GetChild(i), subroots);
    }
    const int k = subroots.Length();

    List<Array<GameOutcome>> subrootvalues;
    subrootvalues.Append(Array<GameOutcome>(k));

    for (int i = 1; i <= k; i++) {
      List<DVector<T>> subsolns;
      List<GameOutcome> subvalues;
      SolveSubgames(efg, subroots[i], subsolns, subvalues);
      if (subsolns.Length() == 0) {
        solns = List<DVector<T>>();
        values = List<GameOutcome>();
        return;
      }

      List<DVector<T>> newsolns;
      List<Array<GameOutcome>> newsubrootvalues;
      for (int s = 1; s <= thissolns.Length(); s++) {
        for (int t = 1; t <= subsolns.Length(); t++) {
          DVector<T> combined(thissolns[s]);
          combined += subsolns[t];
          newsolns.Append(combined);
          Array<GameOutcome> outcomes(subrootvalues[s]);
          outcomes[i] = subvalues[t];
          newsubrootvalues.Append(outcomes);
        }
      }
      thissolns = newsolns;
      subrootvalues = newsubrootvalues;
    }

    for (int c = 1; c <= thissolns.Length(); c++) {
      for (int i = 1; i <= k; i++) {
        subroots[i]->SetOutcome(subrootvalues[c][i]);
      }

      Game subgame = CopyGame(efg, n);
      subgame->GetRoot()->SetOutcome(GameOutcome());
      BehavSupport subsupport = RestrictedSupport(subgame);
      List<MixedBehavProfile<T>> sol = m_solver(subsupport);
      if (sol.Length() == 0) {
        solns = List<DVector<T>>();
        values = List<GameOutcome>();
        return;
      }

      for (int solno = 1; solno <= sol.Length(); solno++) {
        solns.Append(thissolns[c]);
        MapBack(subgame, subsupport, sol[solno], solns[solns.Length()]);

        GameOutcome ov = efg->NewOutcome();
        for (int pl = 1; pl <= efg->NumPlayers(); pl++) {
          T value = sol[solno].GetPayoff(pl);
          if (n->GetOutcome()) {
            value += n->GetOutcome()->template GetPayoff<T>(pl);
          }
          ov->SetPayoff(pl, SubgameValueText(value));
        }
        values.Append(ov);
      }
    }

    n->DeleteTree();
  }

  // Writes one answer over a copied subgame into a solution vector, at the
  // caller's information sets and support positions.
  void MapBack(const Game &p_subgame, const BehavSupport &p_subsupport,
               const MixedBehavProfile<T> &p_answer, DVector<T> &p_solution) const {
    for (int pl = 1; pl <= p_subgame->NumPlayers(); pl++) {
      GamePlayer player = p_subgame->GetPlayer(pl);
      for (int i = 1; i <= player->NumInfosets(); i++) {
        const int id = CallerInfoset(player->GetInfoset(i))->GetNumber();
        for (int a = 1; a <= p_subsupport.NumActions(pl, i); a++) {
          p_solution(pl, id, a) = p_answer(pl, i, a);
        }
      }
    }
  }
};

} // namespace

template <class T, class Solver>
List<MixedBehavProfile<T>> SolveBySubgames(const BehavSupport &p_support, Solver p_solver) {
  return SubgameSolver<T, Solver>(p_support, p_solver).Solve();
}

template List<MixedBehavProfile<double>> SolveBySubgames<double, DoubleSolver>(const BehavSupport &,
                                                                               DoubleSolver);
template List<MixedBehavProfile<Rational>>
SolveBySubgames<Rational, RationalSolver>(const BehavSupport &, RationalSolver);

} // namespace Zelvon
