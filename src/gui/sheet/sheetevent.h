// The events a zlwSheet sends about its cells and its view.
//
// Each is a command event with the sheet's window identifier: it goes to
// the sheet's own handlers first and then up through its parents, so an
// owner binds it by the sheet's identifier. A handler that neither skips
// the event nor lets it reach another handler stops the sheet's own
// handling of the mouse press (moving the cursor, opening an editor); a
// vetoed editor-enabled event keeps the editor closed.
//
//   zlwEVT_SHEET_VIEW_CHANGED     the grid origin moved (scroll bars, wheel,
//                                 keys, MakeCellVisible, resizing), unless
//                                 SetGridOrigin was asked not to tell
//   zlwEVT_SHEET_ROW_SIZE         the user dragged a row to a new height (row, -1)
//   zlwEVT_SHEET_COL_SIZE         the user dragged a column to a new width (-1, col)
//   zlwEVT_SHEET_EDITOR_ENABLED   an editor is about to open on the cell,
//                                 after the sheet's previous editor closed
//   zlwEVT_SHEET_CELL_LEFT_DOWN   left press on a grid cell
//   zlwEVT_SHEET_CELL_LEFT_UP     left release on a grid cell
//   zlwEVT_SHEET_CELL_RIGHT_DOWN  right press on a grid cell
//   zlwEVT_SHEET_LABEL_LEFT_DOWN  left press on a label cell or the corner
//
// The coordinates of a spanned block are those of its top-left cell.

#ifndef ZELVON_GUI_SHEET_SHEETEVENT_H
#define ZELVON_GUI_SHEET_SHEETEVENT_H

#include <wx/event.h>

#include "gui/sheet/sheetcoords.h"

class zlwSheetEvent : public wxNotifyEvent {
public:
  zlwSheetEvent(wxWindowID p_id = wxID_ANY, wxEventType p_type = wxEVT_NULL,
                wxObject *p_sheet = nullptr, const zlwSheetCoords &p_coords = zlwNullSheetCoords,
                const wxPoint &p_position = wxDefaultPosition,
                const wxKeyboardState &p_keys = wxKeyboardState())
      : wxNotifyEvent(p_type, p_id), m_coords(p_coords), m_position(p_position), m_keys(p_keys) {
    SetEventObject(p_sheet);
  }

  int GetRow() const { return m_coords.GetRow(); }
  int GetCol() const { return m_coords.GetCol(); }
  const zlwSheetCoords &GetCoords() const { return m_coords; }
  // The mouse position in the sheet window, for mouse events.
  const wxPoint &GetPosition() const { return m_position; }
  bool ControlDown() const { return m_keys.ControlDown(); }
  bool ShiftDown() const { return m_keys.ShiftDown(); }
  bool AltDown() const { return m_keys.AltDown(); }
  bool MetaDown() const { return m_keys.MetaDown(); }

  wxEvent *Clone() const override { return new zlwSheetEvent(*this); }

private:
  zlwSheetCoords m_coords;
  wxPoint m_position;
  wxKeyboardState m_keys;
};

wxDECLARE_EVENT(zlwEVT_SHEET_VIEW_CHANGED, zlwSheetEvent);
wxDECLARE_EVENT(zlwEVT_SHEET_ROW_SIZE, zlwSheetEvent);
wxDECLARE_EVENT(zlwEVT_SHEET_COL_SIZE, zlwSheetEvent);
wxDECLARE_EVENT(zlwEVT_SHEET_EDITOR_ENABLED, zlwSheetEvent);
wxDECLARE_EVENT(zlwEVT_SHEET_CELL_LEFT_DOWN, zlwSheetEvent);
wxDECLARE_EVENT(zlwEVT_SHEET_CELL_LEFT_UP, zlwSheetEvent);
wxDECLARE_EVENT(zlwEVT_SHEET_CELL_RIGHT_DOWN, zlwSheetEvent);
wxDECLARE_EVENT(zlwEVT_SHEET_LABEL_LEFT_DOWN, zlwSheetEvent);

typedef void (wxEvtHandler::*zlwSheetEventFunction)(zlwSheetEvent &);
// For Connect: Connect(id, zlwEVT_SHEET_..., zlwSheetEventHandler(Class::Method), ...).
#define zlwSheetEventHandler(func) wxEVENT_HANDLER_CAST(zlwSheetEventFunction, func)

#endif // ZELVON_GUI_SHEET_SHEETEVENT_H
