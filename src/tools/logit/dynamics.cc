// zelvon-dynamics: discrete-time logit best-response dynamics at one lambda
// on the table of a game, from random starts or from a start file, moving a
// thousandth of the way to the logit response each iteration until the
// profile is within a tolerance of its response.

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "libzelvon/mixed.h"
#include "libzelvon/stratspt.h"
#include "tools/common/frame.h"
#include "tools/common/random.h"
#include "tools/logit/readprofile.h"
#include "tools/logit/strategicform.h"

using Zelvon::MixedStrategyProfile;

namespace {

// The program's settings, set from the command line in main.
struct Settings {
  int g_numDecimals = 6; // decimals of the printed probabilities (-f)
  int stopAfter = 100;   // random starts (-n)
  double lambda = 0.0;   // (-l), required
  bool lambdaSpec = false;
  double tol = 1.0e-6;   // distance to the response that ends a run (-t)
  std::string startFile; // start points instead of random ones (-p)
};

constexpr double StepWeight = 0.001;
// Iterations of one run: dynamics that cycle (or a tolerance below what
// doubles resolve) must still end; such a run's last point is labelled "end".
constexpr long MaxIterations = 1000000;

Cli::ProgramText DynamicsText() {
  Cli::ProgramText text;
  text.optionString = "f:n:l:t:p:";
  return text;
}

void Randomize(MixedStrategyProfile<double> &p_profile) {
  for (int i = 1; i <= p_profile.Length(); i++) {
    p_profile[i] = 0.0;
  }
  const Zelvon::Game game = p_profile.GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const Zelvon::GamePlayer player = game->GetPlayer(pl);
    double sum = 0.0;
    for (int st = 1; st < player->NumStrategies(); st++) {
      const double u = double(Cli::Random()) / double(Cli::RandomMax);
      const double p = u * (1.0 - sum);
      p_profile[player->GetStrategy(st)] = p;
      sum += p;
    }
    p_profile[player->GetStrategy(player->NumStrategies())] = 1.0 - sum;
  }
}

// The logit response of every player; the largest exponent is subtracted
// first so that large lambda times payoff never overflows.
void LogitBR(const MixedStrategyProfile<double> &p_profile, double p_lambda,
             MixedStrategyProfile<double> &p_br) {
  const Zelvon::Game game = p_profile.GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const Zelvon::GamePlayer player = game->GetPlayer(pl);
    const int k = player->NumStrategies();
    Zelvon::Array<double> exponent(k);
    double largest = -INFINITY;
    for (int st = 1; st <= k; st++) {
      exponent[st] = p_lambda * p_profile.GetPayoffDeriv(pl, player->GetStrategy(st));
      largest = std::max(largest, exponent[st]);
    }
    if (!std::isfinite(largest)) {
      largest = 0.0;
    }
    double sum = 0.0;
    for (int st = 1; st <= k; st++) {
      exponent[st] = std::exp(exponent[st] - largest);
      sum += exponent[st];
    }
    for (int st = 1; st <= k; st++) {
      p_br[player->GetStrategy(st)] = exponent[st] / sum;
    }
  }
}

double Distance(const MixedStrategyProfile<double> &a, const MixedStrategyProfile<double> &b) {
  double dist = 0.0;
  for (int i = 1; i <= a.Length(); i++) {
    const double d = std::fabs(a[i] - b[i]);
    if (d > dist) {
      dist = d;
    }
  }
  return dist;
}

void PrintProfile(std::ostream &p_stream, const std::string &p_label,
                  const MixedStrategyProfile<double> &p_profile, const Settings &p_settings) {
  Cli::WriteResultLine(p_stream, p_label, p_profile, p_settings.g_numDecimals);
}

