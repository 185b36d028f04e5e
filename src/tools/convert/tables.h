// The payoff tables of a strategic game as LaTeX `game` environments or as an
// HTML fragment: one two-dimensional table for every combination of
// strategies of the players other than the row and the column player.
//
// Each writer builds its whole text in memory and writes it to the stream
// once, so nothing is written when a table cannot be built. Cost: one pass
// over all contingencies of the game. Expects a game whose strategies exist
// (a table, or a tree after BuildComputedValues) and two different existing
// player numbers.

#ifndef ZELVON_TOOLS_CONVERT_TABLES_H
#define ZELVON_TOOLS_CONVERT_TABLES_H

#include <ostream>
#include <string>

#include "libzelvon/game.h"

// LaTeX: labels and payoff texts verbatim (LaTeX in labels is meant).
void WriteLatexFile(std::ostream &p_file, const Zelvon::Game &p_nfg, int p_rowPlayer,
                    int p_colPlayer);

// HTML: the title and labels with &, <, > and " escaped.
void WriteHtmlFile(std::ostream &p_file, const Zelvon::Game &p_nfg, int p_rowPlayer,
                   int p_colPlayer);

// The text with &, <, > and " replaced by their character entities.
std::string EscapeHtml(const std::string &p_text);

#endif // ZELVON_TOOLS_CONVERT_TABLES_H
