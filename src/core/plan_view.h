// The plan view of a conversion's segments, as both the SVG picture and the
// window's preview draw it: x to the right, y up, z left out; LINE and LINE2D
// segments in one colour, LINE3D segments in another, drawn over them; the
// first point of each polyline marked with a dot. Line widths and the dots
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

}  // namespace lintaro
