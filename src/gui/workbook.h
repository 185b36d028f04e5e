// The content of a workbook as the reader finds it, before a document takes
// it over: the reader fills one of these completely, and only then does the
// document replace its game, style and analysis outputs by it. Beside it,
// the workbench's one reader of game file texts, for workbooks and game
// files alike.

#ifndef ZELVON_GUI_WORKBOOK_H
#define ZELVON_GUI_WORKBOOK_H

#include <memory>
#include <string>
#include <vector>

#include "gui/analysis.h"
#include "gui/style.h"
#include "libzelvon/game.h"

// The most contingencies a table the workbench opens may have. Every edit
// keeps a snapshot of the whole document, a table game's text included, so
// the workbench takes tables of at most 2^20 contingencies (1024 x 1024),
// the bound the game reader puts on tables that start with one blank
// outcome per contingency, where the command-line programs take 2^28.
constexpr long zlwMaxTableCells = 1L << 20;

// Reads a game from the text of a game file in either format, as the
// library's reader does, but refuses first, before anything is allocated
// for it, a table whose header declares more than p_maxCells contingencies
// (with the reader's own message for tables beyond its limits). Null when
// the text is refused; p_reason then says where and what ("Line 3, column
// 7: File not in a recognized format.": where the reader stopped).
Zelvon::Game zlwReadGameText(const std::string &p_text, long p_maxCells, std::string &p_reason);

struct zlwWorkbook {
  Zelvon::Game m_game;
  // Starts as the document's style: the elements a workbook lacks leave
  // their settings as they were.
  zlwStyle m_style;
  std::vector<std::unique_ptr<zlwAnalysisOutput>> m_outputs;
  // The largest table the reader takes: the workbench's bound for files,
  // the library's own for the document's snapshots, which hold only what
  // the document held.
  long m_maxCells = Zelvon::GameRep::MaxTableCells;
  // Why the reader refused the workbook, where it did.
  std::string m_failure;

  explicit zlwWorkbook(const zlwStyle &p_style) : m_style(p_style) {}
};

#endif // ZELVON_GUI_WORKBOOK_H
