// A window of three coupled sheets laid out as the payoff table couples
// them: a row header sheet (player 1's strategies), a column header sheet
// (players 2 and 3, nested, with spanned header cells) and a payoff sheet of
// computed cells with stacked fractions, black rules and player colours.
// Scrolling, row heights and column widths follow one another between the
// sheets; a click on a payoff cell opens its editor and Tab walks the
// cells. Built to look at, not run as a test:
//
//   sheet_demo [x y [edit]]
//
// scrolls the payoff sheet to the grid origin (x, y) and, with "edit",
// opens the editor on the cell at the top left of the view.

#include <map>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "gui/renratio.h"
#include "gui/sheet/sheet.h"

namespace {

// Strategies2 * Strategies3 gives 20 contingencies, and each takes one column per player, so the
// column header and the payoff sheet both have 60 columns. The sheets are coupled by pixel origins
// and shared sizes alone, so their row and column counts have to agree.
constexpr int RowStrategies = 40, Strategies2 = 4, Strategies3 = 5, Players = 3;
constexpr int ColContingencies = Strategies2 * Strategies3;

// Players count from 1: 1 is red, 2 blue, 3 green, and 4 wraps round to red. p_player must be at
// least 1, because (0 - 1) % 3 is -1 in C++.
wxColour PlayerColour(int p_player) {
  static const wxColour colours[] = {wxColour(255, 0, 0), wxColour(0, 0, 255), wxColour(0, 128, 0)};
  return colours[(p_player - 1) % 3];
}

wxFont CellFont() { return wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold()); }

// The look the three sheets share: bold, centred, a colour, read-only or not.
zlwSheetCellAttr HeaderAttr(const zlwSheet &p_sheet, const zlwSheetCoords &p_coords,
                            const wxColour &p_colour) {
  zlwSheetCellAttr attr = p_sheet.GetDefaultAttr(p_coords);
  attr.SetFont(CellFont());
  attr.SetAlignment(zlwSHEET_AttrAlignCenter, zlwSHEET_AttrAlignCenter);
  attr.SetForegroundColour(p_colour);
  attr.SetBackgroundColour(*wxLIGHT_GREY);
  return attr;
}

class DemoSheet : public zlwSheet {
public:
  explicit DemoSheet(wxWindow *p_parent) : zlwSheet(p_parent) {}
  // Left empty so that none of the three sheets marks its cursor cell.
  void DrawCursorCellHighlight(wxDC &, const zlwSheetCellAttr &) override {}
};

class RowHeaderSheet : public DemoSheet {
public:
  explicit RowHeaderSheet(wxWindow *p_parent) : DemoSheet(p_parent) {
    CreateGrid(RowStrategies, 1);
    // The headings are ordinary grid cells here, so the sheet's own label strips are shrunk to one
    // pixel.
    SetRowLabelWidth(1);
    SetColLabelHeight(1);
    // Without bars the sheet still scrolls through SetGridOrigin, which is how DemoTable moves it.
    SetScrollBarMode(SB_NEVER);
    SetGridLineColour(*wxBLACK);
  }
  wxString GetCellValue(const zlwSheetCoords &p_coords) override {
    return p_coords.IsGridCell() ? wxString::Format("Row %d", p_coords.GetRow() + 1) : "";
  }
  zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords, zlwSheetAttr_Type) const override {
    zlwSheetCellAttr attr = HeaderAttr(*this, p_coords, PlayerColour(1));
    attr.SetReadOnly(true);
    return attr;
  }
};

