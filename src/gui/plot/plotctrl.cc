/*
 * Draws curves with axes, grid, labels and a key, and lets the mouse zoom and pan the view. The
 * central state is m_viewRect, in curve values: setters, fitting and mouse handlers change state
 * and only ask for a repaint; a draw then computes a fresh Layout, derives ticks and zoom from it,
 * and paints. Drawing writes m_zoom, m_areaRect and the ticks, so ChooseTicks must run before the
 * grid, curves and axes are drawn. Mouse code does not rely on those members but measures the
 * window again through WindowLayout. View changes pass through SetViewRect, which drops invalid
 * ranges.
 */
#include "gui/plot/plotctrl.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

#include "gui/plot/plotclip.h"
#include "gui/plot/plotticks.h"

namespace {

const char *const NotFiniteMessage = "axis label is not finite";
// The text whose width SetAxisFont reserves for the y tick labels.
const char *const LongNumberText = "-0.000000";
// The smallest drag, in pixels each way, that zooms.
constexpr int MinZoomDrag = 4;
// The view's zoom for one notch of the wheel.
constexpr double WheelZoom = 1.25;
// The smallest view extent, relative to the values at its edges.
constexpr double MinRelativeExtent = 1e-12;

// A range is usable only if doubles can still tell its values apart: near 1000 the smallest extent
// is about 1e-9. NaN and infinity fail, also when only the far end overflows.
bool IsValidRange(double p_from, double p_size) {
  const double to = p_from + p_size;
  return std::isfinite(p_from) && std::isfinite(p_size) && std::isfinite(to) && p_size > 0.0 &&
         p_size >= MinRelativeExtent * std::max(std::fabs(p_from), std::fabs(to));
}

// The extent [p_low, p_high] with a margin, or a small range about a
// single value.
void FitRange(double p_low, double p_high, double &p_from, double &p_size) {
  if (IsValidRange(p_low, p_high - p_low)) {
    const double margin = (p_high - p_low) * zlwPlotCtrl::FitMargin;
    p_from = p_low - margin;
    p_size = p_high - p_low + 2.0 * margin;
  } else {
    const double centre = (p_low + p_high) / 2.0;
    // A single value 20 gives 19 to 21; at 0, where a share of the value would be nothing, the
    // range is -0.5 to 0.5.
    const double half = centre != 0.0 ? std::fabs(centre) * 0.05 : 0.5;
    p_from = centre - half;
    p_size = 2.0 * half;
  }
}

wxSize TextSize(wxDC &p_dc, const wxString &p_text) {
  wxCoord width = 0, height = 0;
  p_dc.GetTextExtent(p_text, &width, &height);
  return wxSize(width, height);
}

} // namespace

// Where the parts of a plot go within one drawing's rectangle.
struct zlwPlotCtrl::Layout {
  wxRect rect;
  // The frame of the plot area (see the header); empty when nothing fits.
  wxRect area;
  // Empty when no key is drawn; only then may keyRows be 0, by which DrawKey divides.
  wxRect key;
  int keyRows = 0, keyEntryWidth = 0, keyEntryHeight = 0, keySwatch = 0;
  // Heights of the axis font and the axis label font, the gap between
  // parts and the length of the tick marks.
  int textHeight = 0, labelHeight = 0, gap = 0, tick = 0;
  int yTextWidth = 0;
  double penScale = 1.0;

  bool HasArea() const { return area.width > 0 && area.height > 0; }
};

zlwPlotCtrl::zlwPlotCtrl(wxWindow *p_parent, wxWindowID p_id, const wxPoint &p_position,
                         const wxSize &p_size, long p_style, const wxString &p_name)
    : wxWindow(p_parent, p_id, p_position, p_size, p_style | wxFULL_REPAINT_ON_RESIZE, p_name),
      m_viewRect(0.0, 0.0, 1.0, 1.0), m_zoom(0.0, 0.0),
      m_axisLabelFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS).Bold()), m_axisColour(*wxBLACK),
      m_axisLabelColour(*wxBLACK), m_gridColour(224, 224, 224) {
  // wxAutoBufferedPaintDC in OnPaint needs this style; the background is then painted by
  // DrawWholePlot alone.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(*wxWHITE);
  // Through the setter, not the initialiser list, because it also measures text and needs the
  // created window for that.
  SetAxisFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS)));
  Bind(wxEVT_PAINT, &zlwPlotCtrl::OnPaint, this);
  Bind(wxEVT_SIZE, &zlwPlotCtrl::OnSize, this);
  for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK,
                                 wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION}) {
    Bind(wxEventTypeTag<wxMouseEvent>(type), &zlwPlotCtrl::OnMouse, this);
  }
  Bind(wxEVT_MOUSEWHEEL, &zlwPlotCtrl::OnMouseWheel, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &zlwPlotCtrl::OnCaptureLost, this);
}

