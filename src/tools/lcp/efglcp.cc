#include "tools/lcp/efglcp.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

#include "tools/common/cores.h"
#include "tools/common/frame.h"
#include "tools/common/payoffscale.h"

using namespace Zelvon;

template <class T> void SolveEfgLcp<T>::NumberSequences(const BehavSupport &support) {
  m_form = std::make_unique<SequenceForm>(support);
  m_list = List<BFS<T>>();
  m_distinct = DistinctProfiles<T>();
  ns1 = m_form->NumSequences(1);
  ns2 = m_form->NumSequences(2);
  ni1 = m_form->NumConstraints(1);
  ni2 = m_form->NumConstraints(2);
  const int N = ns1 + ns2 + ni1 + ni2;
  RequireSystemSize(N, N + 1);
}

template <class T>
typename SolveEfgLcp<T>::ExactSystem SolveEfgLcp<T>::BuildExactSystem(int p_shift) const {
  const int N = ns1 + ns2 + ni1 + ni2;
  Rational top = m_form->Support().GetGame()->GetMaxPayoff(0);
  const Rational path = m_form->PlaySumRange().highest;
  if (path > top) {
    top = path;
  }
  const Rational maxpay = top + Rational(1);
  Rational scale(1);
  for (int k = 0; k < p_shift; k++) {
    scale /= Rational(2);
  }
  const auto Scaled = [&](Rational v) { return p_shift == 0 ? v : v * scale; };

  SparseMatrix<Rational> exact(1, N, 0, N);
  const int c1 = ns1 + ns2 + 1, c2 = ns1 + ns2 + ni1 + 1;
  m_form->Walk<Rational>(
      [&](const Rational &prob, int s1, int s2, const Rational &pay1, const Rational &pay2) {
        // One shift per play, on the payoffs summed along it: the shift is
        // then the same constant for every pair of realization plans.
        exact.Add(s1, ns1 + s2, Scaled(prob * (pay1 - maxpay)));
        exact.Add(ns1 + s2, s1, Scaled(prob * (pay2 - maxpay)));
      },
      [&](int pl, int k, int sequence, int coefficient) {
        const int r = (pl == 1 ? c1 : c2) + k;
        const int column = (pl == 1 ? 0 : ns1) + sequence;
        exact.Set(r, column, Rational(-coefficient));
        exact.Set(column, r, Rational(coefficient));
      });
  for (int i = 1; i <= N; i++) {
    exact.Set(i, 0, Rational(-1));
  }
  Vector<Rational> b(1, N);
  b = Rational(0);
  b[c1] = Rational(-1);
  b[c2] = Rational(-1);
  return ExactSystem{std::move(exact), std::move(b)};
}

template <class T> typename SolveEfgLcp<T>::System SolveEfgLcp<T>::BuildSystem(int p_shift) const {
  const ExactSystem exact = BuildExactSystem(p_shift);
  const int N = exact.b.Last();
  System system{SparseMatrix<T>(1, N, 0, N), Vector<T>(1, N)};
  for (int j = 0; j <= N; j++) {
    for (const SparseEntry<Rational> &e : exact.A.Column(j)) {
      system.A.Set(exact.A.MinRow() + e.index, j, ConvertTo<T>(e.value));
    }
  }
  for (int i = 1; i <= N; i++) {
    system.b[i] = ConvertTo<T>(exact.b[i]);
  }
  return system;
}

