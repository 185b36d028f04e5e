#include "tools/lcp/nfglcp.h"

#include <iostream>
#include <optional>

#include "tools/common/frame.h"

using namespace Zelvon;

template <class T> void nfgLcp<T>::Solve(const StrategySupport &p_support) {
  const List<MixedStrategyProfile<T>> profiles = Equilibria(p_support);
  for (int n = 1; n <= profiles.Length(); n++) {
    Cli::WriteResultLine(std::cout, "NE", profiles[n]);
    if (m_settings.printDetail) {
      PrintProfileDetail(std::cout, profiles[n], m_settings.numDecimals);
    }
  }
}

template <class T>
List<MixedStrategyProfile<T>> nfgLcp<T>::Equilibria(const StrategySupport &p_support) {
  if (p_support.GetGame()->NumPlayers() != 2) {
    return List<MixedStrategyProfile<T>>();
  }
  const LHMatrices<T> A = Make_A(p_support, T(0));
  const Vector<T> b1 = Make_b1(p_support, T(0));
  const Vector<T> b2 = Make_b2(p_support, T(0));
  LHTableau<T> B(A.A1, A.A2, b1, b2);

  List<BFS<T>> bfsList;
  if (m_stopAfter == 1) {
    B.LemkePath(1);
    AddBfs(B, bfsList);
  } else {
    AllLemke(p_support, 0, B, bfsList, 0);
  }
  return AddSolutions(p_support, bfsList);
}

template <class T> int nfgLcp<T>::AddBfs(LHTableau<T> &p_tableau, List<BFS<T>> &p_list) {
  const BFS<T> cbfs = p_tableau.GetBFS();
  if (m_stopAfter > 0 && p_list.Length() > m_stopAfter) {
    return 0;
  }
  if (p_list.Contains(cbfs)) {
    return 0;
  }
  p_list.Append(cbfs);
  return 1;
}

template <class T>
void nfgLcp<T>::AllLemke(const StrategySupport &p_support, int j, LHTableau<T> &B,
                         List<BFS<T>> &p_list, int depth) {
  if (m_maxDepth != 0 && depth > m_maxDepth) {
    return;
  }
  if (!AddBfs(B, p_list)) {
    return;
  }
  // One copy for every path from here: assigning B to it again keeps the
  // storage of its factors, which a fresh copy would allocate anew.
  std::optional<LHTableau<T>> Bcopy;
  for (int i = B.MinCol(); i <= B.MaxCol(); i++) {
    if (m_stopAfter != 0 && p_list.Length() - 1 >= m_stopAfter) {
      return;
    }
    if (i != j) {
      if (Bcopy) {
        *Bcopy = B;
      } else {
        Bcopy.emplace(B);
      }
      Bcopy->LemkePath(i);
      AllLemke(p_support, i, *Bcopy, p_list, depth + 1);
    }
  }
}

template <class T>
List<MixedStrategyProfile<T>> nfgLcp<T>::AddSolutions(const StrategySupport &p_support,
                                                      const List<BFS<T>> &p_list) {
  List<MixedStrategyProfile<T>> profiles;
  const int s1 = p_support.NumStrategies(1), s2 = p_support.NumStrategies(2);
  for (int n = 1; n <= p_list.Length(); n++) {
    const BFS<T> &bfs = p_list[n];
    MixedStrategyProfile<T> profile(p_support);

    T sum1(0);
    for (int j = 1; j <= s1; j++) {
      if (bfs.IsDefined(j)) {
        sum1 += bfs(j);
      }
    }
    if (sum1 == T(0)) {
      continue;
    }
    for (int j = 1; j <= s1; j++) {
      profile[p_support.GetStrategy(1, j)] = bfs.IsDefined(j) ? bfs(j) / sum1 : T(0);
    }

    T sum2(0);
    for (int j = 1; j <= s2; j++) {
      if (bfs.IsDefined(s1 + j)) {
        sum2 += bfs(s1 + j);
      }
    }
    if (sum2 == T(0)) {
      continue;
    }
    for (int j = 1; j <= s2; j++) {
      profile[p_support.GetStrategy(2, j)] = bfs.IsDefined(s1 + j) ? bfs(s1 + j) / sum2 : T(0);
    }

    profiles.Append(profile);
  }
  return profiles;
}

template <class T> void SolveStrategic(const Game &p_game, const LcpSettings &p_settings) {
  nfgLcp<T> algorithm(p_settings);
  algorithm.Solve(StrategySupport(p_game));
}

template <class T>
void PrintProfileDetail(std::ostream &p_stream, const MixedStrategyProfile<T> &p_profile,
                        int p_decimals) {
  const Game game = p_profile.GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    p_stream << "Strategy profile for player " << pl << ":\n";
    p_stream << "Strategy   Prob          Value\n";
    p_stream << "-------    -----------   -----------\n";
    for (int st = 1; st <= player->NumStrategies(); st++) {
      const GameStrategy strategy = player->GetStrategy(st);
      if (!strategy->GetLabel().empty()) {
        p_stream << PadLeft(strategy->GetLabel(), 7) << "    ";
      } else {
        p_stream << PadLeft(st, 7) << "   ";
      }
      p_stream << PadLeft(DetailText(p_profile[strategy], p_decimals), 11) << "   ";
      p_stream << PadLeft(DetailText(p_profile.GetPayoffDeriv(pl, strategy), p_decimals), 11)
               << "   ";
      p_stream << "\n";
    }
  }
}

template class nfgLcp<double>;
template class nfgLcp<Rational>;
template void SolveStrategic<double>(const Game &, const LcpSettings &);
template void SolveStrategic<Rational>(const Game &, const LcpSettings &);
template void PrintProfileDetail(std::ostream &, const MixedStrategyProfile<double> &, int);
template void PrintProfileDetail(std::ostream &, const MixedStrategyProfile<Rational> &, int);