class ColHeaderSheet : public DemoSheet {
public:
  explicit ColHeaderSheet(wxWindow *p_parent) : DemoSheet(p_parent) {
    CreateGrid(2, ColContingencies * Players);
    SetRowLabelWidth(1);
    SetColLabelHeight(1);
    SetScrollBarMode(SB_NEVER);
    SetGridLineColour(*wxBLACK);
    SetBackgroundColour(*wxLIGHT_GREY);
    for (int row = 0; row < 2; row++) {
      // The top row spans one strategy of player 2, 5 * 3 = 15 columns, giving blocks at 0, 15, 30
      // and 45. The second row spans one contingency, 3 columns, giving 20 blocks. Both widths
      // divide 60, so no span runs past the last column.
      const int width = (row == 0 ? Strategies3 : 1) * Players;
      for (int col = 0; col < GetNumberCols(); col += width) {
        SetCellSpan({row, col}, {1, width});
      }
    }
  }
  wxString GetCellValue(const zlwSheetCoords &p_coords) override {
    if (!p_coords.IsGridCell()) {
      return "";
    }
    // Column 47 lies in contingency 15, which reads "Column 4" in the top row (15 / 5 + 1) and
    // "Side 1" below it (15 % 5 + 1).
    const int contingency = p_coords.GetCol() / Players;
    return p_coords.GetRow() == 0 ? wxString::Format("Column %d", contingency / Strategies3 + 1)
                                  : wxString::Format("Side %d", contingency % Strategies3 + 1);
  }
  zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords, zlwSheetAttr_Type) const override {
    zlwSheetCellAttr attr = HeaderAttr(*this, p_coords, PlayerColour(p_coords.GetRow() + 2));
    attr.SetReadOnly(true);
    return attr;
  }
};

class PayoffSheet : public DemoSheet {
public:
  explicit PayoffSheet(wxWindow *p_parent) : DemoSheet(p_parent) {
    CreateGrid(RowStrategies, ColContingencies * Players);
    SetRowLabelWidth(1);
    SetColLabelHeight(1);
    SetGridLineColour(*wxWHITE);
    // The event is not skipped, so the sheet's own press handling, which would open an editor only
    // on the cursor cell, does not run. Moving the cursor first also closes an editor open
    // elsewhere and keeps its value.
    Bind(zlwEVT_SHEET_CELL_LEFT_DOWN, [this](zlwSheetEvent &p_event) {
      SetGridCursorCell(p_event.GetCoords());
      EnableCellEditControl();
    });
  }

