/*
 * Keeps a curve's coordinates in two parallel vectors and caches the rectangle around them.
 * Indexes are checked before any write, so a rejected one leaves points and cache as they were.
 * The point setters only mark the cache stale, and GetBoundingRect rebuilds it when needed, even
 * on a const curve.
 */
#include "gui/plot/plotdata.h"

#include <algorithm>
#include <cmath>

zlwPlotData::zlwPlotData(int p_count)
    : m_x(std::max(0, p_count), 0.0), m_y(std::max(0, p_count), 0.0) {
  m_pens[zlwPLOTPEN_NORMAL] = wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID);
  m_pens[zlwPLOTPEN_ACTIVE] = wxPen(wxColour(0, 128, 128), 2, wxPENSTYLE_SOLID);
}

size_t zlwPlotData::CheckIndex(int p_index) const {
  if (p_index < 0 || p_index >= GetCount()) {
    throw Zelvon::IndexException();
  }
  return static_cast<size_t>(p_index);
}

void zlwPlotData::SetXValue(int p_index, double p_x) {
  m_x[CheckIndex(p_index)] = p_x;
  m_boundsKnown = false;
}

void zlwPlotData::SetYValue(int p_index, double p_y) {
  m_y[CheckIndex(p_index)] = p_y;
  m_boundsKnown = false;
}

void zlwPlotData::SetValue(int p_index, double p_x, double p_y) {
  const size_t index = CheckIndex(p_index);
  m_x[index] = p_x;
  m_y[index] = p_y;
  m_boundsKnown = false;
}

const wxPen &zlwPlotData::GetPen(zlwPlotPen_Type p_type) const {
  if (p_type < 0 || p_type >= zlwPLOTPEN_MAXTYPE) {
    throw Zelvon::IndexException();
  }
  return m_pens[p_type];
}

void zlwPlotData::SetPen(zlwPlotPen_Type p_type, const wxPen &p_pen) {
  if (p_type < 0 || p_type >= zlwPLOTPEN_MAXTYPE) {
    throw Zelvon::IndexException();
  }
  m_pens[p_type] = p_pen;
}

bool zlwPlotData::GetBoundingRect(wxRect2DDouble &p_rect) const {
  if (!m_boundsKnown) {
    double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
    m_hasBounds = false;
    for (size_t i = 0; i < m_x.size(); i++) {
      const double x = m_x[i], y = m_y[i];
      // One bad coordinate drops the whole point, so (3, NaN) does not widen the x range either.
      if (!std::isfinite(x) || !std::isfinite(y)) {
        continue;
      }
      // Starting from the first finite point keeps the initial zeros out of the result: (5, 7) and
      // (8, 6) give left 5, bottom 6, width 3, height 1.
      if (!m_hasBounds) {
        left = right = x;
        bottom = top = y;
        m_hasBounds = true;
      } else {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
      }
    }
    m_bounds = wxRect2DDouble(left, bottom, right - left, top - bottom);
    m_boundsKnown = true;
  }
  // Without a finite point the caller's p_rect stays untouched.
  if (m_hasBounds) {
    p_rect = m_bounds;
  }
  return m_hasBounds;
}
