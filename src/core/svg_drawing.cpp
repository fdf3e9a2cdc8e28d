#include "svg_drawing.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "plan_view.h"

namespace lintaro {
namespace {

// Collects the text and hands it on in pieces of about this size.
constexpr std::size_t kPieceSize = std::size_t{1} << 16;

class SvgText {
 public:
  explicit SvgText(const std::function<void(std::string_view)>& sink) : sink_(sink) { text_.reserve(kPieceSize + 256); }

  SvgText& operator<<(std::string_view piece) {
    text_ += piece;
    if (text_.size() >= kPieceSize) Flush();
    return *this;
  }

  // The shortest text that reads back as `value`. A value beyond the double
  // range, as a picture size can be for a drawing near the largest double,
  // is held at the largest double.
  SvgText& operator<<(double value) {
    if (!std::isfinite(value)) value = std::copysign(DBL_MAX, value);
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return *this << std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
  }

  SvgText& operator<<(std::uint32_t colour) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "#%06x", static_cast<unsigned>(colour & 0xffffff));
    return *this << std::string_view(digits);
  }

  void Flush() {
    if (!text_.empty()) sink_(text_);
    text_.clear();
  }

 private:
  const std::function<void(std::string_view)>& sink_;
  std::string text_;
};

bool IsFlat(const Segment& segment) { return segment.kind != SegmentKind::kLine3D; }

void WriteLines(SvgText& svg, std::span<const Segment> segments, bool flat, std::uint32_t colour) {
  svg << "<g stroke=\"" << colour << "\">\n";
  for (const Segment& segment : segments) {
    if (!Drawable(segment) || IsFlat(segment) != flat) continue;
    svg << "<line x1=\"" << segment.from[0] << "\" y1=\"" << segment.from[1] << "\" x2=\"" << segment.to[0]
        << "\" y2=\"" << segment.to[1] << "\"/>\n";
  }
  svg << "</g>\n";
}

}  // namespace

void WriteSvgDrawing(std::span<const Segment> segments, const std::function<void(std::string_view)>& sink) {
  const PlanView view = FitView(DrawingBounds(segments), kSvgWidth, kSvgHeight);
  // The view box in the picture's own y-down units, where the group's
  // scale(1,-1) puts plan y at -y.
  const double units_per_pixel = 1 / view.pixels_per_unit;
  const double box_width = kSvgWidth * units_per_pixel;
  const double box_height = kSvgHeight * units_per_pixel;
  const double box_x = view.centre_x - box_width / 2;
  const double box_y = -view.centre_y - box_height / 2;

  SvgText svg(sink);
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << std::to_string(kSvgWidth)
      << "\" height=\"" << std::to_string(kSvgHeight) << "\" viewBox=\"" << box_x << " " << box_y << " " << box_width
      << " " << box_height << "\">\n"
      << "<title>Lintaro: plan view of the converted segments</title>\n";
  std::size_t not_drawn = 0;
  for (const Segment& segment : segments) not_drawn += !Drawable(segment);
  if (not_drawn != 0) {
    svg << "<!-- " << std::to_string(not_drawn) << " segment" << (not_drawn == 1 ? "" : "s")
        << " with an infinite coordinate not drawn -->\n";
  }
  svg << "<rect x=\"" << box_x << "\" y=\"" << box_y << "\" width=\"" << box_width << "\" height=\"" << box_height
      << "\" fill=\"#ffffff\"/>\n"
      << "<g transform=\"scale(1,-1)\" fill=\"none\" stroke-width=\"" << kStrokePixels * units_per_pixel
      << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  WriteLines(svg, segments, true, kFlatSegmentColour);
  WriteLines(svg, segments, false, k3DSegmentColour);
  svg << "<g fill=\"" << kPolylineStartColour << "\" stroke=\"none\">\n";
  const double radius = kStartDotRadiusPixels * units_per_pixel;
  for (const Segment& segment : segments) {
    if (!Drawable(segment) || !segment.starts_polyline) continue;
    svg << "<circle cx=\"" << segment.from[0] << "\" cy=\"" << segment.from[1] << "\" r=\"" << radius << "\"/>\n";
  }
  svg << "</g>\n</g>\n</svg>\n";
  svg.Flush();
}

}  // namespace lintaro