namespace {

// The covering column perturbed in one row (to -1/1000) for the time of
// one path, every entry -1 again afterwards, also when the path throws.
template <class T> class PerturbedCovering {
public:
  PerturbedCovering(SparseMatrix<T> &p_A, int p_row) : m_A(p_A), m_row(p_row) {
    m_A.Set(m_row, 0, ConvertTo<T>(Rational(-1, 1000)));
  }
  ~PerturbedCovering() { m_A.Set(m_row, 0, T(-1)); }
  PerturbedCovering(const PerturbedCovering &) = delete;
  PerturbedCovering &operator=(const PerturbedCovering &) = delete;

private:
  SparseMatrix<T> &m_A;
  int m_row;
};

// The rows of one level of the search, each followed from a copy of the
// level's tableau with its covering entry perturbed, and handed out in row
// order. A path depends on nothing but the level's tableau, the data and
// its row, so paths may be followed side by side: on large systems workers
// follow the rows ahead of the one asked for, each on its own copy of the
// data (which it perturbs and restores), and the caller takes the outcomes
// in order, following a row itself when no worker has taken it yet. So the
// outcomes, and every line, are those of one path after another; only the
// rows after the one the search goes on from are followed in vain. In exact
// arithmetic the workers start only once the first row is taken: workers
// beside a path slow it, and the first row's path, the one whose line comes
// first, runs alone.
template <class T> class LevelRows {
public:
  using Tab = LTableau<T, SparseTableau<T>>;
  // A path's end: the tableau at a complementary basis, none for a ray, or
  // the exception that ended it.
  struct Outcome {
    std::unique_ptr<Tab> tableau;
    std::exception_ptr error;
  };

  LevelRows(const Tab &p_level, SparseMatrix<T> &p_data, int p_covered, int p_depth,
            std::vector<int> p_rows)
      : m_level(p_level), m_data(p_data), m_covered(p_covered), m_depth(p_depth),
        m_rows(std::move(p_rows)), m_outcomes(m_rows.size()), m_done(m_rows.size(), 0) {
    if (std::is_same_v<T, double>) {
      StartWorkers();
    }
  }
  ~LevelRows() { Stop(); }
  LevelRows(const LevelRows &) = delete;
  LevelRows &operator=(const LevelRows &) = delete;

  size_t Size() const { return m_rows.size(); }
  int Row(size_t k) const { return m_rows[k]; }
  // The outcome of row k, once every row before it was taken.
  Outcome Take(size_t k) {
    if (k > 0 && !m_started) {
      StartWorkers();
    }
    size_t unclaimed = k;
    if (m_next.compare_exchange_strong(unclaimed, k + 1)) {
      return Follow(m_data, m_rows[k]);
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_ready.wait(lock, [&]() { return m_done[k] != 0; });
    return std::move(m_outcomes[k]);
  }
  // Ends the workers once their current paths end.
  void Stop() {
    m_stop = true;
    for (std::thread &worker : m_workers) {
      worker.join();
    }
    m_workers.clear();
  }

private:
  const Tab &m_level;
  SparseMatrix<T> &m_data;
  int m_covered, m_depth;
  std::vector<int> m_rows;
  std::vector<Outcome> m_outcomes;
  std::vector<char> m_done;
  std::vector<SparseMatrix<T>> m_copies;
  std::vector<std::thread> m_workers;
  std::atomic<size_t> m_next{0};
  std::atomic<bool> m_stop{false};
  bool m_started = false;
  std::mutex m_mutex;
  std::condition_variable m_ready;

  // Workers pay on systems whose paths take long; small ones run alone.
  // One per usable processor beside the caller, at most 31: each holds a
  // copy of the data and a tableau.
  int Workers() const {
    if (m_level.MaxRow() - m_level.MinRow() + 1 < 256 || m_rows.size() < 2) {
      return 0;
    }
    return std::min(Cli::UsableCores() - 1, 31);
  }
  // Each worker gets its own copy of the data before any of them starts.
  void StartWorkers() {
    m_started = true;
    const int workers = Workers();
    m_copies.reserve(static_cast<size_t>(workers));
    for (int w = 0; w < workers; w++) {
      m_copies.emplace_back(m_data);
    }
    m_workers.reserve(static_cast<size_t>(workers));
    try {
      for (int w = 0; w < workers; w++) {
        m_workers.emplace_back([this, w]() { Work(m_copies[static_cast<size_t>(w)]); });
      }
    } catch (const std::system_error &) {
      // Fewer workers, or none: the caller follows the rest.
    }
  }
  void Work(SparseMatrix<T> &data) {
    while (!m_stop) {
      const size_t k = m_next.fetch_add(1);
      if (k >= m_rows.size()) {
        return;
      }
      Outcome outcome = Follow(data, m_rows[k]);
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_outcomes[k] = std::move(outcome);
      m_done[k] = 1;
      m_ready.notify_all();
    }
  }
  Outcome Follow(SparseMatrix<T> &data, int row) const {
    Outcome outcome;
    try {
      auto C = std::make_unique<Tab>(m_level);
      C->SetData(data);
      const PerturbedCovering<T> perturbed(data, row);
      C->Refactor();
      int missing;
      if (m_depth == 0) {
        C->Pivot(m_covered, 0);
        missing = -m_covered;
      } else {
        missing = C->SF_PivotIn(0);
      }
      if (C->SF_LCPPath(-missing) == 1) {
        outcome.tableau = std::move(C);
      }
    } catch (const typename Tab::BadExitIndex &) {
      // Rounding leaves rows the exit rule cannot tell apart, which an exact
      // path never meets: the path is left, as the table search leaves it.
      if (!std::is_same_v<T, double>) {
        outcome.error = std::current_exception();
      }
    } catch (...) {
      outcome.error = std::current_exception();
    }
    return outcome;
  }
};

// Whether the support keeps every action and chance gives every action a
// positive probability, so that every node can be reached.
bool FullSupportAndChance(const BehavSupport &support) {
  const Game game = support.GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      if (support.NumActions(pl, iset) != player->GetInfoset(iset)->NumActions()) {
        return false;
      }
    }
  }
  const GamePlayer chance = game->GetChance();
  for (int iset = 1; iset <= chance->NumInfosets(); iset++) {
    const GameInfoset infoset = chance->GetInfoset(iset);
    for (int act = 1; act <= infoset->NumActions(); act++) {
      if (!(infoset->GetActionProb<Rational>(act) > Rational(0))) {
        return false;
      }
    }
  }
  return true;
}

