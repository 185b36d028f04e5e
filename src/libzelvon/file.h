// Reading games from the two text formats: the tree format ("EFG 2 R") and
// the table format ("NFG 1 R").
//
// ReadGame is the library's only reader. It reads one game from the stream's
// position to the end of the input and returns it under a handle; every
// failure (bad grammar, a rejected number, an exception of the game model,
// exhaustion of memory) becomes InvalidFileException and the partial game is
// discarded. Trees are returned canonical; tables as read.
//
// Cost: one pass over the bytes, read in chunks of 64 KiB; a payoff written
// as a plain whole number is converted where it lies, without a text of its
// own or any allocation, so a table's cells cost their outcomes' storage
// alone (game.h); file numbers of information sets and outcomes are looked
// up in hash tables. The stack depth does not grow with the depth of the
// tree, and a tree never gets more nodes than the file has node lines.
// Tables are limited to the game model's cell limit (GameRep::MaxTableCells):
// a header that declares more cells is rejected before anything is allocated
// for them; so is a header with more than GameRep::MaxStrategies strategies
// in all. An empty outcome list, which
// keeps one blank outcome per cell, is accepted for at most 2^20 cells.
//
// The tokenizer's character classes are fixed bytes (no locale), and inside
// a quoted text \" reads as a quote and \\ as one backslash; a backslash
// before any other character is kept.

#ifndef ZELVON_LIBZELVON_FILE_H
#define ZELVON_LIBZELVON_FILE_H

#include <iosfwd>

#include "libzelvon/game.h"

namespace Zelvon {

Game ReadGame(std::istream &p_file);
// The same for a caller that takes smaller tables: a table whose header
// declares more than p_maxCells contingencies (within the model's limits)
// throws TableSizeException before anything is allocated for its cells.
Game ReadGame(std::istream &p_file, long p_maxCells);

class GameParserState;
struct TableFileGame;

// The table game made by the reader: a GameRep that starts with one blank
// outcome per cell (outcome i numbered i), attached to no cell yet.
class TableFileGameRep : public GameRep {
  friend Game BuildNfg(GameParserState &, TableFileGame &);
  friend void ParsePayoffBody(GameParserState &, TableFileGameRep *);
  friend void ParseOutcomeBody(GameParserState &, TableFileGameRep *);

  // The reader makes blank outcomes only where a body keeps them.
  TableFileGameRep(const Array<int> &p_dim, bool p_blankOutcomes);
  void AddBlankOutcomes();

public:
  explicit TableFileGameRep(const Array<int> &p_dim);
  ~TableFileGameRep() override = default;

  // Deletes the outcomes numbered above p_nOutcomes. Only for the reader,
  // while no cell refers to those outcomes.
  void TruncateOutcomes(int p_nOutcomes);
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_FILE_H