zlwPlotCtrl::~zlwPlotCtrl() {
  // wxWidgets does not allow a window to be destroyed while it holds the mouse capture, as it does
  // during a drag.
  if (HasCapture()) {
    ReleaseMouse();
  }
}

wxSize zlwPlotCtrl::DoGetBestSize() const { return wxSize(400, 300); }

//----------------------------------------------------------------------------
//                                 Curves
//----------------------------------------------------------------------------

bool zlwPlotCtrl::AddCurve(zlwPlotData *p_curve, bool p_select, bool p_sendEvent) {
  if (p_curve == nullptr) {
    return false;
  }
  // From here the control owns the curve; the caller must not delete it.
  m_curves.emplace_back(p_curve);
  const int index = GetCurveCount() - 1;
  if (p_sendEvent) {
    // Handlers run synchronously and already find the curve in the list. Selecting and fitting
    // follow, so the order is add, active curve, view changed.
    SendPlotEvent(zlwEVT_PLOT_ADD_CURVE, index);
  }
  if (p_select) {
    SetActiveIndex(index, p_sendEvent);
  }
  if (m_fitOnNewCurve) {
    MakeCurveVisible(-1, p_sendEvent);
  }
  Changed();
  return true;
}

bool zlwPlotCtrl::DeleteCurve(int p_index, bool p_sendEvent) {
  if (p_index == -1) {
    m_curves.clear();
    m_activeIndex = -1;
  } else if (p_index >= 0 && p_index < GetCurveCount()) {
    m_curves.erase(m_curves.begin() + p_index);
    // Keeps the active index on the same curve: with curve 3 active, deleting 1 makes it 2.
    // Deleting the active curve leaves none active, and only the delete event tells of it.
    if (m_activeIndex == p_index) {
      m_activeIndex = -1;
    } else if (m_activeIndex > p_index) {
      m_activeIndex--;
    }
  } else {
    return false;
  }
  if (p_sendEvent) {
    SendPlotEvent(zlwEVT_PLOT_DELETE_CURVE, p_index);
  }
  Changed();
  return true;
}

zlwPlotData *zlwPlotCtrl::GetCurve(int p_index) const {
  return p_index >= 0 && p_index < GetCurveCount() ? m_curves[p_index].get() : nullptr;
}

void zlwPlotCtrl::SetActiveIndex(int p_index, bool p_sendEvent) {
  const int index = p_index >= 0 && p_index < GetCurveCount() ? p_index : -1;
  if (index == m_activeIndex) {
    return;
  }
  m_activeIndex = index;
  if (p_sendEvent) {
    SendPlotEvent(zlwEVT_PLOT_ACTIVE_CURVE, index);
  }
  Changed();
}

//----------------------------------------------------------------------------
//                                  View
//----------------------------------------------------------------------------

void zlwPlotCtrl::SetViewRect(const wxRect2DDouble &p_view, bool p_sendEvent) {
  // An invalid range in either direction leaves the whole view as it was, without event or
  // repaint; this also stops repeated zooming in at the resolution of doubles.
  if (!IsValidRange(p_view.m_x, p_view.m_width) || !IsValidRange(p_view.m_y, p_view.m_height)) {
    return;
  }
  m_viewRect = p_view;
  if (p_sendEvent) {
    SendPlotEvent(zlwEVT_PLOT_VIEW_CHANGED, -1);
  }
  Changed();
}

// Joins the bounding rectangles of one curve, or of all for -1, and fits the view to them with
// FitRange. Curves without bounds are skipped; when none has any, the result is false and the view
// stays.
bool zlwPlotCtrl::MakeCurveVisible(int p_index, bool p_sendEvent) {
  bool any = false;
  double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
  for (int i = 0; i < GetCurveCount(); i++) {
    wxRect2DDouble bounds;
    if ((p_index != -1 && i != p_index) || !m_curves[i]->GetBoundingRect(bounds)) {
      continue;
    }
    if (!any) {
      left = bounds.m_x;
      right = bounds.m_x + bounds.m_width;
      bottom = bounds.m_y;
      top = bounds.m_y + bounds.m_height;
      any = true;
    } else {
      left = std::min(left, bounds.m_x);
      right = std::max(right, bounds.m_x + bounds.m_width);
      bottom = std::min(bottom, bounds.m_y);
      top = std::max(top, bounds.m_y + bounds.m_height);
    }
  }
  if (!any) {
    return false;
  }
  wxRect2DDouble view;
  FitRange(left, right, view.m_x, view.m_width);
  FitRange(bottom, top, view.m_y, view.m_height);
  SetViewRect(view, p_sendEvent);
  return true;
}

