#include "core/plan_view.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "core/svg_drawing.h"

namespace lintaro {
namespace {

Segment Flat(double x0, double y0, double x1, double y1, bool starts = true) {
  return {{x0, y0, 0}, {x1, y1, 0}, SegmentKind::kLine2D, starts};
}

std::string Svg(const std::vector<Segment>& segments) {
  std::string text;
  WriteSvgDrawing(segments, [&text](std::string_view piece) { text += piece; });
  return text;
}

TEST(FitView, ShowsTheWholeDrawingCentredWithTheMargin) {
  struct Case {
    const char* name;
    std::vector<Segment> segments;
    double centre_x, centre_y, pixels_per_unit;
  };
  const Case cases[] = {
      // 768 x 568 pixels of room: the height limits.
      {"wide room", {Flat(0, 0, 10, 0), Flat(10, 0, 10, 20)}, 5, 10, 568.0 / 20},
      {"x limits", {Flat(-100, 1, 100, 2)}, 0, 1.5, 768.0 / 200},
      {"no extent: one pixel per unit", {{{2, 3, 0}, {2, 3, 9}, SegmentKind::kLine3D, true}}, 2, 3, 1},
      {"nothing drawable", {Flat(0, 0, INFINITY, 1)}, 0, 0, 1},
      {"near the largest double", {Flat(-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX)}, 0, 0, 568.0 / 2 / DBL_MAX},
  };
  for (const Case& c : cases) {
    const PlanView view = FitView(DrawingBounds(c.segments), 800, 600);
    EXPECT_DOUBLE_EQ(view.centre_x, c.centre_x) << c.name;
    EXPECT_DOUBLE_EQ(view.centre_y, c.centre_y) << c.name;
    EXPECT_DOUBLE_EQ(view.pixels_per_unit, c.pixels_per_unit) << c.name;
  }
}

TEST(SvgDrawing, WritesEveryNumberSoThatItReadsBack) {
  const double x = 0.1 + 0.2;  // 0.30000000000000004
  const std::string svg = Svg({Flat(x, 123456.78901234567, 1e-7, -5, true)});
  EXPECT_NE(svg.find("<line x1=\"0.30000000000000004\" y1=\"123456.78901234567\" x2=\"1e-07\" y2=\"-5\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<circle cx=\"0.30000000000000004\" cy=\"123456.78901234567\""), std::string::npos) << svg;
}

TEST(SvgDrawing, ExtremeDrawingsStayWellFormedNumbers) {
  const std::vector<std::vector<Segment>> drawings = {
      {},
      {Flat(-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX)},
      {Flat(0, 0, 4.9e-324, 0)},
      {Flat(0, 0, INFINITY, 1), Flat(NAN, 0, 1, 1), Flat(1, 1, 2, 2)},
  };
  for (const auto& drawing : drawings) {
    std::string svg = Svg(drawing);
    if (const std::size_t comment = svg.find("<!--"); comment != std::string::npos) {
      svg.erase(comment, svg.find("-->") + 3 - comment);
    }
    EXPECT_EQ(svg.find("inf"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("nan"), std::string::npos) << svg;
  }
  const std::string with_infinity = Svg(drawings.back());
  EXPECT_NE(with_infinity.find("<!-- 2 segments with an infinite coordinate not drawn -->"), std::string::npos);
  EXPECT_NE(with_infinity.find("<line x1=\"1\" y1=\"1\" x2=\"2\" y2=\"2\"/>"), std::string::npos);
}

}  // namespace
}  // namespace lintaro
