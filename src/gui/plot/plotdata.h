// zlwPlotData: one named curve of a zlwPlotCtrl: its points in order, the
// name the key shows, and a pen for each state the curve can be drawn in.
//
// Points are numbered from 0 and hold an x and a y value; a point with a
// value that is not finite is not drawn and breaks the line. The bounding
// rectangle of the finite points is computed when it is first asked for
// after a change, so filling a curve and then fitting the view to it costs
// one pass over the points. Indexes outside 0..GetCount() - 1 raise
// Zelvon::IndexException.

#ifndef ZELVON_GUI_PLOT_PLOTDATA_H
#define ZELVON_GUI_PLOT_PLOTDATA_H

#include <vector>

#include <wx/geometry.h>
#include <wx/pen.h>
#include <wx/string.h>

#include "libzelvon/libzelvon.h"

// The states a curve is drawn in: as any curve, or as the control's active one.
enum zlwPlotPen_Type { zlwPLOTPEN_NORMAL, zlwPLOTPEN_ACTIVE, zlwPLOTPEN_MAXTYPE };

class zlwPlotData {
public:
  // p_count points, all at (0, 0); the default pens (normal black, active
  // teal and wider, both solid).
  explicit zlwPlotData(int p_count = 0);

  int GetCount() const { return static_cast<int>(m_x.size()); }
  double GetXValue(int p_index) const { return m_x[CheckIndex(p_index)]; }
  double GetYValue(int p_index) const { return m_y[CheckIndex(p_index)]; }
  void SetXValue(int p_index, double p_x);
  void SetYValue(int p_index, double p_y);
  void SetValue(int p_index, double p_x, double p_y);
  const std::vector<double> &GetXData() const { return m_x; }
  const std::vector<double> &GetYData() const { return m_y; }

  const wxString &GetName() const { return m_name; }
  void SetName(const wxString &p_name) { m_name = p_name; }

  const wxPen &GetPen(zlwPlotPen_Type p_type) const;
  void SetPen(zlwPlotPen_Type p_type, const wxPen &p_pen);

  // The smallest rectangle holding every point with finite values; false
  // when there is none.
  bool GetBoundingRect(wxRect2DDouble &p_rect) const;

private:
  size_t CheckIndex(int p_index) const;

  std::vector<double> m_x, m_y;
  wxString m_name;
  wxPen m_pens[zlwPLOTPEN_MAXTYPE];
  mutable bool m_boundsKnown = false, m_hasBounds = false;
  mutable wxRect2DDouble m_bounds;
};

#endif // ZELVON_GUI_PLOT_PLOTDATA_H
