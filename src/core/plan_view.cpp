#include "plan_view.h"

#include <algorithm>
#include <cmath>

namespace lintaro {

bool Drawable(const Segment& segment) {
  return std::isfinite(segment.from[0]) && std::isfinite(segment.from[1]) && std::isfinite(segment.to[0]) &&
         std::isfinite(segment.to[1]);
}

std::optional<PlanBounds> DrawingBounds(std::span<const Segment> segments) {
  std::optional<PlanBounds> bounds;
  for (const Segment& segment : segments) {
    if (!Drawable(segment)) continue;
    for (const auto* point : {&segment.from, &segment.to}) {
      const double x = (*point)[0];
      const double y = (*point)[1];
      if (!bounds) {
        bounds = PlanBounds{x, y, x, y};
      } else {
        bounds->min_x = std::min(bounds->min_x, x);
        bounds->min_y = std::min(bounds->min_y, y);
        bounds->max_x = std::max(bounds->max_x, x);
        bounds->max_y = std::max(bounds->max_y, y);
      }
    }
  }
  return bounds;
}

PlanView FitView(const std::optional<PlanBounds>& bounds, double width, double height) {
  PlanView view;
  if (!bounds) return view;
  // Halves first: neither the centre nor the half extent can overflow, even
  // for coordinates near the largest double.
  view.centre_x = bounds->min_x / 2 + bounds->max_x / 2;
  view.centre_y = bounds->min_y / 2 + bounds->max_y / 2;
  const double half_x = bounds->max_x / 2 - bounds->min_x / 2;
  const double half_y = bounds->max_y / 2 - bounds->min_y / 2;
  const double room_x = std::max(width - 2 * kMarginPixels, 1.0) / 2;
  const double room_y = std::max(height - 2 * kMarginPixels, 1.0) / 2;
  double scale = INFINITY;
  if (half_x > 0) scale = room_x / half_x;
  if (half_y > 0) scale = std::min(scale, room_y / half_y);
  if (std::isfinite(scale) && scale > 0) view.pixels_per_unit = scale;
  return view;
}

// The difference is taken before the scale: for a drawing far from the
// origin (4320978.61 beside a centre of 4320978.86) it is exact, as the
// difference of two doubles within a factor of two of each other is, and
// only the small offset is scaled. For a point inside the fitted bounds it
// cannot overflow: it is at most the half extent FitView found finite.
PixelPoint ToPixels(const PlanView& view, double x, double y, double width, double height) {
  return {width / 2 + (x - view.centre_x) * view.pixels_per_unit,
          height / 2 - (y - view.centre_y) * view.pixels_per_unit};
}

PlanView ZoomedAbout(const PlanView& view, double notches, PixelPoint at, double width, double height,
                     double fitted_pixels_per_unit) {
  const double scale = std::clamp(view.pixels_per_unit * std::pow(kZoomPerNotch, notches),
                                  fitted_pixels_per_unit * kMaxZoomOut, fitted_pixels_per_unit * kMaxZoomIn);
  const double from_centre_x = at.x - width / 2;
  const double from_centre_y = at.y - height / 2;
  const double x = view.centre_x + from_centre_x / view.pixels_per_unit;
  const double y = view.centre_y - from_centre_y / view.pixels_per_unit;
  return {x - from_centre_x / scale, y + from_centre_y / scale, scale};
}

PlanView Panned(const PlanView& view, double right, double down) {
  return {view.centre_x - right / view.pixels_per_unit, view.centre_y + down / view.pixels_per_unit,
          view.pixels_per_unit};
}

// Liang and Barsky's method: the segment is a + t (b - a) for t in [0, 1];
// each edge of the area narrows the range of t inside it, from `enter` to
// `leave`.
bool ClipToArea(PixelPoint& a, PixelPoint& b, const PixelRect& area) {
  // Most segments of a fitted drawing lie inside whole: taken without a
  // division, the 50,000 of bench/win32 in a third of the time.
  const auto inside = [&area](const PixelPoint& p) {
    return p.x >= area.left && p.x <= area.right && p.y >= area.top && p.y <= area.bottom;
  };
  if (inside(a) && inside(b)) return true;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  double enter = 0;
  double leave = 1;
  // The segment's side of one edge: p is how fast t crosses it, q how far
  // inside a lies.
  const auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > leave) return false;
      enter = std::max(enter, t);
    } else {
      if (t < enter) return false;
      leave = std::min(leave, t);
    }
    return true;
  };
  if (!edge(-dx, a.x - area.left) || !edge(dx, area.right - a.x) || !edge(-dy, a.y - area.top) ||
      !edge(dy, area.bottom - a.y)) {
    return false;
  }
  const PixelPoint start = a;
  if (enter > 0) a = {start.x + enter * dx, start.y + enter * dy};
  if (leave < 1) b = {start.x + leave * dx, start.y + leave * dy};
  return true;
}

}  // namespace lintaro
