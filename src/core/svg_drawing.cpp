/*
 * Writes the plan view of segments as an SVG picture, streamed to a sink through SvgText, which
 * gathers text and passes it on once it holds at least kPieceSize bytes. WriteSvgDrawing fits a
 * PlanView to the segments' bounds and writes the header and title, plus a comment counting the
 * segments it cannot draw. It then writes two stroke groups, flat segments first and 3D segments
 * second, so the 3D lines are painted over the flat ones. Dots at polyline starts come last. Each
 * coordinate is turned into pixels as it is written, and the final Flush hands on whatever text
 * remains.
 */
#include "svg_drawing.h"

#include <array>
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
constexpr int kPixelDecimals = 3;

class SvgText {
 public:
  // The sink is held by reference, so it must outlive this object. The reserve leaves slack
  // because text is flushed only after it passes kPieceSize.
  explicit SvgText(const std::function<void(std::string_view)>& sink) : sink_(sink) { text_.reserve(kPieceSize + 256); }

  SvgText& operator<<(std::string_view piece) {
    text_ += piece;
    // Flushing after the append means every piece handed on holds at least kPieceSize bytes,
    // except the last one.
    if (text_.size() >= kPieceSize) Flush();
    return *this;
  }

  // A pixel coordinate or size, to kPixelDecimals decimals without the
  // trailing zeros: "16", "412.5", "79.111". A picture's numbers stay near
  // its own size, so a renderer that reads them in single precision (as
  // librsvg does) still places every point within a thousandth of a pixel.
  SvgText& operator<<(double pixels) {
    // Not reached for a fitted drawing; keeps the text a number if it were.
    if (!std::isfinite(pixels)) pixels = 0;
    char digits[400];  // the largest double has 309 digits before the point
    // Fixed notation always writes a point and three decimals: 412.5 gives "412.500", trimmed to
    // "412.5"; 16.0 gives "16.000", then "16.", then "16".
    const auto result = std::to_chars(digits, digits + sizeof digits, pixels, std::chars_format::fixed, kPixelDecimals);
    std::string_view text(digits, static_cast<std::size_t>(result.ptr - digits));
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
    // A small negative value such as -0.0004 rounds to "-0.000" and trims to "-0".
    if (text == "-0") text = "0";
    return *this << text;
  }

  SvgText& operator<<(std::uint32_t colour) {
    char digits[8];
    // Only the low 24 bits are written; for example, 0x12ff8000 gives "#ff8000".
    std::snprintf(digits, sizeof digits, "#%06x", static_cast<unsigned>(colour & 0xffffff));
    return *this << std::string_view(digits);
  }

  void Flush() {
    // An empty buffer is not handed on, so the sink never receives an empty piece.
    if (!text_.empty()) sink_(text_);
    text_.clear();
  }

 private:
  const std::function<void(std::string_view)>& sink_;
  std::string text_;
};

// Every kind except kLine3D counts as flat.
bool IsFlat(const Segment& segment) { return segment.kind != SegmentKind::kLine3D; }

PixelPoint InPicture(const PlanView& view, const std::array<double, 3>& point) {
  return ToPixels(view, point[0], point[1], kSvgWidth, kSvgHeight);
}

void WriteLines(SvgText& svg, std::span<const Segment> segments, const PlanView& view, bool flat,
                std::uint32_t colour) {
  svg << "<g stroke=\"" << colour << "\">\n";
  for (const Segment& segment : segments) {
    // Each drawable segment passes this test in exactly one of the two calls, flat or not, so it
    // is drawn once.
    if (!Drawable(segment) || IsFlat(segment) != flat) continue;
    const PixelPoint from = InPicture(view, segment.from);
    const PixelPoint to = InPicture(view, segment.to);
    svg << "<line x1=\"" << from.x << "\" y1=\"" << from.y << "\" x2=\"" << to.x << "\" y2=\"" << to.y << "\"/>\n";
  }
  svg << "</g>\n";
}

}  // namespace

void WriteSvgDrawing(std::span<const Segment> segments, const std::function<void(std::string_view)>& sink,
                     std::string_view caption) {
  const PlanView view = FitView(DrawingBounds(segments), kSvgWidth, kSvgHeight);
  const std::string width = std::to_string(kSvgWidth);
  const std::string height = std::to_string(kSvgHeight);

  SvgText svg(sink);
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << " " << height << "\">\n"
      << "<title>Lintaro: plan view of the converted segments";
  if (!caption.empty()) svg << "; " << caption;
  svg << "</title>\n";
  std::size_t not_drawn = 0;
  // Each undrawable segment adds one, since the bool converts to 0 or 1.
  for (const Segment& segment : segments) not_drawn += !Drawable(segment);
  if (not_drawn != 0) {
    svg << "<!-- " << std::to_string(not_drawn) << " segment" << (not_drawn == 1 ? "" : "s")
        << " with an infinite coordinate not drawn -->\n";
  }
  svg << "<rect x=\"0\" y=\"0\" width=\"" << width << "\" height=\"" << height << "\" fill=\"#ffffff\"/>\n"
      << "<g fill=\"none\" stroke-width=\"" << kStrokePixels
      << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  WriteLines(svg, segments, view, true, kFlatSegmentColour);
  WriteLines(svg, segments, view, false, k3DSegmentColour);
  svg << "<g fill=\"" << kPolylineStartColour << "\" stroke=\"none\">\n";
  for (const Segment& segment : segments) {
    // A dot marks the start point of each drawable segment that starts a polyline and has no mark
    // set.
    if (!Drawable(segment) || !segment.starts_polyline || segment.mark) continue;
    const PixelPoint centre = InPicture(view, segment.from);
    svg << "<circle cx=\"" << centre.x << "\" cy=\"" << centre.y << "\" r=\"" << kStartDotRadiusPixels << "\"/>\n";
  }
  svg << "</g>\n</g>\n</svg>\n";
  // The tail shorter than kPieceSize is handed on only here.
  svg.Flush();
}

}  // namespace lintaro
