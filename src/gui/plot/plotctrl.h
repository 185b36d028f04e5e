// zlwPlotCtrl: a plot window of named curves (zlwPlotData) against an x and
// a y axis, with a grid, tick labels, axis labels and a key, that the user
// zooms and pans with the mouse and that draws itself into any device
// context (the window, a bitmap, a printout, an SVG file).
//
// Interface at a glance:
// - Curves: AddCurve takes ownership; DeleteCurve(-1) deletes them all. One
//   curve may be the active one, drawn with its active pen. With
//   GetFitPlotOnNewCurve (on by default) every added curve refits the view
//   to all curves.
// - View: the rectangle of data values shown (GetViewRect, SetViewRect);
//   MakeCurveVisible fits it to one or all curves with a margin of
//   FitMargin of the curves' extent on every side. A new control shows
//   0..1 by 0..1.
// - Look: the style's zlwPLOT_X_AXIS and zlwPLOT_Y_AXIS show the axes with
//   their tick labels; fonts and colours of the tick labels and axes and of
//   the axis labels; the width reserved for the y tick labels; the grid,
//   lines, symbols and key switched on and off.
// - Ticks: every drawing lays the axes out anew. For each axis it chooses
//   a step of 1, 2 or 5 times a power of ten, so that labels do not crowd,
//   the number of ticks to walk and a printf label format, then places the
//   ticks. The x placing is the virtual CalcXAxisTickPositions: it reads
//   m_xAxisTickStep, m_xAxisTickCount, m_xAxisTickFormat, the view
//   (m_viewRect), the zoom (m_zoom) and the plot area (m_areaRect), and
//   fills m_xAxisTicks (pixels from the area's left edge) and
//   m_xAxisTickLabels. Overrides call CalcXTicks with a label function of
//   their own; a tick value that is not finite is reported through
//   zlwEVT_PLOT_ERROR ("axis label is not finite").
// - Drawing: DrawWholePlot(dc, rect, dpi) draws the whole plot into the
//   rectangle: texts in the fonts' point sizes on that device, pen widths
//   in pixels of p_dpi per inch (a pen of width 1 is 1/72 inch at 72 dpi,
//   and never thinner than a device pixel), and the layout measured from
//   the texts. The ticks, zoom and area of the last
//   drawing stay readable (GetXAxisTickLabels, GetZoom, GetPlotAreaRect).
// - Mouse: dragging with the left button draws a rectangle and zooms into
//   it, dragging with the right button pans, the wheel zooms about the
//   pointer, a left double click fits the view to all curves. Each sends
//   zlwEVT_PLOT_VIEW_CHANGED (see plotevent.h).
//
// Geometry: the plot area's frame lies on its left and right pixel columns
// x and x + width and its rows y and y + height; the view's edges map onto
// the frame, so the zoom is width / view width pixels per unit.
//
// Cost: a drawing is linear in the points of the curves; segments are
// clipped to the area before they reach the device, and points closer than
// two pixels to the one drawn before are left out (see plotclip.h). Adding and fitting are linear
// in the points of the new curve (bounding rectangles are kept per curve). Nothing is redrawn but
// on Refresh and paint.

#ifndef ZELVON_GUI_PLOT_PLOTCTRL_H
#define ZELVON_GUI_PLOT_PLOTCTRL_H

#include <functional>
#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/geometry.h>
#include <wx/window.h>

#include "gui/plot/plotdata.h"
#include "gui/plot/plotevent.h"

// Window styles.
enum {
  zlwPLOT_X_AXIS = 0x0001,
  zlwPLOT_Y_AXIS = 0x0002,
  zlwPLOT_DEFAULT = zlwPLOT_X_AXIS | zlwPLOT_Y_AXIS
};

class zlwPlotCtrl : public wxWindow {
public:
  // The share of the curves' extent added on each side when fitting.
  static constexpr double FitMargin = 0.04;

