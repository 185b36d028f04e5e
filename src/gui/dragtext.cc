#include "gui/dragtext.h"

#include <cstdlib>
#include <string>

#include "gui/textconv.h"

wxString zlwPlayerDragText(int p_player) { return wxString::Format("P%d", p_player); }

bool zlwParseDragText(const wxString &p_text, wxUniChar &p_kind, long &p_number) {
  if (p_text.empty()) {
    return false;
  }
  p_kind = p_text[0];
  const std::string rest = ToStdString(p_text.Mid(1));
  p_number = std::strtol(rest.c_str(), nullptr, 10);
  return true;
}
