#include "libzelvon/subgame.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "libzelvon/dvector.h"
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

// A copy of a value that shares the library's representations of 0 and 1 and
// -1, as a copied constant does (an assigned one gets storage of its own).
// The profile handed to the visitor is read whole once per answer; values
// that share those few representations stay in cache while it is read.
template <class T> T Compact(const T &p_value) { return p_value; }

template <> Rational Compact(const Rational &p_value) {
  if (p_value.denominator() == 1) {
    const Integer &numerator = p_value.numerator();
    if (sign(numerator) == 0) {
      return Rational(0);
    }
    if (numerator == 1) {
      return Rational(1);
    }
    if (numerator == -1) {
      return Rational(-1);
    }
  }
  return p_value;
}

// One answer of a subgame: its own entries (over the caller's sets and
// support positions) and the answers of the subgames below it that it was
// composed with. Answers share their parts, so a long chain of subgames
// keeps each entry once.
template <class T> struct Answer {
  struct Entry {
    int pl, iset, act;
    T value;
  };
  int subgame; // its index among the subgames
  std::vector<Entry> entries;
  std::vector<std::shared_ptr<const Answer>> parts;
};

template <class T> using AnswerPtr = std::shared_ptr<const Answer<T>>;

// The answers of one solved subgame, each with the outcome that carries its
// payoffs into the enclosing subgame.
template <class T> struct Answers {
  std::vector<AnswerPtr<T>> answers;
  std::vector<GameOutcome> values;
};