// For each action of the set, the chance probability times the player's
// payoff summed along the play, added up over the plays through it, from the
// form's walk (the only set of the game, so action j is sequence Offset + j);
// false when a play meets the set twice, which shows as a member whose
// parent sequence is not the empty one.
bool ActionValues(const SequenceForm &form, const GameInfoset &infoset,
                  std::vector<Rational> &values) {
  const int pl = infoset->GetPlayer()->GetNumber();
  const int offset = form.Offset(pl, infoset->GetNumber());
  values.assign(static_cast<size_t>(infoset->NumActions()), Rational(0));
  bool twice = false;
  form.Walk<Rational>(
      [&](const Rational &prob, int s1, int s2, const Rational &pay1, const Rational &pay2) {
        const int sequence = (pl == 1) ? s1 : s2;
        if (sequence > 1) {
          values[static_cast<size_t>(sequence - offset - 1)] += prob * ((pl == 1) ? pay1 : pay2);
        }
      },
      [&](int p, int, int sequence, int coefficient) {
        twice = twice || (p == pl && coefficient == -1 && sequence != 1);
      });
  return !twice;
}

// The search's one answer where it is known without the search: in a tree
// whose nodes can all be reached under a full support, when no player has a
// choice, or when one player has the only information set and one of its
// actions is strictly best for him. Every shifted payoff being negative,
// every realization weight and constraint value of the forced play, and of
// the best action, is then nonzero at the LCP's only solution, as is the
// slack of every worse action; so that solution has one complementary basis,
// and the search, which records bases, finds exactly it once. Over double
// the search's profile holds the floating-point quotients of its solves, so
// only the exact search takes the known answer.
template <class T> std::optional<MixedBehavProfile<T>> KnownAnswer(const SequenceForm &) {
  return std::nullopt;
}

template <>
std::optional<MixedBehavProfile<Rational>> KnownAnswer<Rational>(const SequenceForm &form) {
  const BehavSupport &support = form.Support();
  if (!FullSupportAndChance(support)) {
    return std::nullopt;
  }
  const Game game = support.GetGame();
  GameInfoset decision;
  int sets = 0;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      sets++;
      if (player->GetInfoset(iset)->NumActions() > 1) {
        decision = player->GetInfoset(iset);
      }
    }
  }
  std::vector<Rational> values;
  if (decision && (sets > 1 || !ActionValues(form, decision, values))) {
    return std::nullopt;
  }
  size_t best = 0;
  for (size_t a = 1; a < values.size(); a++) {
    if (values[a] > values[best]) {
      best = a;
    }
  }
  for (size_t a = 0; a < values.size(); a++) {
    if (a != best && !(values[a] < values[best])) {
      return std::nullopt;
    }
  }
  MixedBehavProfile<Rational> answer(support);
  answer = Rational(1);
  for (size_t a = 0; a < values.size(); a++) {
    answer(decision->GetAction(static_cast<int>(a) + 1)) = Rational(a == best ? 1 : 0);
  }
  return answer;
}

