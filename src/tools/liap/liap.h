// zelvon-liap: approximate Nash equilibria by minimising the Lyapunov
// function of a game from random or given starting points.
//
// The settings are set by the command line only and read by the two
// solvers. Each solver writes its result lines to the stream it is given
// (standard output in the program), each line flushed.

#ifndef ZELVON_TOOLS_LIAP_LIAP_H
#define ZELVON_TOOLS_LIAP_LIAP_H

#include <ostream>
#include <string>

#include "libzelvon/game.h"
#include "libzelvon/libzelvon.h"

extern int g_numDecimals;     // decimals of every printed value (-d)
extern int m_numTries;        // random starting points when no start file is named (-n)
extern int m_maxitsN;         // minimiser steps per starting point
extern bool verbose;          // also print "start" and "end" lines (-v)
extern std::string startFile; // file of starting points (-s); empty: random starts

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
void SolveStrategic(const Zelvon::Game &p_game, std::ostream &p_out);

// Minimisation over behaviour profiles of the game's tree.
void SolveExtensive(const Zelvon::Game &p_game, std::ostream &p_out);

#endif // ZELVON_TOOLS_LIAP_LIAP_H
