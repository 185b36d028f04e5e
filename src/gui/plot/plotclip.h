// A polyline clipped to a rectangle, turned into runs of whole pixels.
//
// The points of a curve, already in pixel coordinates (doubles), are given
// one by one; every segment between two finite points is clipped to the
// rectangle, and the visible parts are joined into runs of connected
// pixels. A point that is not finite breaks the line. A point less than
// MinStep pixels (each way) from the last one kept is left out unless it
// ends the run: a dense curve becomes a line through whole pixels without
// a staircase of one-pixel steps, and a run never holds more points than
// there are pixels along it. Each finished run goes to the sink; the sink's
// vector is only valid during the call. A run of one point is a segment
// that stays within one pixel.
//
// Cost: constant per point; the run buffer is reused.

#ifndef ZELVON_GUI_PLOT_PLOTCLIP_H
#define ZELVON_GUI_PLOT_PLOTCLIP_H

#include <functional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/geometry.h>

class zlwPlotPolyline {
public:
  static constexpr int MinStep = 2;

  using Sink = std::function<void(const std::vector<wxPoint> &)>;

  // The rectangle includes its right and bottom edges.
  zlwPlotPolyline(const wxRect2DDouble &p_clip, Sink p_sink);
  ~zlwPlotPolyline() { Finish(); }
  zlwPlotPolyline(const zlwPlotPolyline &) = delete;
  zlwPlotPolyline &operator=(const zlwPlotPolyline &) = delete;

  void Add(double p_x, double p_y);
  // Ends the line: the next point starts a new one.
  void Break();
  // Hands the last run to the sink.
  void Finish();

  // The part of the segment (x0, y0)-(x1, y1) inside the rectangle, as the
  // parameters 0 <= t0 <= t1 <= 1 of its ends; false when none of it is.
  static bool ClipSegment(const wxRect2DDouble &p_clip, double p_x0, double p_y0, double p_x1,
                          double p_y1, double &p_t0, double &p_t1);

private:
  void Append(double p_x, double p_y);
  void Flush();

  wxRect2DDouble m_clip;
  Sink m_sink;
  std::vector<wxPoint> m_run;
  bool m_hasPrevious = false;
  // Whether the run ends at the previous point itself (not at a clipped part).
  bool m_runAtPrevious = false;
  double m_previousX = 0.0, m_previousY = 0.0;
  // The last point left out of the run, which ends it if nothing follows.
  wxPoint m_pending;
  bool m_hasPending = false;
};

#endif // ZELVON_GUI_PLOT_PLOTCLIP_H
