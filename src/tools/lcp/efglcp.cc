#include "tools/lcp/efglcp.h"

#include <iostream>

#include "tools/lcp/lcp.h"

using namespace Zelvon;

namespace {

template <class T> T Convert(const Rational &x) { return static_cast<T>(x); }
template <> Rational Convert<Rational>(const Rational &x) { return x; }

// first(k) = 1 + the supported actions of the sets before k in the list.
Array<int> FirstSequences(const BehavSupport &support, int pl, const List<GameInfoset> &isets) {
  Array<int> first(1, isets.Length());
  int next = 1;
  for (int k = 1; k <= isets.Length(); k++) {
    first[k] = next;
    next += support.NumActions(pl, isets[k]->GetNumber());
  }
  return first;
}

Rational OutcomePayoff(const GameNode &node, int pl) {
  const GameOutcome outcome = node->GetOutcome();
  return outcome ? outcome->GetPayoff<Rational>(pl) : Rational(0);
}

} // namespace

template <class T>
Rational SolveEfgLcp<T>::MaxPathPayoff(const GameNode &node, Rational pay1, Rational pay2) const {
  pay1 += OutcomePayoff(node, 1);
  pay2 += OutcomePayoff(node, 2);
  if (node->IsTerminal()) {
    return (pay1 > pay2) ? pay1 : pay2;
  }
  Rational best = MaxPathPayoff(node->GetChild(1), pay1, pay2);
  for (int i = 2; i <= node->NumChildren(); i++) {
    const Rational below = MaxPathPayoff(node->GetChild(i), pay1, pay2);
    if (below > best) {
      best = below;
    }
  }
  return best;
}

template <class T>
void SolveEfgLcp<T>::FillTableau(const BehavSupport &support, Matrix<Rational> &A,
                                 const GameNode &node, const Rational &prob, int s1, int s2,
                                 Rational pay1, Rational pay2) {
  pay1 += OutcomePayoff(node, 1);
  pay2 += OutcomePayoff(node, 2);
  const GameInfoset infoset = node->GetInfoset();
  if (!infoset) {
    // One shift per play, on the payoffs summed along it: the shift is then
    // the same constant for every pair of realization plans.
    A(s1, ns1 + s2) += prob * (pay1 - m_maxpay);
    A(ns1 + s2, s1) += prob * (pay2 - m_maxpay);
    return;
  }
  if (infoset->IsChanceInfoset()) {
    for (int i = 1; i <= node->NumChildren(); i++) {
      FillTableau(support, A, node->GetChild(i), prob * infoset->GetActionProb<Rational>(i), s1, s2,
                  pay1, pay2);
    }
    return;
  }
  const int pl = node->GetPlayer()->GetNumber();
  const bool isFirst = (pl == 1);
  const List<GameInfoset> &isets = isFirst ? isets1 : isets2;
  const int k = isets.Find(infoset);
  const int first = (isFirst ? first1 : first2)[k];
  const int offset = isFirst ? 0 : ns1;
  const int r = (isFirst ? ns1 + ns2 + 1 : ns1 + ns2 + ni1 + 1) + k;
  const int parent = offset + (isFirst ? s1 : s2);
  A(parent, r) = Rational(-1);
  A(r, parent) = Rational(1);
  const int iset = infoset->GetNumber();
  for (int j = 1; j <= support.NumActions(pl, iset); j++) {
    A(offset + first + j, r) = Rational(1);
    A(r, offset + first + j) = Rational(-1);
    const GameNode child = node->GetChild(support.GetAction(pl, iset, j)->GetNumber());
    if (isFirst) {
      FillTableau(support, A, child, prob, first + j, s2, pay1, pay2);
    } else {
      FillTableau(support, A, child, prob, s1, first + j, pay1, pay2);
    }
  }
}