// Pivots the labels into the tableau's basis one by one, each in the row of
// a label outside them where its column's entry is largest;
// NumericalFailure where no such entry is nonzero.
template <class Tableau, class U>
void MoveToBasis(Tableau &tab, const std::vector<int> &labels, const U &zero) {
  const int rows = tab.MaxRow() - tab.MinRow() + 1;
  std::vector<char> wanted(static_cast<size_t>(rows + tab.MaxCol() + 1), 0);
  const auto Wanted = [&](int label) -> char & {
    return wanted[static_cast<size_t>(label + rows)];
  };
  for (int label : labels) {
    Wanted(label) = 1;
  }
  const auto Magnitude = [&](const U &v) { return v < zero ? U(-v) : v; };
  Vector<U> column(tab.MinRow(), tab.MaxRow());
  for (int label : labels) {
    if (tab.Member(label)) {
      continue;
    }
    tab.SolveColumn(label, column);
    int best = 0;
    for (int r = tab.MinRow(); r <= tab.MaxRow(); r++) {
      if (!Wanted(tab.Label(r)) && Magnitude(column[r]) > zero &&
          (best == 0 || Magnitude(column[r]) > Magnitude(column[best]))) {
        best = r;
      }
    }
    if (best == 0) {
      throw typename SparseTableau<U>::NumericalFailure();
    }
    tab.Pivot(best, label);
  }
}

template <class Tableau> std::vector<int> BasicLabels(const Tableau &tab) {
  std::vector<int> labels;
  for (int r = tab.MinRow(); r <= tab.MaxRow(); r++) {
    labels.push_back(tab.Label(r));
  }
  return labels;
}

// The value of a sequence of player pl in a basis: its label's basic value,
// zero for a label that is not basic.
template <class U, class Tableau>
auto SequenceValues(const Tableau &tab, const Vector<U> &values, int ns1, const U &zero) {
  return [&tab, &values, ns1, &zero](int pl, int sequence) -> const U & {
    const int row = tab.Find((pl == 1 ? 0 : ns1) + sequence);
    return row == 0 ? zero : values[row];
  };
}

// The behaviour profile of a complementary basis: sequence values above the
// tolerance over parent values above it, unreached undefined sets at the
// centroid.
template <class U, class Tableau>
MixedBehavProfile<U> ProfileOf(const SequenceForm &form, const Tableau &tab, int ns1,
                               const U &tolerance) {
  Vector<U> values(tab.MinRow(), tab.MaxRow());
  tab.BasisVector(values);
  const U zero(0);
  auto value = SequenceValues(tab, values, ns1, zero);
  MixedBehavProfile<U> profile = form.ToBehavior<U>(
      value, [&](int, const U &parent, const std::vector<U> &weights, std::vector<U> &probs) {
        for (size_t j = 0; j < weights.size(); j++) {
          probs[j] = (parent > tolerance && weights[j] > tolerance) ? U(weights[j] / parent) : U(0);
        }
      });
  UndefinedToCentroid(profile, U(0));
  return profile;
}

} // namespace

template <class T>
List<MixedBehavProfile<T>> SolveEfgLcp<T>::Solve(const BehavSupport &support, std::ostream *out) {
  m_out = out;
  m_found = List<MixedBehavProfile<T>>();
  NumberSequences(support);
  if (!m_alwaysSearch) {
    if (const auto known = KnownAnswer<T>(*m_form)) {
      Report(*known);
      return m_found;
    }
  }
  System system = BuildSystem(0);
  const int shift = PayoffShift(system);
  m_exact.reset();
  m_exactShift = (std::is_same_v<T, double> && shift == 0) ? 0 : -1;
  try {
    Search(system);
  } catch (const typename SparseTableau<T>::NumericalFailure &) {
    // Large payoffs against the constraints' unit entries: the search is
    // made again on the payoff blocks divided by a power of two; the lines
    // already written are not written again.
    if (shift == 0) {
      throw;
    }
    m_list = List<BFS<T>>();
    m_exactShift = std::is_same_v<T, double> ? shift : -1;
    System scaled = BuildSystem(shift);
    Search(scaled);
  }
  return m_found;
}

