// The ticks of one plot axis: choosing a step, the label format that goes
// with it, and the pixel positions and texts of the ticks in view.
//
// Steps are 1, 2 or 5 times a power of ten. An axis shows the values from
// its origin on; a value v stands (v - origin) * zoom pixels from the start
// of the axis. Everything here is plain arithmetic on the arguments, with a
// cost linear in the number of ticks.

#ifndef ZELVON_GUI_PLOT_PLOTTICKS_H
#define ZELVON_GUI_PLOT_PLOTTICKS_H

#include <functional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

// The smallest step of the form {1, 2, 5} x 10^k that is at least p_least;
// p_least must be positive and finite.
double zlwPlotNiceStep(double p_least);

// The digits after the decimal point that tell apart the multiples of p_step
// (0 for steps of 1 and more), at most 20.
int zlwPlotStepDecimals(double p_step);

// The printf format of tick labels with that many decimals ("%.1f").
wxString zlwPlotTickFormat(int p_decimals);

// The smallest step for an axis p_range wide on p_pixels pixels whose ticks
// stand at least p_spacing(decimals) pixels apart, where decimals are those
// of the step; 0 when the range or the pixels are not positive and finite.
double zlwPlotChooseStep(double p_range, int p_pixels, const std::function<int(int)> &p_spacing);

// The number of steps to walk from the first multiple of p_step at or past
// the origin so that every tick of an axis p_range wide is reached.
int zlwPlotTickCount(double p_range, double p_step);

// The ticks at the multiples of p_step from the first at or past p_origin
// on, p_count of them: each at its pixel (v - origin) * zoom + 0.5 truncated
// (clamped to the range of int), kept when that lies from -1 to p_width + 1,
// labelled with p_labelValue(v) printed in p_format. Each value is the
// product of its multiple and the step, so a tick at 1 is 1 and not a value
// that repeated additions drifted to; -0 and values within a billionth of a
// step of 0 count as 0. The walk stops at the first value that is not
// finite and then answers false.
bool zlwPlotCalcTicks(double p_step, double p_origin, double p_zoom, int p_width, int p_count,
                      const wxString &p_format, const std::function<double(double)> &p_labelValue,
                      std::vector<int> &p_positions, wxArrayString &p_labels);

#endif // ZELVON_GUI_PLOT_PLOTTICKS_H
