// Reading pictures in the widget tests: the colour of a pixel, and the
// pixels of a rectangle that pass a test, counted with their extent.

#ifndef ZELVON_TESTS_GUI_SHEET_PIXELS_H
#define ZELVON_TESTS_GUI_SHEET_PIXELS_H

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

namespace guitest {

inline wxColour PixelColour(const wxImage &p_image, int p_x, int p_y) {
  return wxColour(p_image.GetRed(p_x, p_y), p_image.GetGreen(p_x, p_y), p_image.GetBlue(p_x, p_y));
}

// The distance of two colours: the sum of their channels' differences.
inline int ColourDistance(const wxColour &p_one, const wxColour &p_other) {
  return std::abs(p_one.Red() - p_other.Red()) + std::abs(p_one.Green() - p_other.Green()) +
         std::abs(p_one.Blue() - p_other.Blue());
}

// How many pixels passed, and the smallest rectangle that holds them
// (left > right when none did).
struct Ink {
  int count = 0, left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};

// The pixels (x, y) of p_rect, clipped to the image, for which p_is holds.
inline Ink FindInk(const wxImage &p_image, const wxRect &p_rect,
                   const std::function<bool(int, int)> &p_is) {
  Ink ink;
  const int bottom = std::min(p_image.GetHeight() - 1, p_rect.GetBottom());
  const int right = std::min(p_image.GetWidth() - 1, p_rect.GetRight());
  for (int y = std::max(0, p_rect.y); y <= bottom; y++) {
    for (int x = std::max(0, p_rect.x); x <= right; x++) {
      if (p_is(x, y)) {
        ink.count++;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
  }
  return ink;
}

// The pixels of p_rect in p_colour.
inline Ink FindColour(const wxImage &p_image, const wxRect &p_rect, const wxColour &p_colour) {
  return FindInk(p_image, p_rect,
                 [&](int p_x, int p_y) { return PixelColour(p_image, p_x, p_y) == p_colour; });
}

// The pixels of p_rect in any colour but p_background.
inline Ink FindNotColour(const wxImage &p_image, const wxRect &p_rect,
                         const wxColour &p_background) {
  return FindInk(p_image, p_rect,
                 [&](int p_x, int p_y) { return PixelColour(p_image, p_x, p_y) != p_background; });
}

} // namespace guitest

#endif