  wxString GetCellValue(const zlwSheetCoords &p_coords) override {
    if (!p_coords.IsGridCell()) {
      return "";
    }
    // A typed value wins over the computed one, even when it is empty.
    const auto typed = m_typed.find(p_coords);
    if (typed != m_typed.end()) {
      return typed->second;
    }
    const int row = p_coords.GetRow(), contingency = p_coords.GetCol() / Players;
    const int player = p_coords.GetCol() % Players;
    // Every third cell along a row of contingencies or players is a fraction, with numerators from
    // -4 to 4 and denominators from 2 to 6, not reduced: cell (0, 0) shows "-4/2". Cell (1, 5) has
    // 1 + 1 + 2 = 4, so it shows an integer, 12 % 11 - 3 = -2.
    if ((row + contingency + player) % 3 == 0) {
      return wxString::Format("%d/%d", (row + 2 * contingency) % 9 - 4, player + 2 + row % 3);
    }
    return wxString::Format("%d", (row * 7 + contingency * 3 + player) % 11 - 3);
  }
  void SetCellValue(const zlwSheetCoords &p_coords, const wxString &p_value) override {
    m_typed[p_coords] = p_value;
    RefreshCell(p_coords);
  }
  zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords, zlwSheetAttr_Type) const override {
    zlwSheetCellAttr attr = GetDefaultAttr(p_coords);
    if (!p_coords.IsGridCell()) {
      attr.SetBackgroundColour(*wxLIGHT_GREY);
      return attr;
    }
    attr.SetFont(CellFont());
    attr.SetAlignment(zlwSHEET_AttrAlignCenter, zlwSHEET_AttrAlignCenter);
    attr.SetForegroundColour(PlayerColour(p_coords.GetCol() % Players + 1));
    attr.SetRenderer(zlwSheetCellRenderer(new zlwRationalRendererRefData));
    attr.SetEditor(zlwSheetCellEditor(new zlwRationalEditorRefData));
    return attr;
  }
  // Black rules above and below every row and after every column contingency.
  void DrawCellBorder(wxDC &p_dc, const zlwSheetCoords &p_coords) override {
    // The base draws its white grid lines first; in the other order they would cover the black
    // rules. CellToRect leaves the grid line out, so an 80 by 25 cell gives 79 by 24 and rect.x +
    // rect.width is the line's own pixel column.
    zlwSheet::DrawCellBorder(p_dc, p_coords);
    const wxRect rect = CellToRect(p_coords);
    if (rect.width < 1 || rect.height < 1) {
      return;
    }
    p_dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    if ((p_coords.GetCol() + 1) % Players == 0) {
      p_dc.DrawLine(rect.x + rect.width, rect.y, rect.x + rect.width, rect.y + rect.height + 1);
    }
    p_dc.DrawLine(rect.x - 1, rect.y + rect.height, rect.x + rect.width, rect.y + rect.height);
    // The rule below each row serves as the one above the next, so only the first row needs a rule
    // on top.
    if (p_coords.GetRow() == 0) {
      p_dc.DrawLine(rect.x - 1, rect.y, rect.x + rect.width, rect.y);
    }
  }

  // Tab walks the cells row by row, wrapping at the ends.
  void OnKeyDown(wxKeyEvent &p_event) {
    if (p_event.GetKeyCode() != WXK_TAB) {
      p_event.Skip();
      return;
    }
    // Tab without an open editor is consumed here: the cursor stays where it is.
    if (!IsCellEditControlShown()) {
      return;
    }
    // The value is stored before the cursor moves on, while the edited cell is still the current
    // one.
    DisableCellEditControl(true);
    int row = GetGridCursorRow(), col = GetGridCursorCol() + (p_event.ShiftDown() ? -1 : 1);
    if (col >= GetNumberCols()) {
      col = 0;
      row = (row + 1) % GetNumberRows();
    } else if (col < 0) {
      col = GetNumberCols() - 1;
      // Adding the row count less one keeps the left operand of % from going negative: Shift+Tab
      // in (0, 0) gives (0 + 39) % 40, the last row, and Tab in (39, 59) comes back to (0, 0).
      row = (row + GetNumberRows() - 1) % GetNumberRows();
    }
    SetGridCursorCell({row, col});
    // Scrolling to the cell sends a view change, so the headers follow before the editor opens.
    MakeCellVisible({row, col});
    EnableCellEditControl();
  }

private:
  std::map<zlwSheetCoords, wxString> m_typed;
  wxDECLARE_EVENT_TABLE();
};

// clang-format off
wxBEGIN_EVENT_TABLE(PayoffSheet, DemoSheet)
  EVT_KEY_DOWN(PayoffSheet::OnKeyDown)
wxEND_EVENT_TABLE()
// clang-format on

class DemoTable : public wxPanel {
public:
  explicit DemoTable(wxWindow *p_parent) : wxPanel(p_parent) {
    m_payoffs = new PayoffSheet(this);
    m_rows = new RowHeaderSheet(this);
    m_cols = new ColHeaderSheet(this);
    auto *sizer = new wxFlexGridSizer(2, 2, 0);
    // Only the second row and column grow, so the headers keep their thickness and the payoffs
    // take the remaining room. The sizer fills row by row, with a blank panel in the corner.
    sizer->AddGrowableRow(1);
    sizer->AddGrowableCol(1);
    sizer->Add(new wxPanel(this, wxID_ANY), 0, 0);
    sizer->Add(m_cols, 1, wxEXPAND);
    sizer->Add(m_rows, 1, wxEXPAND);
    sizer->Add(m_payoffs, 1, wxEXPAND);
    SetSizer(sizer);

    // The events climb from the sheets to this panel, and the window id tells which sheet sent
    // them.
    Bind(zlwEVT_SHEET_VIEW_CHANGED, &DemoTable::OnPayoffScroll, this, m_payoffs->GetId());
    Bind(zlwEVT_SHEET_VIEW_CHANGED, &DemoTable::OnRowScroll, this, m_rows->GetId());
    Bind(zlwEVT_SHEET_VIEW_CHANGED, &DemoTable::OnColScroll, this, m_cols->GetId());
    Bind(zlwEVT_SHEET_ROW_SIZE, &DemoTable::OnRowSize, this, m_rows->GetId());
    Bind(zlwEVT_SHEET_ROW_SIZE, &DemoTable::OnRowSize, this, m_payoffs->GetId());
    Bind(zlwEVT_SHEET_COL_SIZE, &DemoTable::OnColSize, this, m_cols->GetId());
    Bind(zlwEVT_SHEET_COL_SIZE, &DemoTable::OnColSize, this, m_payoffs->GetId());
    // The headers scroll exactly as far as the payoffs, whose scroll bars
    // take room from their cells.
    m_payoffs->Bind(wxEVT_SIZE, [this](wxSizeEvent &p_event) {
      p_event.Skip();
      // Deferred until the sheet has handled its own resize, so the bars have their new sizes. A
      // hidden bar measures 0 and adds no margin; a bar 15 pixels wide lets the column header
      // scroll 15 pixels further, to the same end as the payoffs.
      CallAfter([this]() {
        m_cols->SetMargins(m_payoffs->GetVerticalScrollBar()->GetSize().x, 0);
        m_rows->SetMargins(0, m_payoffs->GetHorizontalScrollBar()->GetSize().y);
      });
    });
    Layout();
  }