template <class T> void SolveEfgLcp<T>::Search(System &system) {
  SparseMatrix<T> &A = system.A;
  Tab tab(A, system.b);
  eps = tab.Epsilon(2);
  AllLemke(ns1 + ns2 + 1, tab, 0, A);
}

template <class T> int SolveEfgLcp<T>::PayoffShift(const System &system) const {
  if constexpr (!std::is_same_v<T, double>) {
    (void)system;
    return 0;
  } else {
    double largest = 0;
    for (int j = 1; j <= ns1 + ns2; j++) {
      for (const SparseEntry<double> &e : system.A.Column(j)) {
        if (system.A.MinRow() + e.index <= ns1 + ns2) {
          largest = std::max(largest, std::fabs(e.value));
        }
      }
    }
    return Cli::LargePayoffShift(largest);
  }
}

template <class T> void SolveEfgLcp<T>::AllLemke(int j, Tab &B, int depth, SparseMatrix<T> &A) {
  if (m_maxDepth != 0 && depth > m_maxDepth) {
    return;
  }
  std::vector<int> rows;
  for (int i = B.MinRow(); i <= B.MaxRow(); i++) {
    if (i != j) {
      rows.push_back(i);
    }
  }
  LevelRows<T> level(B, A, j, depth, std::move(rows));
  for (size_t k = 0; k < level.Size(); k++) {
    typename LevelRows<T>::Outcome outcome = level.Take(k);
    if (!outcome.error && outcome.tableau && !SolvesSystem(*outcome.tableau)) {
      outcome.error = std::make_exception_ptr(InexactBasis());
    }
    std::optional<MixedBehavProfile<T>> exactLine;
    if (outcome.error) {
      if (m_exactShift < 0) {
        std::rethrow_exception(outcome.error);
      }
      outcome.tableau = FollowExactly(B, j, level.Row(k), depth, outcome.error, exactLine);
    }
    if (!outcome.tableau) {
      continue;
    }
    if (!AddBFS(*outcome.tableau)) {
      continue;
    }
    Tab &C = *outcome.tableau;
    Report(exactLine ? *exactLine : GetProfile(C));
    level.Stop();
    C.SetData(A);
    C.Refactor();
    AllLemke(level.Row(k), C, depth + 1, A);
    return;
  }
}

template <class T>
std::unique_ptr<typename SolveEfgLcp<T>::Tab>
SolveEfgLcp<T>::FollowExactly(const Tab &B, int j, int row, int depth,
                              const std::exception_ptr &failure,
                              std::optional<MixedBehavProfile<T>> &line) {
  if constexpr (!std::is_same_v<T, double>) {
    (void)B, (void)j, (void)row, (void)depth, (void)line;
    std::rethrow_exception(failure);
  } else {
    using ExactTab = LTableau<Rational, SparseTableau<Rational>>;
    std::vector<int> labels;
    std::optional<MixedBehavProfile<Rational>> exactProfile;
    auto C = std::make_unique<Tab>(B);
    try {
      if (!m_exact) {
        m_exact = std::make_unique<ExactSystem>(BuildExactSystem(m_exactShift));
      }
      {
        const PerturbedCovering<Rational> perturbed(m_exact->A, row);
        ExactTab E(m_exact->A, m_exact->b);
        MoveToBasis(E, BasicLabels(B), Rational(0));
        int missing;
        if (depth == 0) {
          E.Pivot(j, 0);
          missing = -j;
        } else {
          missing = E.SF_PivotIn(0);
        }
        if (E.SF_LCPPath(-missing) != 1) {
          return nullptr;
        }
        labels = BasicLabels(E);
        exactProfile = ProfileOf(*m_form, E, ns1, Rational(0));
      }
      C->SetRefactor(0);
      MoveToBasis(*C, labels, 0.0);
      C->SetRefactor(-1);
      C->Refactor();
    } catch (const Exception &) {
      std::rethrow_exception(failure);
    }
    if (!SolvesSystem(*C)) {
      std::rethrow_exception(failure);
    }
    line.emplace(m_form->Support());
    for (int i = 1; i <= line->Length(); i++) {
      (*line)[i] = ConvertTo<double>((*exactProfile)[i]);
    }
    return C;
  }
}

