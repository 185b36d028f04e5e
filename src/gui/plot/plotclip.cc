/*
 * Turns a stream of curve points into clipped runs of pixels. Add clips the segment from the
 * previous point with ClipSegment, Append rounds and thins its ends into m_run, and Flush hands
 * the run to the sink as soon as the line leaves the rectangle or breaks. m_runAtPrevious carries
 * the state between calls: while it is true a segment can continue the open run, otherwise it
 * starts a new one.
 */
#include "gui/plot/plotclip.h"

#include <algorithm>
#include <cmath>
#include <utility>

zlwPlotPolyline::zlwPlotPolyline(const wxRect2DDouble &p_clip, Sink p_sink)
    : m_clip(p_clip), m_sink(std::move(p_sink)) {}

// Example: in a clip from 0 to 10 each way, the segment (-5, 5)-(15, 5) has dx = 20; the left edge
// gives r = -5 / -20 = 0.25, the right edge 15 / 20 = 0.75, so the part from x = 0 to x = 10
// remains. p_t0 and p_t1 are written only on success.
bool zlwPlotPolyline::ClipSegment(const wxRect2DDouble &p_clip, double p_x0, double p_y0,
                                  double p_x1, double p_y1, double &p_t0, double &p_t1) {
  const double dx = p_x1 - p_x0, dy = p_y1 - p_y0;
  // The difference of two finite ends can still overflow.
  if (!std::isfinite(dx) || !std::isfinite(dy)) {
    return false;
  }
  // Liang and Barsky: each edge bounds the parameter from one side.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {p_x0 - p_clip.m_x, p_clip.m_x + p_clip.m_width - p_x0, p_y0 - p_clip.m_y,
                       p_clip.m_y + p_clip.m_height - p_y0};
  double t0 = 0.0, t1 = 1.0;
  for (int edge = 0; edge < 4; edge++) {
    if (p[edge] == 0.0) {
      if (q[edge] < 0.0) {
        return false;
      }
      continue;
    }
    const double r = q[edge] / p[edge];
    if (p[edge] < 0.0) {
      if (r > t1) {
        return false;
      }
      t0 = std::max(t0, r);
    } else {
      if (r < t0) {
        return false;
      }
      t1 = std::min(t1, r);
    }
  }
  p_t0 = t0;
  p_t1 = t1;
  return true;
}

void zlwPlotPolyline::Add(double p_x, double p_y) {
  if (!std::isfinite(p_x) || !std::isfinite(p_y)) {
    Break();
    return;
  }
  if (m_hasPrevious) {
    double t0, t1;
    const double dx = p_x - m_previousX, dy = p_y - m_previousY;
    if (ClipSegment(m_clip, m_previousX, m_previousY, p_x, p_y, t0, t1)) {
      if (t0 > 0.0 || !m_runAtPrevious) {
        Flush();
      }
      // A run still open already ends at the previous point, so its start is not added again.
      if (m_run.empty()) {
        Append(m_previousX + t0 * dx, m_previousY + t0 * dy);
      }
      Append(m_previousX + t1 * dx, m_previousY + t1 * dy);
      m_runAtPrevious = t1 >= 1.0;
      if (!m_runAtPrevious) {
        Flush();
      }
    } else {
      Flush();
      m_runAtPrevious = false;
    }
  }
  m_hasPrevious = true;
  m_previousX = p_x;
  m_previousY = p_y;
}

void zlwPlotPolyline::Break() {
  Flush();
  m_hasPrevious = false;
  m_runAtPrevious = false;
}

void zlwPlotPolyline::Finish() { Break(); }

void zlwPlotPolyline::Append(double p_x, double p_y) {
  // Cuts of far segments may miss the edge by what doubles cannot resolve.
  const double x = std::clamp(p_x, m_clip.m_x, m_clip.m_x + m_clip.m_width);
  const double y = std::clamp(p_y, m_clip.m_y, m_clip.m_y + m_clip.m_height);
  const wxPoint point(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  if (m_run.empty() || std::abs(point.x - m_run.back().x) >= MinStep ||
      std::abs(point.y - m_run.back().y) >= MinStep) {
    m_run.push_back(point);
    m_hasPending = false;
  } else if (point != m_run.back()) {
    // Kept aside: for x = 10, 11, 12 on one row, 11 waits here and is dropped when 12 is kept, but
    // becomes the end if the run stops before that.
    m_pending = point;
    m_hasPending = true;
  }
}

void zlwPlotPolyline::Flush() {
  if (m_hasPending) {
    m_run.push_back(m_pending);
    m_hasPending = false;
  }
  if (!m_run.empty()) {
    m_sink(m_run);
    m_run.clear();
  }
}