//----------------------------------------------------------------------------
//                                  Look
//----------------------------------------------------------------------------

void zlwPlotCtrl::SetAxisFont(const wxFont &p_font) {
  m_axisFont = p_font;
  int width = 0, height = 0;
  // Width and height are kept as a pair: ComputeLayout scales the width by the ratio of the
  // heights when another DC renders the font larger.
  GetTextExtent(LongNumberText, &width, &height, nullptr, nullptr, &m_axisFont);
  m_yAxisTextWidth = width;
  m_yAxisTextHeight = height;
  Changed();
}

void zlwPlotCtrl::SetYAxisTextWidth(int p_width) {
  int width = 0, height = 0;
  GetTextExtent("0", &width, &height, nullptr, nullptr, &m_axisFont);
  m_yAxisTextWidth = std::max(0, p_width);
  m_yAxisTextHeight = height;
  Changed();
}

void zlwPlotCtrl::SetAxisColour(const wxColour &p_colour) {
  m_axisColour = p_colour;
  Changed();
}

void zlwPlotCtrl::SetAxisLabelFont(const wxFont &p_font) {
  m_axisLabelFont = p_font;
  Changed();
}

void zlwPlotCtrl::SetAxisLabelColour(const wxColour &p_colour) {
  m_axisLabelColour = p_colour;
  Changed();
}

void zlwPlotCtrl::SetGridColour(const wxColour &p_colour) {
  m_gridColour = p_colour;
  Changed();
}

void zlwPlotCtrl::SetXAxisLabel(const wxString &p_label) {
  m_xLabel = p_label;
  Changed();
}

void zlwPlotCtrl::SetYAxisLabel(const wxString &p_label) {
  m_yLabel = p_label;
  Changed();
}

void zlwPlotCtrl::SetShowXAxisLabel(bool p_show) {
  m_showXLabel = p_show;
  Changed();
}

void zlwPlotCtrl::SetShowYAxisLabel(bool p_show) {
  m_showYLabel = p_show;
  Changed();
}

void zlwPlotCtrl::SetShowKey(bool p_show) {
  m_showKey = p_show;
  Changed();
}

void zlwPlotCtrl::SetDrawSymbols(bool p_draw) {
  m_drawSymbols = p_draw;
  Changed();
}

void zlwPlotCtrl::SetDrawLines(bool p_draw) {
  m_drawLines = p_draw;
  Changed();
}

void zlwPlotCtrl::SetDrawGrid(bool p_draw) {
  m_drawGrid = p_draw;
  Changed();
}

// No erase is needed because a paint fills the whole background. Refresh only schedules the paint,
// so a series of setters does not draw each time.
void zlwPlotCtrl::Changed() { Refresh(false); }

void zlwPlotCtrl::SendPlotEvent(wxEventType p_type, int p_curve) {
  zlwPlotEvent event(p_type, GetId(), this, p_curve);
  GetEventHandler()->ProcessEvent(event);
}

void zlwPlotCtrl::ReportError(const wxString &p_message) {
  // Queued rather than processed, because errors come up while ChooseTicks runs in the middle of a
  // draw; the handler gets the event afterwards. QueueEvent takes ownership of it.
  auto *event = new zlwPlotEvent(zlwEVT_PLOT_ERROR, GetId(), this);
  event->SetString(p_message);
  GetEventHandler()->QueueEvent(event);
}

//----------------------------------------------------------------------------
//                              Layout and ticks
//----------------------------------------------------------------------------