  zlwPlotCtrl(wxWindow *p_parent, wxWindowID p_id = wxID_ANY,
              const wxPoint &p_position = wxDefaultPosition, const wxSize &p_size = wxDefaultSize,
              long p_style = zlwPLOT_DEFAULT, const wxString &p_name = "zlwPlotCtrl");
  ~zlwPlotCtrl() override;

  // --- Curves ---
  // Takes ownership of p_curve (false for null); with p_select it becomes
  // the active curve.
  bool AddCurve(zlwPlotData *p_curve, bool p_select = true, bool p_sendEvent = true);
  // One curve, or every curve with -1; false for another index.
  bool DeleteCurve(int p_index, bool p_sendEvent = true);
  int GetCurveCount() const { return static_cast<int>(m_curves.size()); }
  // Null outside 0..GetCurveCount() - 1.
  zlwPlotData *GetCurve(int p_index) const;
  // -1 when no curve is active.
  int GetActiveIndex() const { return m_activeIndex; }
  void SetActiveIndex(int p_index, bool p_sendEvent = true);
  bool GetFitPlotOnNewCurve() const { return m_fitOnNewCurve; }
  void SetFitPlotOnNewCurve(bool p_fit) { m_fitOnNewCurve = p_fit; }

  // --- View ---
  const wxRect2DDouble &GetViewRect() const { return m_viewRect; }
  // A rectangle that is not finite or not of positive size is ignored.
  void SetViewRect(const wxRect2DDouble &p_view, bool p_sendEvent = true);
  // Fits the view to one curve or, with -1, to all; false (view unchanged)
  // when they have no finite point.
  bool MakeCurveVisible(int p_index, bool p_sendEvent = true);
  // Of the last drawing: pixels per unit in x and y, and the plot area.
  wxPoint2DDouble GetZoom() const { return m_zoom; }
  const wxRect &GetPlotAreaRect() const { return m_areaRect; }

  // --- Look ---
  const wxFont &GetAxisFont() const { return m_axisFont; }
  // Also reserves the width of long numbers for the y tick labels.
  void SetAxisFont(const wxFont &p_font);
  const wxColour &GetAxisColour() const { return m_axisColour; }
  void SetAxisColour(const wxColour &p_colour);
  const wxFont &GetAxisLabelFont() const { return m_axisLabelFont; }
  void SetAxisLabelFont(const wxFont &p_font);
  const wxColour &GetAxisLabelColour() const { return m_axisLabelColour; }
  void SetAxisLabelColour(const wxColour &p_colour);
  const wxColour &GetGridColour() const { return m_gridColour; }
  void SetGridColour(const wxColour &p_colour);
  // The width for the y tick labels, in this window's pixels; other devices
  // scale it with the axis font.
  int GetYAxisTextWidth() const { return m_yAxisTextWidth; }
  void SetYAxisTextWidth(int p_width);

  const wxString &GetXAxisLabel() const { return m_xLabel; }
  void SetXAxisLabel(const wxString &p_label);
  const wxString &GetYAxisLabel() const { return m_yLabel; }
  void SetYAxisLabel(const wxString &p_label);
  bool GetShowXAxisLabel() const { return m_showXLabel; }
  void SetShowXAxisLabel(bool p_show);
  bool GetShowYAxisLabel() const { return m_showYLabel; }
  void SetShowYAxisLabel(bool p_show);
  bool GetShowKey() const { return m_showKey; }
  void SetShowKey(bool p_show);
  bool GetDrawSymbols() const { return m_drawSymbols; }
  void SetDrawSymbols(bool p_draw);
  bool GetDrawLines() const { return m_drawLines; }
  void SetDrawLines(bool p_draw);
  bool GetDrawGrid() const { return m_drawGrid; }
  void SetDrawGrid(bool p_draw);

  // --- Drawing ---
  void DrawWholePlot(wxDC &p_dc, const wxRect &p_rect, double p_dpi = 72.0);

