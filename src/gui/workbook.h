// The content of a workbook as the reader finds it, before a document takes
// it over: the reader fills one of these completely, and only then does the
// document replace its game, style and analysis outputs by it.

#ifndef ZELVON_GUI_WORKBOOK_H
#define ZELVON_GUI_WORKBOOK_H

#include <memory>
#include <vector>

#include "gui/analysis.h"
#include "gui/style.h"
#include "libzelvon/game.h"

struct zlwWorkbook {
  Zelvon::Game m_game;
  // Starts as the document's style: the elements a workbook lacks leave
  // their settings as they were.
  zlwStyle m_style;
  std::vector<std::unique_ptr<zlwAnalysisOutput>> m_outputs;

  explicit zlwWorkbook(const zlwStyle &p_style) : m_style(p_style) {}
};

#endif // ZELVON_GUI_WORKBOOK_H
