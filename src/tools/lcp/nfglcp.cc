#include "tools/lcp/nfglcp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "tools/common/frame.h"

using namespace Zelvon;

namespace {

// A floating-point probability below this has the wrong sign beyond what
// rounding in the solves leaves (a million times the unit of rounding),
// while a pivot let through by the tolerances (1e-8) leaves errors near
// them.
constexpr double WrongSign = -1e-10;

bool HasWrongSign(const Rational &) { return false; }
bool HasWrongSign(double probability) { return probability < WrongSign; }

// A basis's values (strategies and slacks) are at most 0 when it is
// feasible. One whose greatest value exceeds this share of the players'
// sums of strategy values is not an equilibrium to the six digits a line
// is printed with; a pivot that the tolerances let through on a game with
// nearly tied payoffs leaves less than that.
constexpr double Infeasible = 1e-6;

// The levels of the search nearest the root that keep a copy of the tableau
// pair.
constexpr int CopiedLevels = 32;

bool HasWrongSign(const Rational &, const Rational &, const Rational &) { return false; }
bool HasWrongSign(double greatest, double sum1, double sum2) {
  return greatest > Infeasible * std::max(std::fabs(sum1), std::fabs(sum2));
}

struct LabelsHash {
  std::size_t operator()(const std::vector<int> &labels) const {
    std::size_t hash = labels.size();
    for (int label : labels) {
      hash ^= static_cast<std::size_t>(label) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    }
    return hash;
  }
};

} // namespace

// One run of the search: the bases met, by their strategy labels, whether
// each is recorded, and along which labels a path is known to lead from it
// to a recorded basis.
template <class T> class nfgLcp<T>::Search {
public:
  Search(const nfgLcp<T> &p_solver, const StrategySupport &p_support, const Visitor &p_visit)
      : m_solver(p_solver), m_support(p_support), m_visit(p_visit),
        m_s1(p_support.NumStrategies(1)), m_s2(p_support.NumStrategies(2)) {}

  void Run() {
    const LHMatrices<T> A = Make_A(m_support, T(0));
    const Vector<T> b1 = Make_b1(m_support, T(0));
    const Vector<T> b2 = Make_b2(m_support, T(0));
    LHTableau<T> B(A.A1, A.A2, b1, b2);
    if constexpr (std::is_same_v<T, double>) {
      m_scout.emplace(A.A1, A.A2);
      m_scoutStart.emplace(*m_scout);
    }
    if (m_solver.m_stopAfter == 1) {
      B.LemkePath(1);
      Record(Find(B));
      return;
    }
    const int maxDepth = m_solver.m_maxDepth;
    if (maxDepth < 0) {
      return;
    }
    Basis &artificial = Find(B);
    if (Record(artificial)) {
      Explore(artificial, B, 0, 0);
    }
  }

private:
  struct Basis {
    bool recorded = false;
    // reached[i]: the path along label i leads to a recorded basis.
    std::vector<char> reached;
  };

  const nfgLcp<T> &m_solver;
  const StrategySupport &m_support;
  const Visitor &m_visit;
  int m_s1, m_s2;
  std::unordered_map<std::vector<int>, Basis, LabelsHash> m_bases;
  int m_recorded = 0;
  DistinctProfiles<T> m_distinct;
  std::vector<int> m_labels;
  std::vector<T> m_values;
  T m_greatest = T(0);
  // Over double: the scout that follows each path first, its start at the
  // basis a level explores from (set again when a deeper level has used
  // it), and the labels of a path's end.
  std::optional<LHScout> m_scout, m_scoutStart;
  std::vector<int> m_scoutLabels;

  // Whether the scout finds that the path along label i from start ends at
  // a recorded basis, which it then marks as reached along i: what
  // following the path in the pair would do.
  bool ScoutReachesRecorded(const LHScout &start, int i) {
    *m_scout = start;
    if (!m_scout->Follow(i, m_scoutLabels)) {
      return false;
    }
    const auto found = m_bases.find(m_scoutLabels);
    if (found == m_bases.end() || !found->second.recorded) {
      return false;
    }
    found->second.reached[static_cast<std::size_t>(i)] = 1;
    return true;
  }

  // The basis of the pair at a basis: its strategy labels and values are
  // left in m_labels and m_values.
  Basis &Find(LHTableau<T> &B) {
    B.BasicStrategies(m_labels, m_values);
    m_greatest = B.GreatestValue();
    Basis &basis = m_bases[m_labels];
    if (basis.reached.empty()) {
      basis.reached.assign(static_cast<std::size_t>(m_s1 + m_s2 + 1), 0);
    }
    return basis;
  }

  // Records the basis last found unless it is recorded already or the
  // limit is reached, and gives its profile.
  bool Record(Basis &basis) {
    const int stopAfter = m_solver.m_stopAfter;
    if (stopAfter > 0 && m_recorded > stopAfter) {
      return false;
    }
    if (basis.recorded) {
      return false;
    }
    basis.recorded = true;
    m_recorded++;
    Give();
    return true;
  }

  // From a recorded basis reached by the path along label j (0 for the
  // artificial solution), the paths along every other label.
  void Explore(Basis &from, LHTableau<T> &B, int j, int depth) {
    const int stopAfter = m_solver.m_stopAfter, maxDepth = m_solver.m_maxDepth;
    // Near the root, one copy for every path from here: assigning B to it
    // again keeps the storage of its factors, which a fresh copy would
    // allocate anew. Deeper, the paths are followed in B itself, set back
    // to the bases of `from` before each but the first, so that a deep
    // search holds two bases a level instead of a tableau pair.
    const bool inPlace = depth >= CopiedLevels;
    std::optional<LHTableau<T>> Bcopy;
    std::optional<std::pair<::Basis, ::Basis>> bases;
    // Whether a path has been followed from here, in place or as the
    // search without the scout would have: the next path in place starts
    // from the bases set again, factored afresh.
    bool moved = false;
    // Over double, whether the scout's start is set at `from` (false until
    // the first path and after each deeper level), and whether it could be.
    bool scoutSet = false, scoutReady = false;
    for (int i = B.MinCol(); i <= B.MaxCol(); i++) {
      if (stopAfter != 0 && m_recorded - 1 >= stopAfter) {
        return;
      }
      if (i == j || from.reached[static_cast<std::size_t>(i)]) {
        continue;
      }
      if (!bases) {
        bases.emplace(B.Bases());
      }
      if constexpr (std::is_same_v<T, double>) {
        if (!scoutSet) {
          scoutReady = m_scoutStart->SetBases(*bases);
          scoutSet = true;
        }
        // A path whose end is recorded gives nothing: only its mark.
        if (scoutReady && ScoutReachesRecorded(*m_scoutStart, i)) {
          moved = true;
          continue;
        }
      }
      LHTableau<T> *path = &B;
      if (inPlace) {
        if (moved) {
          B.SetBases(*bases);
        }
        moved = true;
      } else if (Bcopy) {
        *Bcopy = B;
        path = &*Bcopy;
      } else {
        path = &Bcopy.emplace(B);
      }
      try {
        path->LemkePath(i);
      } catch (const typename LHTableau<T>::PathCycles &) {
        // Rounding has led the path astray: it has no end to go on from.
        continue;
      } catch (const typename LTableau<T>::BadExitIndex &) {
        // The same where rounding leaves no row or rows the exit rule
        // cannot tell apart; an exact path never meets either.
        if (!std::is_same_v<T, double>) {
          throw;
        }
        continue;
      }
      Basis &end = Find(*path);
      // The way back along i leads to `from`, recorded.
      end.reached[static_cast<std::size_t>(i)] = 1;
      if (maxDepth != 0 && depth + 1 > maxDepth) {
        continue;
      }
      if (Record(end)) {
        Explore(end, *path, i, depth + 1);
        scoutSet = false;
      }
    }
  }

  // The profile of the basis whose strategy labels and values are in
  // m_labels and m_values: each player's values over their sum. None for a
  // basis without weight for a player (the artificial solution).
  void Give() {
    T sum1(0), sum2(0);
    for (std::size_t k = 0; k < m_labels.size(); k++) {
      (m_labels[k] <= m_s1 ? sum1 : sum2) += m_values[k];
    }
    if (sum1 == T(0) || sum2 == T(0)) {
      return;
    }
    if (HasWrongSign(m_greatest, sum1, sum2)) {
      return;
    }
    MixedStrategyProfile<T> profile(m_support);
    for (int pl = 1; pl <= 2; pl++) {
      for (int st = 1; st <= m_support.NumStrategies(pl); st++) {
        profile[m_support.GetStrategy(pl, st)] = T(0);
      }
    }
    for (std::size_t k = 0; k < m_labels.size(); k++) {
      const int label = m_labels[k];
      const T value = m_values[k] / (label <= m_s1 ? sum1 : sum2);
      if (HasWrongSign(value)) {
        return;
      }
      profile[label <= m_s1 ? m_support.GetStrategy(1, label)
                            : m_support.GetStrategy(2, label - m_s1)] = value;
    }
    if (m_distinct.IsNew(profile)) {
      m_visit(profile);
    }
  }
};

