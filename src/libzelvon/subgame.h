// Solving a tree game subgame by subgame with a solver for single games that
// the caller hands in.
//
// The deepest subgames are solved first; each answer replaces its subgame in
// the enclosing one by a terminal node whose outcome holds the answer's
// payoffs, and the solver is called once for every combination of the
// answers found below. The result holds one profile over the caller's
// support for each combination of answers that composes an answer of the
// whole tree; with an equilibrium solver, the subgame-perfect equilibria
// these answers make up. A subgame without an answer leaves the result empty.
//
// Cost: the subgame roots are found in one pass; every solver call gets a
// fresh copy of its reduced subgame, the game its tree text would read back
// as, so the work beyond the solver's grows with the size of the subgames
// less the subgames below them. Answers share the answers below them, so a
// chain of subgames needs memory linear in the tree. The result itself holds
// one profile of the whole tree per answer (the answers of a tree can be many
// more than its subgames); the form with a visitor holds one at a time. The caller's game,
// support and labels are never changed, and nothing is written to any
// stream. In double arithmetic a subgame's value enters the enclosing
// subgame through its text, six significant digits; in Rational exactly.
//
// The solver receives the support of the reduced subgame (its full support,
// less the actions that the caller's support lacks) and must return profiles
// over exactly that support.

#ifndef ZELVON_LIBZELVON_SUBGAME_H
#define ZELVON_LIBZELVON_SUBGAME_H

#include <functional>
#include <string>

#include "libzelvon/behav.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/list.h"
#include "libzelvon/rational.h"

namespace Zelvon {

typedef List<MixedBehavProfile<double>> (*DoubleSolver)(const BehavSupport &);
typedef List<MixedBehavProfile<Rational>> (*RationalSolver)(const BehavSupport &);

// A subgame value that is not a finite number cannot become a payoff.
class NonFiniteValueException : public Exception {
public:
  std::string GetDescription() const override { return "Subgame value is not a finite number"; }
};

// The profiles over p_support composed of the solver's answers, subgame by
// subgame. UndefinedException for a game without a tree; exceptions of the
// solver and of the game model pass through.
template <class T, class Solver>
List<MixedBehavProfile<T>> SolveBySubgames(const BehavSupport &p_support, Solver p_solver);

// Receives each profile of a decomposition; see below.
template <class T> using SubgameVisitor = std::function<void(const MixedBehavProfile<T> &)>;

// The same profiles, in the same order, handed one at a time to p_visit once
// the whole tree is solved, instead of being kept: the profile handed over is
// one object over p_support whose entries are rewritten before each call.
// Returns the number of profiles.
template <class T, class Solver>
int SolveBySubgames(const BehavSupport &p_support, Solver p_solver,
                    const SubgameVisitor<T> &p_visit);

// The payoff text of a subgame value: exact for Rational; for double six
// significant digits with an exponent written without "+" (1e06), so that the
// number parser reads it back. NonFiniteValueException for infinity and NaN.
std::string SubgameValueText(const Rational &p_value);
std::string SubgameValueText(double p_value);

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_SUBGAME_H