// One update towards the response; returns whether the profile came within
// tol of the response computed before the update.
bool Step(MixedStrategyProfile<double> &profile, MixedStrategyProfile<double> &br, double lambda,
          double tol) {
  LogitBR(profile, lambda, br);
  for (int i = 1; i <= profile.Length(); i++) {
    profile[i] = (1.0 - StepWeight) * profile[i] + StepWeight * br[i];
  }
  return Distance(profile, br) <= tol;
}

// Runs from p_settings.stopAfter random starts, each written as "start" and
// its last point as "QRE" (converged) or "end".
void RunFromRandomStarts(const Zelvon::StrategySupport &p_support, const Settings &p_settings,
                         std::ostream &p_out) {
  for (int i = 1; i <= p_settings.stopAfter; i++) {
    MixedStrategyProfile<double> profile(p_support);
    Randomize(profile);
    PrintProfile(p_out, "start", profile, p_settings);
    MixedStrategyProfile<double> br(p_support);
    bool converged = false;
    for (long iter = 0; iter < MaxIterations && !converged; iter++) {
      converged = Step(profile, br, p_settings.lambda, p_settings.tol);
    }
    PrintProfile(p_out, converged ? "QRE" : "end", profile, p_settings);
  }
}

// Runs from the start point p_point (lambda, then the probabilities; a zero
// probability starts at 0.0001) at its own lambda, every point written as
// "step" and the last as "QRE" or "end".
void RunFromPoint(const Zelvon::StrategySupport &p_support, const Zelvon::Array<double> &p_point,
                  const Settings &p_settings, std::ostream &p_out) {
  MixedStrategyProfile<double> profile(p_support);
  for (int i = 1; i <= profile.Length(); i++) {
    profile[i] = (p_point[i + 1] == 0.0) ? 0.0001 : p_point[i + 1];
  }
  const double lambda = p_point[1];
  MixedStrategyProfile<double> br(p_support);
  bool converged = false;
  for (long iter = 0; iter < MaxIterations && !converged; iter++) {
    PrintProfile(p_out, "step", profile, p_settings);
    converged = Step(profile, br, lambda, p_settings.tol);
  }
  PrintProfile(p_out, converged ? "QRE" : "end", profile, p_settings);
}

} // namespace

int main(int argc, char *argv[]) {
  Settings settings;
  Cli::Program program(DynamicsText(), argc, argv);
  const bool parsed = program.ParseOptions([&](int letter, const char *value) {
    switch (letter) {
    case 'f':
      settings.g_numDecimals = std::atoi(value);
      break;
    case 'n':
      settings.stopAfter = std::atoi(value);
      break;
    case 'l':
      settings.lambda = std::atof(value);
      settings.lambdaSpec = true;
      break;
    case 't':
      settings.tol = std::pow(10.0, -std::atoi(value));
      break;
    case 'p':
      settings.startFile = value;
      break;
    default:
      break;
    }
  });
  if (!parsed) {
    return 1;
  }
  if (!settings.lambdaSpec) {
    return program.Fail(": Required parameter -l missing.\n");
  }
  if (!std::isfinite(settings.lambda)) {
    return program.Fail(": Lambda (-l) must be a finite number.\n");
  }

  return program.RunGuarded<Zelvon::InvalidFileException>([&]() {
    Zelvon::Game game;
    try {
      game = Zelvon::ReadGame(std::cin);
    } catch (const Zelvon::InvalidFileException &) {
      return 1;
    }
    game = Logit::StrategicForm(game);
    game->BuildComputedValues();
    const Zelvon::StrategySupport support(game);

    const std::string &startFile = settings.startFile;
    if (startFile.empty()) {
      RunFromRandomStarts(support, settings, std::cout);
      return 0;
    }

    const int length = game->MixedProfileLength();
    Zelvon::Array<double> x(length + 1);
    if (!Logit::ReadProfileFile(startFile, x)) {
      return program.Fail(": Cannot read lambda and " + std::to_string(length) +
                          " probabilities from file '" + startFile + "'.\n");
    }
    RunFromPoint(support, x, settings, std::cout);
    return 0;
  });
}