zlwPlotCtrl::Layout zlwPlotCtrl::ComputeLayout(wxDC &p_dc, const wxRect &p_rect,
                                               double p_dpi) const {
  Layout layout;
  layout.rect = p_rect;
  const double ppi = p_dc.GetPPI().y;
  // Pens grow only for finer devices: at 600 ppi against p_dpi = 96 the factor is 6.25. A p_dpi of
  // 0 or less turns scaling off.
  layout.penScale = p_dpi > 0.0 && ppi > p_dpi ? ppi / p_dpi : 1.0;

  p_dc.SetFont(m_axisFont);
  layout.textHeight = std::max(1, TextSize(p_dc, "0").y);
  const int th = layout.textHeight;
  layout.gap = std::max(1, th / 3);
  layout.tick = std::max(2, th / 3);
  // The reserved width follows the text height: 54 pixels at height 13 in the window become 324 at
  // height 78 on another DC.
  layout.yTextWidth = m_yAxisTextHeight > 0
                          ? static_cast<int>(std::lround(static_cast<double>(m_yAxisTextWidth) *
                                                         th / m_yAxisTextHeight))
                          : m_yAxisTextWidth;
  p_dc.SetFont(m_axisLabelFont);
  layout.labelHeight = std::max(1, TextSize(p_dc, "0").y);
  const int gap = layout.gap, lh = layout.labelHeight;
  const bool xAxis = HasFlag(zlwPLOT_X_AXIS), yAxis = HasFlag(zlwPLOT_Y_AXIS);
  const bool xLabel = m_showXLabel && !m_xLabel.empty();
  const bool yLabel = m_showYLabel && !m_yLabel.empty();

  const int top = p_rect.y + gap + th / 2;
  int bottom = p_rect.GetBottom() - gap;
  if (xLabel) {
    bottom -= lh + gap;
  }
  if (xAxis) {
    bottom -= layout.tick + gap + th;
  }
  int left = p_rect.x + gap;
  if (yLabel) {
    left += lh + gap;
  }
  if (yAxis) {
    left += layout.yTextWidth + gap + layout.tick;
  }
  // The last x tick label reaches past the area by half its width.
  int right = p_rect.GetRight() - gap - (xAxis ? th : 0);

  if (m_showKey && !m_curves.empty()) {
    p_dc.SetFont(m_axisFont);
    int nameWidth = 0;
    for (const auto &curve : m_curves) {
      nameWidth = std::max(nameWidth, TextSize(p_dc, curve->GetName()).x);
    }
    const int count = GetCurveCount();
    // Long enough to show a dash pattern.
    layout.keySwatch = 3 * th;
    layout.keyEntryHeight = th + std::max(1, gap / 2);
    layout.keyEntryWidth = layout.keySwatch + 2 * gap + nameWidth;
    // As many rows as fit between top and bottom, at least one and at most one per curve; the rest
    // go into further columns. With 5 curves and 2 rows, (5 + 2 - 1) / 2 gives 3 columns.
    const int rows = std::min(count, std::max(1, (bottom - top - 2 * gap) / layout.keyEntryHeight));
    const int columns = (count + rows - 1) / rows;
    // At most half of the room to the right of the y axis, so that the curves keep some space;
    // DrawKey clips what does not fit.
    const int width = std::min(columns * layout.keyEntryWidth + 2 * gap,
                               std::max(0, p_rect.GetRight() - left) / 2);
    layout.keyRows = rows;
    layout.key = wxRect(p_rect.GetRight() - gap - width + 1, top, width,
                        rows * layout.keyEntryHeight + 2 * gap);
    right = layout.key.x - std::max(2 * gap, th);
  }
  if (right > left && bottom > top) {
    layout.area = wxRect(left, top, right - left, bottom - top);
  }
  return layout;
}

zlwPlotCtrl::Layout zlwPlotCtrl::WindowLayout() const {
  // wxClientDC wants a non-const window, though measuring does not change it. Passing the DC's own
  // resolution as p_dpi gives a pen scale of 1.
  wxClientDC dc(const_cast<zlwPlotCtrl *>(this));
  return ComputeLayout(dc, GetClientRect(), dc.GetPPI().y);
}

void zlwPlotCtrl::ChooseTicks(wxDC &p_dc, const Layout &p_layout) {
  // The members set here describe the latest draw, whatever DC it went to; steps and counts are
  // reset first so that a plot without area keeps none from the draw before.
  m_areaRect = p_layout.area;
  m_xAxisTickStep = m_yAxisTickStep = 0.0;
  m_xAxisTickCount = m_yAxisTickCount = 0;
  if (p_layout.HasArea()) {
    // Pixels per unit of value: an area 200 wide over a view 10 wide gives 20.
    m_zoom = wxPoint2DDouble(p_layout.area.width / m_viewRect.m_width,
                             p_layout.area.height / m_viewRect.m_height);
    p_dc.SetFont(m_axisFont);
    const double left = m_viewRect.m_x, right = m_viewRect.m_x + m_viewRect.m_width;
    // The x labels of the view's ends, with a label's height between labels.
    auto xSpacing = [&](int p_decimals) {
      const wxString format = zlwPlotTickFormat(p_decimals);
      return std::max(TextSize(p_dc, wxString::Format(format, left)).x,
                      TextSize(p_dc, wxString::Format(format, right)).x) +
             2 * p_layout.textHeight;
    };
    // The needed spacing depends on the decimals of the labels, so it is passed as a function of
    // them, not as a number.
    m_xAxisTickStep = zlwPlotChooseStep(m_viewRect.m_width, p_layout.area.width, xSpacing);
    m_yAxisTickStep = zlwPlotChooseStep(m_viewRect.m_height, p_layout.area.height,
                                        [&](int) { return 2 * p_layout.textHeight; });
  } else {
    m_zoom = wxPoint2DDouble(0.0, 0.0);
  }
  if (m_xAxisTickStep > 0.0) {
    m_xAxisTickCount = zlwPlotTickCount(m_viewRect.m_width, m_xAxisTickStep);
    m_xAxisTickFormat = zlwPlotTickFormat(zlwPlotStepDecimals(m_xAxisTickStep));
  }
  if (m_yAxisTickStep > 0.0) {
    m_yAxisTickCount = zlwPlotTickCount(m_viewRect.m_height, m_yAxisTickStep);
    m_yAxisTickFormat = zlwPlotTickFormat(zlwPlotStepDecimals(m_yAxisTickStep));
  }
  CalcXAxisTickPositions();
  if (!zlwPlotCalcTicks(
          m_yAxisTickStep, m_viewRect.m_y, m_zoom.m_y, m_areaRect.height, m_yAxisTickCount,
          m_yAxisTickFormat, [](double p_y) { return p_y; }, m_yAxisTicks, m_yAxisTickLabels)) {
    ReportError(NotFiniteMessage);
  }
}

