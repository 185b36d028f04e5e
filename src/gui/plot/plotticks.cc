#include "gui/plot/plotticks.h"

#include <climits>
#include <cmath>

double zlwPlotNiceStep(double p_least) {
  double power = std::pow(10.0, std::floor(std::log10(p_least)));
  // log10 may land a hair below an exact power of ten.
  if (power > p_least) {
    power /= 10.0;
  }
  for (;;) {
    for (const double factor : {1.0, 2.0, 5.0}) {
      if (factor * power >= p_least) {
        return factor * power;
      }
    }
    power *= 10.0;
  }
}

int zlwPlotStepDecimals(double p_step) {
  const int decimals = -static_cast<int>(std::floor(std::log10(p_step) + 1e-9));
  return std::max(0, std::min(20, decimals));
}

wxString zlwPlotTickFormat(int p_decimals) { return wxString::Format("%%.%df", p_decimals); }

double zlwPlotChooseStep(double p_range, int p_pixels, const std::function<int(int)> &p_spacing) {
  if (!(p_range > 0.0) || !std::isfinite(p_range) || p_pixels <= 0) {
    return 0.0;
  }
  // The steps from one pixel's width up, until one leaves its labels room;
  // about three steps a decade.
  double step = zlwPlotNiceStep(p_range / p_pixels);
  while (step * p_pixels / p_range < p_spacing(zlwPlotStepDecimals(step))) {
    const double next = zlwPlotNiceStep(step * 1.5);
    if (!std::isfinite(next)) {
      break;
    }
    step = next;
  }
  return step;
}

int zlwPlotTickCount(double p_range, double p_step) {
  const double steps = std::floor(p_range / p_step) + 2.0;
  return steps < INT_MAX ? static_cast<int>(steps) : INT_MAX;
}

namespace {

int TickPixel(double p_value, double p_origin, double p_zoom) {
  const double p = (p_value - p_origin) * p_zoom + 0.5;
  if (p >= static_cast<double>(INT_MAX)) {
    return INT_MAX;
  }
  if (p <= static_cast<double>(INT_MIN)) {
    return INT_MIN;
  }
  return static_cast<int>(p);
}

} // namespace

bool zlwPlotCalcTicks(double p_step, double p_origin, double p_zoom, int p_width, int p_count,
                      const wxString &p_format, const std::function<double(double)> &p_labelValue,
                      std::vector<int> &p_positions, wxArrayString &p_labels) {
  p_positions.clear();
  p_labels.clear();
  // Each value as a whole multiple of the step: repeated addition would
  // drift, and 0.1 added ten times is not 1.
  const double first = std::ceil(p_origin / p_step);
  for (int i = 0; i < p_count; i++) {
    const double value = (first + i) * p_step;
    if (!std::isfinite(value)) {
      return false;
    }
    const int pixel = TickPixel(value, p_origin, p_zoom);
    if (pixel >= -1 && pixel <= p_width + 1) {
      const double shown = std::fabs(value) < std::fabs(p_step) * 1e-9 ? 0.0 : value;
      p_positions.push_back(pixel);
      p_labels.Add(wxString::Format(p_format, p_labelValue(shown)));
    }
  }
  return true;
}