template <class T> void SolveEfgLcp<T>::Report(const MixedBehavProfile<T> &profile) {
  if (!m_distinct.IsNew(profile)) {
    return;
  }
  if (m_out) {
    Cli::WriteResultLine(*m_out, "NE", profile);
    if (m_settings.printDetail) {
      PrintProfileDetail(*m_out, profile, m_settings.numDecimals);
    }
  }
  m_found.Append(profile);
}

template <class T> bool SolveEfgLcp<T>::AddBFS(const Tab &tableau) {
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

template <class T> bool SolveEfgLcp<T>::SolvesSystem(const Tab &tableau) const {
  if constexpr (!std::is_same_v<T, double>) {
    (void)tableau;
    return true;
  } else {
    // Sequence values lie in [0, 1]; the slacks of the sequences' rows, a
    // player's loss against the best response, are of the payoffs' size.
    // Those are what the line's being an equilibrium rests on.
    constexpr double tolerance = 1e-6;
    Vector<double> values(tableau.MinRow(), tableau.MaxRow());
    tableau.BasisVector(values);
    double largest = 1.0;
    for (int i = values.First(); i <= values.Last(); i++) {
      largest = std::max(largest, std::fabs(values[i]));
    }
    for (int i = values.First(); i <= values.Last(); i++) {
      const int label = tableau.Label(i);
      const bool sequenceOrSlack = label != 0 && std::abs(label) <= ns1 + ns2;
      if (!(values[i] >= -tolerance * largest) && sequenceOrSlack) {
        return false;
      }
    }
    const double zero = 0.0;
    auto value = SequenceValues(tableau, values, ns1, zero);
    bool plans = true;
    m_form->ToBehavior<double>(
        value,
        [&](int, const double &parent, const std::vector<double> &weights, std::vector<double> &) {
          double sum = 0.0;
          for (double w : weights) {
            sum += w;
          }
          plans = plans && std::fabs(sum - parent) <= tolerance;
        });
    return plans;
  }
}

template <class T> MixedBehavProfile<T> SolveEfgLcp<T>::GetProfile(const Tab &tab) const {
  return ProfileOf(*m_form, tab, ns1, eps);
}

template <class T>
List<MixedBehavProfile<T>> SolveExtensive(const BehavSupport &support, const LcpSettings &settings,
                                          std::ostream &out) {
  SolveEfgLcp<T> algorithm(settings);
  return algorithm.Solve(support, &out);
}

template <class T> List<MixedBehavProfile<T>> SolveExtensiveSilent(const BehavSupport &support) {
  SolveEfgLcp<T> algorithm;
  return algorithm.Solve(support);
}

template <class T>
void PrintProfileDetail(std::ostream &out, const MixedBehavProfile<T> &profile, int decimals) {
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
        out << PadLeft(DetailText(profile.GetActionProb(action), decimals), 11) << "   ";
        out << PadLeft(DetailText(profile.GetActionValue(action), decimals), 11) << "   ";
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
        out << PadLeft(DetailText(profile.GetBeliefProb(node), decimals), 11) << "   ";
        out << PadLeft(DetailText(profile.GetRealizProb(node), decimals), 11) << "    ";
        out << "\n";
      }
    }
    out << "\n";
  }
}

#define ZELVON_EFGLCP_INSTANCES(T)                                                                 \
  template class SolveEfgLcp<T>;                                                                   \
  template List<MixedBehavProfile<T>> SolveExtensive<T>(const BehavSupport &, const LcpSettings &, \
                                                        std::ostream &);                           \
  template List<MixedBehavProfile<T>> SolveExtensiveSilent<T>(const BehavSupport &);               \
  template void PrintProfileDetail<T>(std::ostream &, const MixedBehavProfile<T> &, int);
ZELVON_EFGLCP_INSTANCES(double)
ZELVON_EFGLCP_INSTANCES(Rational)
#undef ZELVON_EFGLCP_INSTANCES