template <class T>
typename SolveEfgLcp<T>::System SolveEfgLcp<T>::BuildSystem(const BehavSupport &support) {
  const Game game = support.GetGame();
  isets1 = support.ReachableInfosets(game->GetPlayer(1));
  isets2 = support.ReachableInfosets(game->GetPlayer(2));
  first1 = FirstSequences(support, 1, isets1);
  first2 = FirstSequences(support, 2, isets2);
  m_list = List<BFS<T>>();

  ns1 = support.NumSequences(1);
  ns2 = support.NumSequences(2);
  ni1 = game->GetPlayer(1)->NumInfosets() + 1;
  ni2 = game->GetPlayer(2)->NumInfosets() + 1;
  const int N = ns1 + ns2 + ni1 + ni2;

  const GameNode root = game->GetRoot();
  Rational top = game->GetMaxPayoff(0);
  const Rational path = MaxPathPayoff(root, Rational(0), Rational(0));
  if (path > top) {
    top = path;
  }
  m_maxpay = top + Rational(1);
  maxpay = Convert<T>(m_maxpay);

  Matrix<Rational> exact(1, N, 0, N);
  FillTableau(support, exact, root, Rational(1), 1, 1, Rational(0), Rational(0));
  const int c1 = ns1 + ns2 + 1, c2 = ns1 + ns2 + ni1 + 1;
  for (int i = 1; i <= N; i++) {
    exact(i, 0) = Rational(-1);
  }
  exact(c1, 1) = Rational(-1);
  exact(c2, ns1 + 1) = Rational(-1);
  exact(1, c1) = Rational(1);
  exact(ns1 + 1, c2) = Rational(1);

  System system{Matrix<T>(1, N, 0, N), Vector<T>(1, N)};
  for (int i = 1; i <= N; i++) {
    for (int j = 0; j <= N; j++) {
      system.A(i, j) = Convert<T>(exact(i, j));
    }
  }
  system.b = T(0);
  system.b[c1] = T(-1);
  system.b[c2] = T(-1);
  return system;
}

template <class T>
List<MixedBehavProfile<T>> SolveEfgLcp<T>::Solve(const BehavSupport &support, bool print) {
  System system = BuildSystem(support);
  Matrix<T> &A = system.A;
  LTableau<T> tab(A, system.b);
  eps = tab.Epsilon(2);

  List<MixedBehavProfile<T>> result;
  AllLemke(support, ns1 + ns2 + 1, tab, 0, A, print, result);
  return result;
}

template <class T>
void SolveEfgLcp<T>::AllLemke(const BehavSupport &support, int j, LTableau<T> &B, int depth,
                              Matrix<T> &A, bool print, List<MixedBehavProfile<T>> &result) {
  if (m_maxDepth != 0 && depth > m_maxDepth) {
    return;
  }
  const GameNode root = support.GetGame()->GetRoot();
  MixedBehavProfile<T> profile(support);
  Vector<T> values(B.MinRow(), B.MaxRow());
  bool newsol = false;
  for (int i = B.MinRow(); i <= B.MaxRow() && !newsol; i++) {
    if (i == j) {
      continue;
    }
    LTableau<T> C(B);
    A(i, 0) = Convert<T>(Rational(-1, 1000));
    try {
      C.Refactor();
      int missing;
      if (depth == 0) {
        C.Pivot(j, 0);
        missing = -j;
      } else {
        missing = C.SF_PivotIn(0);
      }
      if (C.SF_LCPPath(-missing) == 1) {
        newsol = AddBFS(C);
        C.BasisVector(values);
        GetProfile(C, profile, values, root, 1, 1);
        UndefinedToCentroid(profile);
        if (newsol) {
          if (print) {
            PrintProfile(std::cout, "NE", profile);
            if (g_printDetail) {
              PrintProfileDetail(std::cout, profile);
            }
          }
          result.Append(profile);
        }
      }
    } catch (...) {
      A(i, 0) = T(-1);
      throw;
    }
    A(i, 0) = T(-1);
    if (newsol) {
      C.Refactor();
      AllLemke(support, i, C, depth + 1, A, print, result);
    }
  }
}

template <class T> bool SolveEfgLcp<T>::AddBFS(const LTableau<T> &tableau) {
  Vector<T> values(tableau.MinRow(), tableau.MaxRow());
  tableau.BasisVector(values);
  BFS<T> cbfs(T(0));
  for (int label = tableau.MinCol(); label <= tableau.MaxCol(); label++) {
    if (tableau.Member(label)) {
      cbfs.Define(label, values[tableau.Find(label)]);
    }
  }
  if (m_list.Contains(cbfs)) {
    return false;
  }
  m_list.Append(cbfs);
  return true;
}

template <class T>
T SolveEfgLcp<T>::LabelValue(const LTableau<T> &tab, const Vector<T> &values, int label) const {
  const int row = tab.Find(label);
  return (row == 0) ? T(0) : values[row];
}