  zlwSheet *Payoffs() const { return m_payoffs; }

private:
  void OnPayoffScroll(zlwSheetEvent &) {
    // The last argument false suppresses the notice; otherwise the sheets would answer each
    // other's scrolling.
    m_cols->SetGridOrigin(m_payoffs->GetGridOrigin().x, 0, true, false);
    m_rows->SetGridOrigin(0, m_payoffs->GetGridOrigin().y, true, false);
  }
  void OnRowScroll(zlwSheetEvent &) {
    // An origin of -1 leaves that axis where it is.
    m_payoffs->SetGridOrigin(-1, m_rows->GetGridOrigin().y, true, false);
  }
  void OnColScroll(zlwSheetEvent &) {
    m_payoffs->SetGridOrigin(m_cols->GetGridOrigin().x, -1, true, false);
  }
  void OnRowSize(zlwSheetEvent &p_event) {
    const auto *sheet = static_cast<zlwSheet *>(p_event.GetEventObject());
    const int height = sheet->GetRowHeight(p_event.GetRow());
    // Resizing one row resizes them all in both sheets, so equal pixel origins keep showing equal
    // rows.
    m_payoffs->SetDefaultRowHeight(height, true);
    m_rows->SetDefaultRowHeight(height, true);
  }
  void OnColSize(zlwSheetEvent &p_event) {
    const auto *sheet = static_cast<zlwSheet *>(p_event.GetEventObject());
    const int width = sheet->GetColWidth(p_event.GetCol());
    m_payoffs->SetDefaultColWidth(width, true);
    m_cols->SetDefaultColWidth(width, true);
  }

  // Children of this panel, which destroys them with itself.
  zlwSheet *m_payoffs, *m_rows, *m_cols;
};

class DemoApp : public wxApp {
public:
  bool OnInit() override {
    auto *frame =
        new wxFrame(nullptr, wxID_ANY, "Three coupled sheets", wxPoint(0, 0), wxSize(900, 600));
    auto *table = new DemoTable(frame);
    frame->Show();
    long x = 0, y = 0;
    if (argc >= 3 && argv[1].ToLong(&x) && argv[2].ToLong(&y)) {
      // Sent with a notice, unlike the calls between the sheets, so that OnPayoffScroll brings the
      // headers along.
      table->Payoffs()->SetGridOrigin(x, y, true, true);
    }
    if (argc >= 4 && argv[3] == "edit") {
      // Runs once the event loop has started, after OnInit returns. The point (2, 2) lies just
      // past the one-pixel labels, so it hits the first grid cell in view.
      CallAfter([table]() {
        zlwSheet *payoffs = table->Payoffs();
        payoffs->SetGridCursorCell(payoffs->FindCell(wxPoint(2, 2)));
        payoffs->EnableCellEditControl();
      });
    }
    return true;
  }
};

} // namespace

wxIMPLEMENT_APP(DemoApp);