void zlwPlotCtrl::CalcXAxisTickPositions() {
  CalcXTicks([](double p_x) { return p_x; });
}

void zlwPlotCtrl::CalcXTicks(const std::function<double(double)> &p_labelValue) {
  if (!zlwPlotCalcTicks(m_xAxisTickStep, m_viewRect.m_x, m_zoom.m_x, m_areaRect.width,
                        m_xAxisTickCount, m_xAxisTickFormat, p_labelValue, m_xAxisTicks,
                        m_xAxisTickLabels)) {
    ReportError(NotFiniteMessage);
  }
}

//----------------------------------------------------------------------------
//                                 Drawing
//----------------------------------------------------------------------------

wxPen zlwPlotCtrl::ScaledPen(const wxPen &p_pen, const Layout &p_layout) const {
  wxPen pen(p_pen);
  if (pen.IsOk()) {
    // At a factor of 6.25 a width of 1 becomes 6; the lower bound raises a pen of width 0 to one
    // pixel.
    pen.SetWidth(std::max(1, static_cast<int>(std::lround(pen.GetWidth() * p_layout.penScale))));
  }
  return pen;
}

void zlwPlotCtrl::DrawWholePlot(wxDC &p_dc, const wxRect &p_rect, double p_dpi) {
  if (p_rect.width <= 0 || p_rect.height <= 0) {
    return;
  }
  // Layout, then ticks, then painting: the grid, curves and axes read the ticks and zoom that
  // ChooseTicks stores for this DC.
  const Layout layout = ComputeLayout(p_dc, p_rect, p_dpi);
  ChooseTicks(p_dc, layout);

  wxDCClipper clip(p_dc, p_rect);
  p_dc.SetPen(*wxTRANSPARENT_PEN);
  p_dc.SetBrush(wxBrush(GetBackgroundColour()));
  p_dc.DrawRectangle(p_rect);
  if (layout.HasArea()) {
    if (m_drawGrid) {
      DrawGrid(p_dc, layout);
    }
    DrawCurves(p_dc, layout);
    DrawAxes(p_dc, layout);
  }
  DrawAxisLabels(p_dc, layout);
  if (!layout.key.IsEmpty()) {
    DrawKey(p_dc, layout);
  }
}

void zlwPlotCtrl::DrawGrid(wxDC &p_dc, const Layout &p_layout) {
  const wxRect &area = p_layout.area;
  p_dc.SetPen(ScaledPen(wxPen(m_gridColour, 1, wxPENSTYLE_SOLID), p_layout));
  for (const int x : m_xAxisTicks) {
    if (x > 0 && x < area.width) {
      p_dc.DrawLine(area.x + x, area.y, area.x + x, area.y + area.height);
    }
  }
  for (const int y : m_yAxisTicks) {
    if (y > 0 && y < area.height) {
      // Tick offsets count upwards from the bottom, pixel rows downwards: offset 30 in an area
      // from row 10 with height 100 is row 80.
      const int row = area.y + area.height - y;
      p_dc.DrawLine(area.x, row, area.x + area.width, row);
    }
  }
}