template <class T>
void SolveEfgLcp<T>::GetProfile(const LTableau<T> &tab, MixedBehavProfile<T> &profile,
                                const Vector<T> &values, const GameNode &node, int s1,
                                int s2) const {
  const GameInfoset infoset = node->GetInfoset();
  if (!infoset) {
    return;
  }
  if (infoset->IsChanceInfoset()) {
    for (int i = 1; i <= node->NumChildren(); i++) {
      GetProfile(tab, profile, values, node->GetChild(i), s1, s2);
    }
    return;
  }
  const BehavSupport &support = profile.GetSupport();
  const int pl = node->GetPlayer()->GetNumber();
  const bool isFirst = (pl == 1);
  const int k = (isFirst ? isets1 : isets2).Find(infoset);
  const int first = (isFirst ? first1 : first2)[k];
  const int offset = isFirst ? 0 : ns1;
  const int iset = infoset->GetNumber();
  const T parentValue = LabelValue(tab, values, offset + (isFirst ? s1 : s2));
  for (int j = 1; j <= support.NumActions(pl, iset); j++) {
    const int seq = first + j;
    const T seqValue = LabelValue(tab, values, offset + seq);
    profile(pl, iset, j) = T(0);
    if (parentValue > eps && seqValue > eps) {
      profile(pl, iset, j) = seqValue / parentValue;
    }
    const GameNode child = node->GetChild(support.GetAction(pl, iset, j)->GetNumber());
    if (isFirst) {
      GetProfile(tab, profile, values, child, seq, s2);
    } else {
      GetProfile(tab, profile, values, child, s1, seq);
    }
  }
}

template <class T> List<MixedBehavProfile<T>> SolveExtensive(const BehavSupport &support) {
  SolveEfgLcp<T> algorithm;
  return algorithm.Solve(support, true);
}

template <class T> List<MixedBehavProfile<T>> SolveExtensiveSilent(const BehavSupport &support) {
  SolveEfgLcp<T> algorithm;
  return algorithm.Solve(support, false);
}

template <class T> void UndefinedToCentroid(MixedBehavProfile<T> &profile) {
  const Game game = profile.GetGame();
  for (int pl = 1; pl <= 2; pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfoset infoset = player->GetInfoset(iset);
      if (profile.GetInfosetProb(infoset) > T(0)) {
        continue;
      }
      const int actions = profile.GetSupport().NumActions(pl, iset);
      T total(0);
      for (int act = 1; act <= actions; act++) {
        total += profile(pl, iset, act);
      }
      if (total == T(0)) {
        for (int act = 1; act <= actions; act++) {
          profile(pl, iset, act) = T(1) / T(actions);
        }
      }
    }
  }
}

template <class T> void PrintProfileDetail(std::ostream &out, const MixedBehavProfile<T> &profile) {
  const Game game = profile.GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    out << "Behavior profile for player " << pl << ":\n";
    out << "Infoset    Action     Prob          Value\n";
    out << "-------    -------    -----------   -----------\n";
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfoset infoset = player->GetInfoset(iset);
      for (int act = 1; act <= infoset->NumActions(); act++) {
        const GameAction action = infoset->GetAction(act);
        if (!infoset->GetLabel().empty()) {
          out << PadLeft(infoset->GetLabel(), 7) << "    ";
        } else {
          out << PadLeft(iset, 7) << "    ";
        }
        if (!action->GetLabel().empty()) {
          out << PadLeft(action->GetLabel(), 7) << "    ";
        } else {
          out << PadLeft(act, 7) << "   ";
        }
        out << PadLeft(DetailText(profile.GetActionProb(action)), 11) << "   ";
        out << PadLeft(DetailText(profile.GetActionValue(action)), 11) << "   ";
        out << "\n";
      }
    }
    out << "\n";
    out << "Infoset    Node       Belief        Prob\n";
    out << "-------    -------    -----------   -----------\n";
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfoset infoset = player->GetInfoset(iset);
      for (int member = 1; member <= infoset->NumMembers(); member++) {
        const GameNode node = infoset->GetMember(member);
        out << PadLeft(iset, 7) << "    " << PadLeft(member, 7) << "    ";
        out << PadLeft(DetailText(profile.GetBeliefProb(node)), 11) << "   ";
        out << PadLeft(DetailText(profile.GetRealizProb(node)), 11) << "    ";
        out << "\n";
      }
    }
    out << "\n";
  }
}

#define ZELVON_EFGLCP_INSTANCES(T)                                                                 \
  template class SolveEfgLcp<T>;                                                                   \
  template List<MixedBehavProfile<T>> SolveExtensive<T>(const BehavSupport &);                     \
  template List<MixedBehavProfile<T>> SolveExtensiveSilent<T>(const BehavSupport &);               \
  template void UndefinedToCentroid<T>(MixedBehavProfile<T> &);                                    \
  template void PrintProfileDetail<T>(std::ostream &, const MixedBehavProfile<T> &);
ZELVON_EFGLCP_INSTANCES(double)
ZELVON_EFGLCP_INSTANCES(Rational)
#undef ZELVON_EFGLCP_INSTANCES
