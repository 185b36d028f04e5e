// zelvon-liap: approximate Nash equilibria by minimising the Lyapunov
// function of a game from random or given starting points.
//
// The settings are set by the command line only, in the program's main, and
// handed to the two solvers. Each solver writes its result lines to the
// stream it is given (standard output in the program), each line flushed.

#ifndef ZELVON_TOOLS_LIAP_LIAP_H
#define ZELVON_TOOLS_LIAP_LIAP_H

#include <ostream>
#include <string>

#include "libzelvon/game.h"
#include "libzelvon/libzelvon.h"

namespace Liap {

struct Settings {
  int g_numDecimals = 6;     // decimals of every printed value (-d)
  int m_numTries = 10;       // random starting points when no start file is named (-n)
  int m_maxitsN = 20;        // minimiser steps per starting point
  bool verbose = false;      // also print "start" and "end" lines (-v)
  std::string startFile;     // file of starting points (-s); empty: random starts
  bool useStrategic = false; // minimise over a tree's table instead of its tree (-S)
};

} // namespace Liap

// The start file cannot be opened or read. Raised before any line is written.
class StartFileException : public Zelvon::Exception {
public:
  explicit StartFileException(const std::string &p_file) : m_file(p_file) {}
  std::string GetDescription() const override { return "Cannot read start file " + m_file; }

private:
  std::string m_file;
};

// Minimisation over mixed profiles of the game's table (its strategies must
// be built).
void SolveStrategic(const Zelvon::Game &p_game, const Liap::Settings &p_settings,
                    std::ostream &p_out);

// Minimisation over behaviour profiles of the game's tree.
void SolveExtensive(const Zelvon::Game &p_game, const Liap::Settings &p_settings,
                    std::ostream &p_out);

#endif // ZELVON_TOOLS_LIAP_LIAP_H
