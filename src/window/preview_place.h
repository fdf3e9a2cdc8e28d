// Where the drawing preview opens: beside the main window, so that the
// drawing and the code it was drawn from are seen together, where the work
// area (the monitor without its task bars) has room for it: to the right of
// the main window, else to its left, else below it, else above it, each
// level with the main window's top or left edge as far as the work area
// lets it. Where none of those has room, at the place within the work area
// that covers the least of the main window. A preview wider or taller than
// the work area starts at its left or top edge, so that its caption stays
// within reach.
#pragma once

#include <algorithm>
#include <array>

#include "dialog_place.h"
#include "form_layout.h"

namespace lintaro::window {

// The preview's client area when it first opens, at 96 dots per inch.
inline constexpr int kPreviewClientWidth = 640;
inline constexpr int kPreviewClientHeight = 480;

namespace preview_place {

// `start`, moved as little as it takes for `length` to fit in
// [low, low + room), or to `low` when it cannot.
constexpr int Within(int start, int length, int low, int room) {
  if (length >= room) return low;
  return std::clamp(start, low, low + room - length);
}

constexpr long long Overlap(int a_start, int a_length, int b_start, int b_length) {
  return std::max(0, std::min(a_start + a_length, b_start + b_length) - std::max(a_start, b_start));
}

}  // namespace preview_place

// The top left corner of a preview of `width` x `height` pixels (its whole
// frame) beside `main_window` (its frame) in `work_area`, all in the same
// coordinates.
constexpr Point PreviewPlace(const Bounds& work_area, const Bounds& main_window, int width, int height) {
  using preview_place::Overlap;
  using preview_place::Within;
  const int right = main_window.left + main_window.width;
  const int bottom = main_window.top + main_window.height;
  // Right, left, below, above: each at its side, slid along it into the
  // work area, and whether it lies within the work area there.
  struct Candidate {
    Point at;
    bool fits;
  };
  const std::array<Candidate, 4> beside = {{
      {{right, Within(main_window.top, height, work_area.top, work_area.height)},
       right + width <= work_area.left + work_area.width},
      {{main_window.left - width, Within(main_window.top, height, work_area.top, work_area.height)},
       main_window.left - width >= work_area.left},
      {{Within(main_window.left, width, work_area.left, work_area.width), bottom},
       bottom + height <= work_area.top + work_area.height},
      {{Within(main_window.left, width, work_area.left, work_area.width), main_window.top - height},
       main_window.top - height >= work_area.top},
  }};
  const bool fits_across = width <= work_area.width && height <= work_area.height;
  for (const Candidate& candidate : beside) {
    if (fits_across && candidate.fits) return candidate.at;
  }
  // Nowhere beside: each of those places and each corner of the work area,
  // moved into the work area, and the one that covers the least.
  const int last_left = work_area.left + std::max(work_area.width - width, 0);
  const int last_top = work_area.top + std::max(work_area.height - height, 0);
  const std::array<Point, 8> places = {{
      beside[0].at,
      beside[1].at,
      beside[2].at,
      beside[3].at,
      {work_area.left, work_area.top},
      {last_left, work_area.top},
      {work_area.left, last_top},
      {last_left, last_top},
  }};
  Point best{};
  long long least = -1;
  for (const Point& place : places) {
    const Point at{Within(place.x, width, work_area.left, work_area.width),
                   Within(place.y, height, work_area.top, work_area.height)};
    const long long covered = Overlap(at.x, width, main_window.left, main_window.width) *
                              Overlap(at.y, height, main_window.top, main_window.height);
    if (least < 0 || covered < least) {
      least = covered;
      best = at;
    }
  }
  return best;
}

}  // namespace lintaro::window
