#include "tools/lp/nfglp.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "libzelvon/matrix.h"
#include "libzelvon/mixed.h"
#include "libzelvon/vector.h"
#include "tools/common/frame.h"

using namespace Zelvon;

namespace {

// Player 1's and player 2's payoffs at every contingency of the support,
// read in place from a table's outcomes and computed for a tree.
class PayoffReader {
public:
  explicit PayoffReader(const StrategySupport &p_support)
      : m_profile(p_support.GetGame()), m_table(!p_support.GetGame()->IsTree()) {}
  void SetStrategy(const GameStrategy &p_strategy) { m_profile.SetStrategy(p_strategy); }
  // Whether the references Payoff returns stay valid as long as the game
  // is unchanged (a table's outcomes), not only until the next call.
  bool InPlace() const { return m_table; }
  // Valid until the next call.
  const Rational &Payoff(int pl) {
    if (m_table) {
      const GameOutcome outcome = m_profile.GetOutcome();
      return outcome ? static_cast<const Rational &>(outcome->GetPayoff(pl)) : m_zero;
    }
    m_computed[pl - 1] = m_profile.GetPayoff<Rational>(pl);
    return m_computed[pl - 1];
  }

private:
  PureStrategyProfile m_profile;
  bool m_table;
  Rational m_zero, m_computed[2];
};

// shift - u as a T. Whole numbers that fit a long differ exactly in a long,
// which converts to the same double as the exact difference.
template <class T> T Shifted(const Rational &p_shift, const Rational &p_u);
template <> Rational Shifted<Rational>(const Rational &p_shift, const Rational &p_u) {
  return p_shift - p_u;
}
template <> double Shifted<double>(const Rational &p_shift, const Rational &p_u) {
  if (p_shift.denominator() == 1L && p_u.denominator() == 1L &&
      p_shift.numerator().fits_in_long() && p_u.numerator().fits_in_long()) {
    return static_cast<double>(p_shift.numerator().as_long() - p_u.numerator().as_long());
  }
  return ConvertTo<double>(p_shift - p_u);
}

// The payoff as a long when it is a whole number that fits one.
bool WholeValue(const Rational &p_u, long &p_value) {
  const Integer &den = p_u.denominator();
  if (!den.fits_in_long() || den.as_long() != 1 || !p_u.numerator().fits_in_long()) {
    return false;
  }
  p_value = p_u.numerator().as_long();
  return true;
}

// Whether p[1..n] is a probability distribution beyond the simplex's
// rounding: no entry below -kRounding, the sum within kRounding of 1.
constexpr double kRounding = 1e-10;

bool IsDistribution(const Array<double> &p, int n) {
  double sum = 0;
  for (int i = 1; i <= n; i++) {
    if (!(p[i] >= -kRounding)) {
      return false;
    }
    sum += p[i];
  }
  return std::fabs(sum - 1) <= kRounding;
}

} // namespace