template <class T> void nfgLcp<T>::Solve(const StrategySupport &p_support, const Visitor &p_visit) {
  if (p_support.GetGame()->NumPlayers() != 2) {
    return;
  }
  Search(*this, p_support, p_visit).Run();
}

template <class T> void nfgLcp<T>::Solve(const StrategySupport &p_support, std::ostream &p_out) {
  Solve(p_support, [&](const MixedStrategyProfile<T> &profile) {
    Cli::WriteResultLine(p_out, "NE", profile);
    if (m_settings.printDetail) {
      PrintProfileDetail(p_out, profile, m_settings.numDecimals);
    }
  });
}

template <class T>
List<MixedStrategyProfile<T>> nfgLcp<T>::Equilibria(const StrategySupport &p_support) {
  List<MixedStrategyProfile<T>> profiles;
  Solve(p_support, [&](const MixedStrategyProfile<T> &profile) { profiles.Append(profile); });
  return profiles;
}

template <class T>
void SolveStrategic(const Game &p_game, const LcpSettings &p_settings, std::ostream &p_out) {
  nfgLcp<T> algorithm(p_settings);
  algorithm.Solve(StrategySupport(p_game), p_out);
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
template void SolveStrategic<double>(const Game &, const LcpSettings &, std::ostream &);
template void SolveStrategic<Rational>(const Game &, const LcpSettings &, std::ostream &);
template void PrintProfileDetail(std::ostream &, const MixedStrategyProfile<double> &, int);
template void PrintProfileDetail(std::ostream &, const MixedStrategyProfile<Rational> &, int);
