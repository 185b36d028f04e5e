#include "tools/lp/nfglp.h"

#include <iostream>
#include <type_traits>

#include "libzelvon/matrix.h"
#include "libzelvon/mixed.h"
#include "libzelvon/recarray.h"
#include "libzelvon/vector.h"
#include "tools/common/frame.h"

using namespace Zelvon;

template <class T> bool SolveStrategic(const Game &p_game, const LpSettings &p_settings) {
  const StrategySupport support(p_game);
  const int m = support.NumStrategies(1);
  const int k = support.NumStrategies(2);

  // Player 1's payoffs, and the smallest payoff of either player.
  RectArray<Rational> u1(1, k, 1, m);
  Rational lowest(0);
  PureStrategyProfile profile(support.GetGame());
  for (int i = 1; i <= k; i++) {
    profile.SetStrategy(support.GetStrategy(2, i));
    for (int j = 1; j <= m; j++) {
      profile.SetStrategy(support.GetStrategy(1, j));
      u1(i, j) = profile.GetPayoff<Rational>(1);
      const Rational u2 = profile.GetPayoff<Rational>(2);
      const Rational low = u1(i, j) < u2 ? u1(i, j) : u2;
      if ((i == 1 && j == 1) || low < lowest) {
        lowest = low;
      }
    }
  }
  const Rational minpay = lowest - Rational(1);

  Matrix<T> A(1, k + 1, 1, m + 1);
  Vector<T> b(1, k + 1), c(1, m + 1);
  for (int i = 1; i <= k; i++) {
    for (int j = 1; j <= m; j++) {
      A(i, j) = ConvertTo<T>(minpay - u1(i, j));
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
  if (!SolveLP(A, b, c, 1, primal, dual)) {
    return false;
  }
  PrintSolution(support, primal, dual, p_settings);
  return true;
}

template <class T>
void PrintSolution(const StrategySupport &p_support, const Array<T> &p_primal,
                   const Array<T> &p_dual, const LpSettings &p_settings) {
  MixedStrategyProfile<T> profile(p_support);
  for (int j = 1; j <= p_support.NumStrategies(1); j++) {
    profile[p_support.GetStrategy(1, j)] = p_primal[j];
  }
  for (int i = 1; i <= p_support.NumStrategies(2); i++) {
    profile[p_support.GetStrategy(2, i)] = p_dual[i];
  }
  // "," before every value: a profile without values is the line "NE".
  if constexpr (std::is_same_v<T, double>) {
    Cli::WriteResultLine(std::cout, "NE", profile, p_settings.numDecimals, ",");
  } else {
    Cli::WriteResultLine(std::cout, "NE", profile, ",");
  }
}

template bool SolveStrategic<double>(const Game &, const LpSettings &);
template bool SolveStrategic<Rational>(const Game &, const LpSettings &);
template void PrintSolution(const StrategySupport &, const Array<double> &, const Array<double> &,
                            const LpSettings &);
template void PrintSolution(const StrategySupport &, const Array<Rational> &,
                            const Array<Rational> &, const LpSettings &);