template <class T>
void SolveStrategic(const Game &p_game, const LpSettings &p_settings, std::ostream &p_out) {
  const StrategySupport support(p_game);
  const int m = support.NumStrategies(1);
  const int k = support.NumStrategies(2);

  // The smallest payoff of either player; a table's payoffs of player 1 are
  // kept by address for the second pass, and as longs while every payoff
  // so far is a whole number that fits one (compared and shifted as such,
  // exactly: the differences stay far within a long's range).
  Rational lowest(0);
  PayoffReader payoffs(support);
  std::vector<const Rational *> kept;
  std::vector<long> wholes;
  bool whole = payoffs.InPlace();
  long lowestWhole = 0;
  if (payoffs.InPlace()) {
    kept.reserve(static_cast<size_t>(k) * static_cast<size_t>(m));
    wholes.reserve(kept.capacity());
  }
  for (int i = 1; i <= k; i++) {
    payoffs.SetStrategy(support.GetStrategy(2, i));
    for (int j = 1; j <= m; j++) {
      payoffs.SetStrategy(support.GetStrategy(1, j));
      const Rational &u1 = payoffs.Payoff(1);
      if (payoffs.InPlace()) {
        kept.push_back(&u1);
      }
      const bool first = i == 1 && j == 1;
      long w1, w2;
      if (whole && WholeValue(u1, w1) && WholeValue(payoffs.Payoff(2), w2)) {
        wholes.push_back(w1);
        lowestWhole = std::min(first ? w1 : lowestWhole, std::min(w1, w2));
        continue;
      }
      if (whole) {
        // The payoffs before this one were whole.
        whole = false;
        lowest = Rational(lowestWhole);
      }
      if (first || u1 < lowest) {
        lowest = u1;
      }
      const Rational &u2 = payoffs.Payoff(2);
      if (u2 < lowest) {
        lowest = u2;
      }
    }
  }
  if (whole) {
    lowest = Rational(lowestWhole);
  }
  const Rational minpay = lowest - Rational(1);

  Matrix<T> A(1, k + 1, 1, m + 1);
  Vector<T> b(1, k + 1), c(1, m + 1);
  for (int i = 1; i <= k; i++) {
    if (!payoffs.InPlace()) {
      payoffs.SetStrategy(support.GetStrategy(2, i));
    }
    for (int j = 1; j <= m; j++) {
      const size_t cell =
          static_cast<size_t>(i - 1) * static_cast<size_t>(m) + static_cast<size_t>(j - 1);
      if (whole) {
        A(i, j) = T(lowestWhole - 1 - wholes[cell]);
      } else if (payoffs.InPlace()) {
        A(i, j) = Shifted<T>(minpay, *kept[cell]);
      } else {
        payoffs.SetStrategy(support.GetStrategy(1, j));
        A(i, j) = Shifted<T>(minpay, payoffs.Payoff(1));
      }
    }
    A(i, m + 1) = T(1);
  }
  for (int j = 1; j <= m; j++) {
    A(k + 1, j) = T(1);
  }
  A(k + 1, m + 1) = T(0);
  b = T(0);
  b[k + 1] = T(1);
  c = T(0);
  c[m + 1] = T(1);

  Array<T> primal(A.NumColumns()), dual(A.NumRows());
  const auto check = [&]() -> std::string {
    if constexpr (std::is_same_v<T, double>) {
      if (!IsDistribution(primal, m) || !IsDistribution(dual, k)) {
        return "The simplex method ended at a solution whose probabilities are not a mixed "
               "strategy";
      }
    }
    return "";
  };
  const std::string shortfall =
      SolveScaledIfNeeded<T>(A, b, c, 1, k, m, primal, dual, std::function<std::string()>(check));
  if (!shortfall.empty()) {
    throw SimplexStopped(shortfall);
  }
  PrintSolution(support, primal, dual, p_settings, p_out);
}

template <class T>
void PrintSolution(const StrategySupport &p_support, const Array<T> &p_primal,
                   const Array<T> &p_dual, const LpSettings &p_settings, std::ostream &p_out) {
  MixedStrategyProfile<T> profile(p_support);
  for (int j = 1; j <= p_support.NumStrategies(1); j++) {
    profile[p_support.GetStrategy(1, j)] = p_primal[j];
  }
  for (int i = 1; i <= p_support.NumStrategies(2); i++) {
    profile[p_support.GetStrategy(2, i)] = p_dual[i];
  }
  // "," before every value: a profile without values is the line "NE".
  if constexpr (std::is_same_v<T, double>) {
    Cli::WriteResultLine(p_out, "NE", profile, p_settings.numDecimals, ",");
  } else {
    Cli::WriteResultLine(p_out, "NE", profile, ",");
  }
}

template void SolveStrategic<double>(const Game &, const LpSettings &, std::ostream &);
template void SolveStrategic<Rational>(const Game &, const LpSettings &, std::ostream &);
template void PrintSolution(const StrategySupport &, const Array<double> &, const Array<double> &,
                            const LpSettings &, std::ostream &);
template void PrintSolution(const StrategySupport &, const Array<Rational> &,
                            const Array<Rational> &, const LpSettings &, std::ostream &);