template <class T, class Solver> class SubgameSolver {
public:
  SubgameSolver(const BehavSupport &p_support, Solver p_solver)
      : m_support(p_support), m_caller(p_support.GetGame()), m_solver(p_solver) {}

  // Hands every profile of the result to p_visit in order, once the whole
  // tree is solved; returns their number.
  int Solve(const SubgameVisitor<T> &p_visit) {
    Game efg = m_caller->Copy();
    LabelWithCallerNumbers(efg, m_caller);
    FindSubgames(efg);

    // Deepest first, in reverse preorder: every subgame below one is solved
    // (and cut away) before it, and the sets each one cuts away are the
    // last of their players' lists.
    std::vector<Answers<T>> solved(m_subgames.size());
    for (int i = static_cast<int>(m_subgames.size()) - 1; i >= 0; i--) {
      if (!SolveSubgame(efg, i, solved)) {
        return 0;
      }
    }

    // One profile, rewritten for each answer. Every answer has a part for
    // every subgame, and the parts of all subgames together set every entry;
    // a part that a subgame held in the previous profile is in place already,
    // with all of its own parts.
    MixedBehavProfile<T> profile(m_support);
    profile = T(0);
    std::vector<const Answer<T> *> written(m_subgames.size(), nullptr);
    for (const AnswerPtr<T> &answer : solved[0].answers) {
      std::vector<const Answer<T> *> pending{answer.get()};
      while (!pending.empty()) {
        const Answer<T> *part = pending.back();
        pending.pop_back();
        if (written[part->subgame] == part) {
          continue;
        }
        written[part->subgame] = part;
        for (const auto &entry : part->entries) {
          profile(entry.pl, entry.iset, entry.act) = T(entry.value);
        }
        for (const AnswerPtr<T> &below : part->parts) {
          pending.push_back(below.get());
        }
      }
      p_visit(profile);
    }
    return static_cast<int>(solved[0].answers.size());
  }

private:
  const BehavSupport &m_support;
  Game m_caller;
  Solver m_solver;
  // The root of the tree, then every other subgame root, in preorder; with
  // the nearest subgame roots below each, in preorder.
  std::vector<GameNode> m_subgames;
  std::vector<std::vector<int>> m_below;

  void FindSubgames(const Game &p_efg) {
    std::unordered_set<GameNodeRep *> roots;
    for (const GameNode &node : p_efg->SubgameRoots()) {
      roots.insert(node);
    }
    m_subgames.assign(1, p_efg->GetRoot());
    m_below.assign(1, {});
    std::vector<std::pair<GameNode, int>> pending;
    for (int i = p_efg->GetRoot()->NumChildren(); i >= 1; i--) {
      pending.emplace_back(p_efg->GetRoot()->GetChild(i), 0);
    }
    while (!pending.empty()) {
      const GameNode node = pending.back().first;
      int enclosing = pending.back().second;
      pending.pop_back();
      if (roots.count(node) > 0) {
        m_below[enclosing].push_back(static_cast<int>(m_subgames.size()));
        enclosing = static_cast<int>(m_subgames.size());
        m_subgames.push_back(node);
        m_below.emplace_back();
      }
      for (int i = node->NumChildren(); i >= 1; i--) {
        pending.emplace_back(node->GetChild(i), enclosing);
      }
    }
  }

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

  // Solves subgame i of the working game, whose subgames below are solved
  // and cut to terminal nodes: for every combination of their answers (the
  // first subgame's answer varying slowest) the solver is called on a copy
  // with the answers' values at the cut nodes. False when a subgame below
  // or a combination has no answer. Then the subtree below the subgame's
  // root is cut away.
  bool SolveSubgame(const Game &p_efg, int i, std::vector<Answers<T>> &p_solved) {
    const GameNode &root = m_subgames[i];
    const std::vector<int> &below = m_below[i];
    std::vector<std::vector<int>> combinations(1);
    for (int child : below) {
      const int count = static_cast<int>(p_solved[child].answers.size());
      if (count == 0) {
        return false;
      }
      std::vector<std::vector<int>> extended;
      for (const std::vector<int> &combination : combinations) {
        for (int t = 0; t < count; t++) {
          extended.push_back(combination);
          extended.back().push_back(t);
        }
      }
      combinations.swap(extended);
    }

    Answers<T> &answers = p_solved[i];
    for (const std::vector<int> &combination : combinations) {
      for (size_t c = 0; c < below.size(); c++) {
        m_subgames[below[c]]->SetOutcome(p_solved[below[c]].values[combination[c]]);
      }
      Game subgame = p_efg->CopySubtree(root);
      subgame->GetRoot()->SetOutcome(GameOutcome());
      BehavSupport subsupport = RestrictedSupport(subgame);
      List<MixedBehavProfile<T>> sol = m_solver(subsupport);
      if (sol.Length() == 0) {
        return false;
      }
      for (int solno = 1; solno <= sol.Length(); solno++) {
        auto answer = std::make_shared<Answer<T>>();
        answer->subgame = i;
        MapBack(subgame, subsupport, sol[solno], *answer);
        for (size_t c = 0; c < below.size(); c++) {
          answer->parts.push_back(p_solved[below[c]].answers[combination[c]]);
        }
        answers.answers.push_back(answer);

        GameOutcome ov = p_efg->NewOutcome();
        for (int pl = 1; pl <= p_efg->NumPlayers(); pl++) {
          T value = sol[solno].GetPayoff(pl);
          if (root->GetOutcome()) {
            value += root->GetOutcome()->template GetPayoff<T>(pl);
          }
          ov->SetPayoff(pl, SubgameValueText(value));
        }
        answers.values.push_back(ov);
      }
    }
    for (int child : below) {
      p_solved[child] = Answers<T>();
    }
    if (i > 0) {
      root->DeleteTree();
    }
    return true;
  }

  // The entries of one answer over a copied subgame, at the caller's
  // information sets and support positions.
  void MapBack(const Game &p_subgame, const BehavSupport &p_subsupport,
               const MixedBehavProfile<T> &p_answer, Answer<T> &p_result) const {
    for (int pl = 1; pl <= p_subgame->NumPlayers(); pl++) {
      GamePlayer player = p_subgame->GetPlayer(pl);
      for (int i = 1; i <= player->NumInfosets(); i++) {
        const int id = CallerInfoset(player->GetInfoset(i))->GetNumber();
        for (int a = 1; a <= p_subsupport.NumActions(pl, i); a++) {
          p_result.entries.push_back({pl, id, a, Compact(p_answer(pl, i, a))});
        }
      }
    }
  }
};

} // namespace

template <class T, class Solver>
List<MixedBehavProfile<T>> SolveBySubgames(const BehavSupport &p_support, Solver p_solver) {
  List<MixedBehavProfile<T>> result;
  SubgameSolver<T, Solver>(p_support, p_solver).Solve([&](const MixedBehavProfile<T> &p_profile) {
    result.Append(p_profile);
  });
  return result;
}

template <class T, class Solver>
int SolveBySubgames(const BehavSupport &p_support, Solver p_solver,
                    const SubgameVisitor<T> &p_visit) {
  return SubgameSolver<T, Solver>(p_support, p_solver).Solve(p_visit);
}

template List<MixedBehavProfile<double>> SolveBySubgames<double, DoubleSolver>(const BehavSupport &,
                                                                               DoubleSolver);
template List<MixedBehavProfile<Rational>>
SolveBySubgames<Rational, RationalSolver>(const BehavSupport &, RationalSolver);
template int SolveBySubgames<double, DoubleSolver>(const BehavSupport &, DoubleSolver,
                                                   const SubgameVisitor<double> &);
template int SolveBySubgames<Rational, RationalSolver>(const BehavSupport &, RationalSolver,
                                                       const SubgameVisitor<Rational> &);

} // namespace Zelvon