  // --- Ticks of the last drawing ---
  double GetXAxisTickStep() const { return m_xAxisTickStep; }
  int GetXAxisTickCount() const { return m_xAxisTickCount; }
  const wxString &GetXAxisTickFormat() const { return m_xAxisTickFormat; }
  const std::vector<int> &GetXAxisTickPositions() const { return m_xAxisTicks; }
  const wxArrayString &GetXAxisTickLabels() const { return m_xAxisTickLabels; }
  double GetYAxisTickStep() const { return m_yAxisTickStep; }
  // Pixels up from the area's bottom edge.
  const std::vector<int> &GetYAxisTickPositions() const { return m_yAxisTicks; }
  const wxArrayString &GetYAxisTickLabels() const { return m_yAxisTickLabels; }

protected:
  // Places the x ticks of the layout being drawn; the default labels each
  // with its own value.
  virtual void CalcXAxisTickPositions();
  // The x ticks with labels p_labelValue(x), by zlwPlotCalcTicks over the
  // members above; a value that is not finite stops them and is reported.
  void CalcXTicks(const std::function<double(double)> &p_labelValue);
  // Queues zlwEVT_PLOT_ERROR with the message.
  void ReportError(const wxString &p_message);

  wxSize DoGetBestSize() const override;

  wxRect2DDouble m_viewRect;
  wxRect m_areaRect;
  wxPoint2DDouble m_zoom;
  double m_xAxisTickStep = 0.0;
  int m_xAxisTickCount = 0;
  wxString m_xAxisTickFormat;
  std::vector<int> m_xAxisTicks;
  wxArrayString m_xAxisTickLabels;

private:
  struct Layout;
  enum class Drag { None, Zoom, Pan };

  Layout ComputeLayout(wxDC &p_dc, const wxRect &p_rect, double p_dpi) const;
  Layout WindowLayout() const;
  void ChooseTicks(wxDC &p_dc, const Layout &p_layout);
  void DrawGrid(wxDC &p_dc, const Layout &p_layout);
  void DrawCurves(wxDC &p_dc, const Layout &p_layout);
  void DrawCurve(wxDC &p_dc, const Layout &p_layout, const zlwPlotData &p_curve,
                 const wxPen &p_pen);
  void DrawAxes(wxDC &p_dc, const Layout &p_layout);
  void DrawAxisLabels(wxDC &p_dc, const Layout &p_layout);
  void DrawKey(wxDC &p_dc, const Layout &p_layout);
  wxPen ScaledPen(const wxPen &p_pen, const Layout &p_layout) const;
  void SendPlotEvent(wxEventType p_type, int p_curve);
  void Changed();
  // The data value under a window pixel of the area.
  wxPoint2DDouble ToValue(const Layout &p_layout, const wxPoint &p_pixel) const;
  void ZoomAbout(const wxPoint &p_pixel, double p_factor);
  void EndDrag();

  void OnPaint(wxPaintEvent &);
  void OnSize(wxSizeEvent &);
  void OnMouse(wxMouseEvent &);
  void OnMouseWheel(wxMouseEvent &);
  void OnCaptureLost(wxMouseCaptureLostEvent &);

  std::vector<std::unique_ptr<zlwPlotData>> m_curves;
  int m_activeIndex = -1;
  bool m_fitOnNewCurve = true;

  wxFont m_axisFont, m_axisLabelFont;
  wxColour m_axisColour, m_axisLabelColour, m_gridColour;
  int m_yAxisTextWidth = 0;
  // The axis font's text height in this window when the width was set.
  int m_yAxisTextHeight = 0;
  wxString m_xLabel, m_yLabel;
  bool m_showXLabel = false, m_showYLabel = false, m_showKey = false;
  bool m_drawSymbols = true, m_drawLines = true, m_drawGrid = true;

  double m_yAxisTickStep = 0.0;
  int m_yAxisTickCount = 0;
  wxString m_yAxisTickFormat;
  std::vector<int> m_yAxisTicks;
  wxArrayString m_yAxisTickLabels;

  Drag m_drag = Drag::None;
  wxPoint m_dragStart, m_dragNow;
  wxRect2DDouble m_dragStartView;
  int m_wheelRotation = 0;
};

#endif // ZELVON_GUI_PLOT_PLOTCTRL_H