void zlwPlotCtrl::DrawCurves(wxDC &p_dc, const Layout &p_layout) {
  for (int i = 0; i < GetCurveCount(); i++) {
    if (i != m_activeIndex) {
      DrawCurve(p_dc, p_layout, *m_curves[i], m_curves[i]->GetPen(zlwPLOTPEN_NORMAL));
    }
  }
  // The active curve on top of the others.
  if (m_activeIndex >= 0) {
    const zlwPlotData &curve = *m_curves[m_activeIndex];
    DrawCurve(p_dc, p_layout, curve, curve.GetPen(zlwPLOTPEN_ACTIVE));
  }
}

void zlwPlotCtrl::DrawCurve(wxDC &p_dc, const Layout &p_layout, const zlwPlotData &p_curve,
                            const wxPen &p_pen) {
  const wxRect &area = p_layout.area;
  // Both loops below run over xs and index ys alike, so ys must be at least as long.
  const std::vector<double> &xs = p_curve.GetXData(), &ys = p_curve.GetYData();
  // Pixel position of value 0, so that a point needs only one product and one sum: with area.x =
  // 50, a view from 2 and a zoom of 20, left is 10 and the value 3 lands at 70.
  const double left = area.x - m_viewRect.m_x * m_zoom.m_x;
  const double bottom = area.y + area.height + m_viewRect.m_y * m_zoom.m_y;
  auto pixelX = [&](size_t i) { return left + xs[i] * m_zoom.m_x; };
  auto pixelY = [&](size_t i) { return bottom - ys[i] * m_zoom.m_y; };
  const wxPen pen = ScaledPen(p_pen, p_layout);
  p_dc.SetPen(pen);
  p_dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const wxRect2DDouble clip(area.x, area.y, area.width, area.height);

  if (m_drawLines) {
    // Its destructor at the end of this block hands over the last run, so no Finish call is needed
    // and the lines are complete before the symbols.
    zlwPlotPolyline line(clip, [&p_dc](const std::vector<wxPoint> &p_run) {
      if (p_run.size() == 1) {
        p_dc.DrawPoint(p_run[0]);
      } else {
        p_dc.DrawLines(static_cast<int>(p_run.size()), p_run.data());
      }
    });
    for (size_t i = 0; i < xs.size(); i++) {
      line.Add(pixelX(i), pixelY(i));
    }
  }
  if (m_drawSymbols) {
    const int radius = std::max(2, p_layout.textHeight / 5);
    wxPoint last(INT_MIN, INT_MIN);
    for (size_t i = 0; i < xs.size(); i++) {
      const double x = pixelX(i), y = pixelY(i);
      // Written as a negated test so that NaN, for which these comparisons are false, is skipped
      // too; it also keeps huge values away from the conversion to int.
      if (!(x >= clip.m_x && x <= clip.m_x + clip.m_width && y >= clip.m_y &&
            y <= clip.m_y + clip.m_height)) {
        continue;
      }
      const wxPoint point(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
      // Neighbouring points on the same pixel give one circle; last starts at a position that no
      // point in the area can have.
      if (point != last) {
        p_dc.DrawCircle(point, radius);
        last = point;
      }
    }
  }
}

void zlwPlotCtrl::DrawAxes(wxDC &p_dc, const Layout &p_layout) {
  const wxRect &area = p_layout.area;
  p_dc.SetPen(ScaledPen(wxPen(m_axisColour, 1, wxPENSTYLE_SOLID), p_layout));
  p_dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // One more than the area each way: DrawRectangle covers exactly width columns, and with area.x =
  // 50 and width 200 the right side must stand at column 250, where a tick of offset 200 falls.
  p_dc.DrawRectangle(area.x, area.y, area.width + 1, area.height + 1);
  p_dc.SetFont(m_axisFont);
  p_dc.SetTextForeground(m_axisColour);
  p_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const int bottom = area.y + area.height;
  if (HasFlag(zlwPLOT_X_AXIS)) {
    for (size_t i = 0; i < m_xAxisTicks.size(); i++) {
      const int x = area.x + m_xAxisTicks[i];
      p_dc.DrawLine(x, bottom, x, bottom + p_layout.tick);
      const wxSize size = TextSize(p_dc, m_xAxisTickLabels[i]);
      p_dc.DrawText(m_xAxisTickLabels[i], x - size.x / 2, bottom + p_layout.tick + p_layout.gap);
    }
  }
  if (HasFlag(zlwPLOT_Y_AXIS)) {
    for (size_t i = 0; i < m_yAxisTicks.size(); i++) {
      const int y = bottom - m_yAxisTicks[i];
      p_dc.DrawLine(area.x - p_layout.tick, y, area.x, y);
      const wxSize size = TextSize(p_dc, m_yAxisTickLabels[i]);
      p_dc.DrawText(m_yAxisTickLabels[i], area.x - p_layout.tick - p_layout.gap - size.x,
                    y - size.y / 2);
    }
  }
}

void zlwPlotCtrl::DrawAxisLabels(wxDC &p_dc, const Layout &p_layout) {
  const wxRect &rect = p_layout.rect;
  // Axis labels are drawn even when no area fits, centred on the whole rectangle then.
  const wxRect area = p_layout.HasArea() ? p_layout.area : rect;
  p_dc.SetFont(m_axisLabelFont);
  p_dc.SetTextForeground(m_axisLabelColour);
  p_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (m_showXLabel && !m_xLabel.empty()) {
    const wxSize size = TextSize(p_dc, m_xLabel);
    p_dc.DrawText(m_xLabel, area.x + area.width / 2 - size.x / 2,
                  rect.GetBottom() - p_layout.gap - p_layout.labelHeight + 1);
  }
  if (m_showYLabel && !m_yLabel.empty()) {
    // Turned a quarter counter-clockwise about its top-left corner: it
    // reads upwards and its top faces the left edge.
    const wxSize size = TextSize(p_dc, m_yLabel);
    p_dc.DrawRotatedText(m_yLabel, rect.x + p_layout.gap, area.y + area.height / 2 + size.x / 2,
                         90.0);
  }
}

void zlwPlotCtrl::DrawKey(wxDC &p_dc, const Layout &p_layout) {
  const wxRect &key = p_layout.key;
  wxDCClipper clip(p_dc, key);
  p_dc.SetPen(ScaledPen(wxPen(m_gridColour.ChangeLightness(70), 1, wxPENSTYLE_SOLID), p_layout));
  p_dc.SetBrush(wxBrush(GetBackgroundColour()));
  p_dc.DrawRectangle(key);
  p_dc.SetFont(m_axisFont);
  p_dc.SetTextForeground(*wxBLACK);
  p_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  for (int i = 0; i < GetCurveCount(); i++) {
    const zlwPlotData &curve = *m_curves[i];
    // Entries fill one column downwards before the next: with 2 rows, curve 3 is in column 1, row
    // 1, both counted from 0.
    const int x = key.x + p_layout.gap + (i / p_layout.keyRows) * p_layout.keyEntryWidth;
    const int y = key.y + p_layout.gap + (i % p_layout.keyRows) * p_layout.keyEntryHeight;
    const int middle = y + p_layout.keyEntryHeight / 2;
    p_dc.SetPen(ScaledPen(curve.GetPen(i == m_activeIndex ? zlwPLOTPEN_ACTIVE : zlwPLOTPEN_NORMAL),
                          p_layout));
    p_dc.DrawLine(x, middle, x + p_layout.keySwatch, middle);
    p_dc.DrawText(curve.GetName(), x + p_layout.keySwatch + p_layout.gap,
                  middle - p_layout.textHeight / 2);
  }
}

void zlwPlotCtrl::OnPaint(wxPaintEvent &) {
  wxAutoBufferedPaintDC dc(this);
  DrawWholePlot(dc, GetClientRect(), dc.GetPPI().y);
  if (m_drag == Drag::Zoom) {
    // The zoom frame is painted over each full redraw and so needs no erasing. Adding 1 includes
    // both corner pixels: from 10 to 13 are 4.
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(std::min(m_dragStart.x, m_dragNow.x), std::min(m_dragStart.y, m_dragNow.y),
                     std::abs(m_dragNow.x - m_dragStart.x) + 1,
                     std::abs(m_dragNow.y - m_dragStart.y) + 1);
  }
}

void zlwPlotCtrl::OnSize(wxSizeEvent &p_event) {
  Refresh(false);
  p_event.Skip();
}

//----------------------------------------------------------------------------
//                                  Mouse
//----------------------------------------------------------------------------

wxPoint2DDouble zlwPlotCtrl::ToValue(const Layout &p_layout, const wxPoint &p_pixel) const {
  // Inverse of the mapping in DrawCurve, with y turned round. The area must not be empty, which
  // the callers check with HasArea; pixels outside it give values beyond the view.
  const wxRect &area = p_layout.area;
  return wxPoint2DDouble(m_viewRect.m_x + (p_pixel.x - area.x) * m_viewRect.m_width / area.width,
                         m_viewRect.m_y + (area.y + area.height - p_pixel.y) * m_viewRect.m_height /
                                              area.height);
}

void zlwPlotCtrl::ZoomAbout(const wxPoint &p_pixel, double p_factor) {
  const Layout layout = WindowLayout();
  if (!layout.HasArea()) {
    return;
  }
  // The value under the mouse keeps its place: with a view from 0 to 10, the mouse at 4 and a
  // factor of 0.8, the new view runs from 0.8 to 8.8, and 4 is still at 0.4 of the width.
  const wxPoint2DDouble value = ToValue(layout, p_pixel);
  SetViewRect(wxRect2DDouble(value.m_x - (value.m_x - m_viewRect.m_x) * p_factor,
                             value.m_y - (value.m_y - m_viewRect.m_y) * p_factor,
                             m_viewRect.m_width * p_factor, m_viewRect.m_height * p_factor),
              true);
}

void zlwPlotCtrl::EndDrag() {
  m_drag = Drag::None;
  if (HasCapture()) {
    ReleaseMouse();
  }
  Refresh(false);
}

// Left drags select a zoom rectangle, right drags move the view. One drag runs at a time: a press
// inside the area starts it, and only the release of the button that started it completes it.
// Events without a use here are skipped for other handlers.
void zlwPlotCtrl::OnMouse(wxMouseEvent &p_event) {
  const wxPoint position = p_event.GetPosition();
  if (p_event.LeftDClick()) {
    EndDrag();
    MakeCurveVisible(-1, true);
    return;
  }
  if (p_event.LeftDown() || p_event.RightDown()) {
    const Layout layout = WindowLayout();
    if (m_drag != Drag::None || !layout.HasArea() || !layout.area.Contains(position)) {
      p_event.Skip();
      return;
    }
    m_drag = p_event.LeftDown() ? Drag::Zoom : Drag::Pan;
    m_dragStart = m_dragNow = position;
    m_dragStartView = m_viewRect;
    CaptureMouse();
    return;
  }
  if (p_event.Dragging() && m_drag != Drag::None) {
    m_dragNow = position;
    if (m_drag == Drag::Pan) {
      const Layout layout = WindowLayout();
      if (layout.HasArea()) {
        // Each move starts again from the view at the press, so rounding does not add up. In an
        // area 200 wide with a view 10 wide, 40 pixels to the right lower m_x by 2; y has the
        // other sign because pixel rows grow downwards.
        wxRect2DDouble view = m_dragStartView;
        view.m_x -= (position.x - m_dragStart.x) * view.m_width / layout.area.width;
        view.m_y += (position.y - m_dragStart.y) * view.m_height / layout.area.height;
        SetViewRect(view, true);
      }
    } else {
      Refresh(false);
    }
    return;
  }
  if ((p_event.LeftUp() && m_drag == Drag::Zoom) || (p_event.RightUp() && m_drag == Drag::Pan)) {
    // Read before EndDrag, which sets m_drag back to None.
    const bool zoom = m_drag == Drag::Zoom;
    const wxPoint start = m_dragStart;
    EndDrag();
    const Layout layout = WindowLayout();
    if (zoom && layout.HasArea() && std::abs(position.x - start.x) >= MinZoomDrag &&
        std::abs(position.y - start.y) >= MinZoomDrag) {
      // Both corners are converted with the old view, before SetViewRect changes it; min and fabs
      // allow a drag in any direction.
      const wxPoint2DDouble a = ToValue(layout, start), b = ToValue(layout, position);
      SetViewRect(wxRect2DDouble(std::min(a.m_x, b.m_x), std::min(a.m_y, b.m_y),
                                 std::fabs(a.m_x - b.m_x), std::fabs(a.m_y - b.m_y)),
                  true);
    }
    return;
  }
  p_event.Skip();
}

void zlwPlotCtrl::OnMouseWheel(wxMouseEvent &p_event) {
  const Layout layout = WindowLayout();
  if (!layout.HasArea() || !layout.area.Contains(p_event.GetPosition())) {
    p_event.Skip();
    return;
  }
  const int delta = std::max(1, p_event.GetWheelDelta());
  // Fine wheels report parts of a notch, so the rest is carried over: with a delta of 120, three
  // turns of 40 make one zoom step. Division truncates toward zero, so -150 gives -1 and keeps
  // -30.
  m_wheelRotation += p_event.GetWheelRotation();
  const int notches = m_wheelRotation / delta;
  m_wheelRotation -= notches * delta;
  // The factor is a power of WheelZoom: 1 notch gives 1 / 1.25 = 0.8 of the view's extent, 2
  // notches give 0.64, and -1 gives 1.25.
  if (notches != 0) {
    // Turning the wheel away from the user zooms in.
    ZoomAbout(p_event.GetPosition(), std::pow(WheelZoom, -notches));
  }
}

void zlwPlotCtrl::OnCaptureLost(wxMouseCaptureLostEvent &) {
  // The capture is already gone, so nothing is released here, unlike in EndDrag; wxWidgets
  // requires a window that captures the mouse to handle this event.
  m_drag = Drag::None;
  Refresh(false);
}
