#include "gui/dragtext.h"

#include <cstdlib>

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/icon.h>

#include "gui/textconv.h"

namespace {

const zlwDragSource *s_current = nullptr;
zlwDragRunner s_runner;

// Restores the record of the drag that ran before, also when the drag
// ends with an exception.
class DragRecord {
public:
  explicit DragRecord(const zlwDragSource &p_source) : m_previous(s_current) {
    s_current = &p_source;
  }
  ~DragRecord() { s_current = m_previous; }
  DragRecord(const DragRecord &) = delete;
  DragRecord &operator=(const DragRecord &) = delete;

private:
  const zlwDragSource *m_previous;
};

} // namespace

wxString zlwDragText(char p_kind, int p_number) {
  return wxString::Format("%c%d", p_kind, p_number);
}

bool zlwReadDragText(const wxString &p_text, wxUniChar &p_kind, long &p_number) {
  if (p_text.empty()) {
    return false;
  }
  p_kind = p_text[0];
  const std::string rest = ToStdString(p_text.Mid(1));
  p_number = std::strtol(rest.c_str(), nullptr, 10);
  return true;
}

const zlwDragSource *zlwCurrentDrag() { return s_current; }

void zlwSetDragRunner(zlwDragRunner p_runner) { s_runner = std::move(p_runner); }

void zlwRunDrag(wxWindow *p_source, const Zelvon::Game &p_game, const wxString &p_text,
                const wxBitmap &p_picture, int p_flags) {
  const zlwDragSource source{p_source, p_game, p_text};
  DragRecord record(source);
  if (s_runner) {
    s_runner(p_text, p_flags);
    return;
  }
  wxTextDataObject data(p_text);
  // On GTK the drag's cursors are icons; one picture serves copy, move and
  // refusal alike.
  wxIcon icon;
  icon.CopyFromBitmap(p_picture);
  wxDropSource drag(data, p_source, icon, icon, icon);
  drag.DoDragDrop(p_flags);
}
