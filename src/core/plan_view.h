// The plan view of a conversion's segments, as both the SVG picture and the
// window's preview draw it: x to the right, y up, z left out; LINE and LINE2D
// segments in one colour, LINE3D segments in another, drawn over them; the
// first point of each polyline marked with a dot, and a point drawn as a mark
// (Segment::mark) by its two segments alone. Line widths and the dots
// are given in pixels of the picture, so they look the same at any scale.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "conversion.h"

namespace lintaro {

inline constexpr std::uint32_t kFlatSegmentColour = 0x1f5fbf;  // 0xRRGGBB
inline constexpr std::uint32_t k3DSegmentColour = 0xd9480f;
inline constexpr std::uint32_t kPolylineStartColour = 0x2b8a3e;
// One pixel: Qt draws antialiased lines of up to that width on a fast path,
// a full redraw of 50,000 segments in about a tenth of the time wider ones
// take (see bench/window).
inline constexpr double kStrokePixels = 1;
inline constexpr double kStartDotRadiusPixels = 3;
// Free room on every side of the fitted drawing.
inline constexpr double kMarginPixels = 16;
// One notch of the wheel zooms a view by this factor.
inline constexpr double kZoomPerNotch = 1.25;
// How far a view may be zoomed from the fitted scale: far enough to look at
// any detail, near enough that no pixel coordinate overflows.
inline constexpr double kMaxZoomIn = 1e12;
inline constexpr double kMaxZoomOut = 1e-6;

// Keeps every segment a conversion writes, for drawing it afterwards.
class SegmentList final : public SegmentObserver {
 public:
  void OnSegment(const Segment& segment) override { segments_.push_back(segment); }
  const std::vector<Segment>& Segments() const { return segments_; }
  std::vector<Segment> TakeSegments() { return std::move(segments_); }

 private:
  std::vector<Segment> segments_;
};

// A segment can be drawn when all four of its plan coordinates are finite.
bool Drawable(const Segment& segment);

struct PlanBounds {
  double min_x, min_y, max_x, max_y;
};

// The smallest rectangle holding every drawable segment; nothing when there
// is none.
std::optional<PlanBounds> DrawingBounds(std::span<const Segment> segments);

// Which plan point lies at the centre of the picture, and how many pixels
// one unit of the drawing takes.
struct PlanView {
  double centre_x = 0;
  double centre_y = 0;
  double pixels_per_unit = 1;
};

// The view that shows `bounds` whole and centred in a picture of the given
// size, with kMarginPixels free on every side. A drawing with no extent (one
// point, or segments that differ only in z) is shown at one pixel per unit.
PlanView FitView(const std::optional<PlanBounds>& bounds, double width, double height);

struct PixelPoint {
  double x, y;
};

// Where the plan point (x, y) lies in a picture of the given size shown
// through `view`: pixels from the picture's top left corner, y downwards.
PixelPoint ToPixels(const PlanView& view, double x, double y, double width, double height);

// `view` zoomed by `notches` of the wheel (positive zooms in, a notch by
// kZoomPerNotch) about the pixel `at` of a picture of the given size: the
// plan point under `at` stays under it. The scale stays between kMaxZoomOut
// and kMaxZoomIn times `fitted_pixels_per_unit`, the scale FitView gave.
PlanView ZoomedAbout(const PlanView& view, double notches, PixelPoint at, double width, double height,
                     double fitted_pixels_per_unit);

// `view` moved with a drag of the pointer by (right, down) pixels: the plan
// point under the pointer stays under it.
PlanView Panned(const PlanView& view, double right, double down);

struct PixelRect {
  double left, top, right, bottom;
};

// Cuts the segment from `a` to `b` down to the part inside `area`; false
// when nothing of it is inside. An end inside the area is kept exactly, so
// that segments that met still meet after clipping.
bool ClipToArea(PixelPoint& a, PixelPoint& b, const PixelRect& area);

}  // namespace lintaro
