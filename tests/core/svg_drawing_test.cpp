/*
 * Tests of WriteSvgDrawing. Flat builds flat segments, and Svg joins every piece the writer hands
 * to its sink into one text. The tests search that text for expected elements: pixel positions for
 * a known L shape, the title caption, point marks without start dots, the same picture at any
 * offset, short bounded numbers for extreme inputs, and a note counting segments that could not be
 * drawn.
 */
#include "core/svg_drawing.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace lintaro {
namespace {

// A 2D line at z 0. starts tells whether the segment opens a polyline, which is what earns the
// start dot.
Segment Flat(double x0, double y0, double x1, double y1, bool starts = true) {
  return {{x0, y0, 0}, {x1, y1, 0}, SegmentKind::kLine2D, starts};
}

std::string Svg(const std::vector<Segment>& segments) {
  std::string text;
  // Pieces arrive in order and are appended, so the text is the whole picture.
  WriteSvgDrawing(segments, [&text](std::string_view piece) { text += piece; });
  return text;
}

// An L of 10 by 20 units, from (0, 0) by (10, 0) to (10, 20), moved by
// (dx, dy): 568 pixels of room for 20 units put its corners on whole pixels.
std::vector<Segment> Corner(double dx, double dy) {
  // The second leg passes false, so it continues the first and the L gets one start dot.
  return {Flat(dx, dy, dx + 10, dy), Flat(dx + 10, dy, dx + 10, dy + 20, false)};
}

TEST(SvgDrawing, WritesThePlanViewInThePicturesOwnPixels) {
  // Worked: the 20-unit height fills 600 minus two 16-pixel margins, which is 568 pixels, or 28.4
  // per unit. The 10-unit width is 284 pixels, centred from (800 - 284) / 2 = 258 to 542. y is
  // flipped, so north is up: y 0 is pixel 584 and y 20 is pixel 16.
  const std::string svg = Svg(Corner(0, 0));
  for (const char* expected : {
           "viewBox=\"0 0 800 600\"",
           "<rect x=\"0\" y=\"0\" width=\"800\" height=\"600\" fill=\"#ffffff\"/>",
           "stroke-width=\"1\"",
           "<line x1=\"258\" y1=\"584\" x2=\"542\" y2=\"584\"/>",
           "<line x1=\"542\" y1=\"584\" x2=\"542\" y2=\"16\"/>",
           "<circle cx=\"258\" cy=\"584\" r=\"3\"/>",
       }) {
    EXPECT_NE(svg.find(expected), std::string::npos) << expected << " in\n" << svg;
  }
  // Coordinates must already be in pixels, not scaled by a transform.
  EXPECT_EQ(svg.find("scale("), std::string::npos) << svg;
}

// The projection the points were drawn in follows the title.
TEST(SvgDrawing, TheCaptionFollowsTheTitle) {
  EXPECT_NE(Svg(Corner(0, 0)).find("<title>Lintaro: plan view of the converted segments</title>\n"), std::string::npos);
  std::string captioned;
  WriteSvgDrawing(
      Corner(0, 0), [&captioned](std::string_view piece) { captioned += piece; },
      "projected to JGD2011 zone IX, x = Y east, y = X north, metres");
  EXPECT_NE(captioned.find("<title>Lintaro: plan view of the converted segments; projected to JGD2011 zone IX, x = "
                           "Y east, y = X north, metres</title>\n"),
            std::string::npos);
}

// A point drawn as a mark shows its two segments, without the dot of a
// polyline's start.
TEST(SvgDrawing, AMarkIsItsTwoSegmentsAlone) {
  Segment across = Flat(-1, 0, 1, 0);
  Segment up = Flat(0, -1, 0, 1);
  // Marks skip the start dot even though Flat left starts true.
  across.mark = up.mark = true;
  const std::string svg = Svg({across, up, Flat(5, 5, 6, 6)});
  const std::regex element("<(line|circle) ");
  std::size_t lines = 0;
  std::size_t circles = 0;
  // Each match adds to the counter named by the captured tag.
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    ((*it)[1] == "line" ? lines : circles) += 1;
  }
  EXPECT_EQ(lines, 3u);
  EXPECT_EQ(circles, 1u) << "the dot of the polyline only";
}

TEST(SvgDrawing, FarFromTheOriginIsThePictureAtTheOrigin) {
  struct Case {
    const char* name;
    double dx, dy;
  };
  const Case cases[] = {
      {"plane rectangular coordinates", -39525.623, -128040.771},
      {"UTM easting and northing", 538271.204, 4320978.61},
      {"beyond any survey", 3.5e9, -7.25e9},
  };
  const std::string at_origin = Svg(Corner(0, 0));
  // Output depends only on the extent, so any offset gives the same text as at the origin.
  for (const Case& c : cases) EXPECT_EQ(Svg(Corner(c.dx, c.dy)), at_origin) << c.name;
}

// Whatever the drawing, every number in the picture is a plain decimal of
// pixels within reach of the picture, which single precision holds to well
// under a thousandth of a pixel.
TEST(SvgDrawing, EveryNumberFitsSinglePrecision) {
  // Extremes: an empty drawing, spans overflowing a double, subnormal and tiny lengths, and
  // infinite or NaN coordinates.
  const std::vector<std::vector<Segment>> drawings = {
      {},
      Corner(538271.204, 4320978.61),
      {Flat(-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX)},
      {Flat(-DBL_MAX, 0, -DBL_MAX / 2, 1)},
      {Flat(0, 0, 4.9e-324, 0)},
      {Flat(1e-300, 1e-300, 3e-300, 2e-300)},
      {Flat(0, 0, INFINITY, 1), Flat(NAN, 0, 1, 1), Flat(1, 1, 2, 2)},
  };
  const std::regex number(" (x1|y1|x2|y2|cx|cy|r|x|y|width|height|stroke-width)=\"([^\"]*)\"");
  for (const auto& drawing : drawings) {
    const std::string svg = Svg(drawing);
    for (std::sregex_iterator it(svg.begin(), svg.end(), number), end; it != end; ++it) {
      const std::string text = (*it)[2];
      const std::size_t point = text.find('.');
      // At most three decimals after the point.
      EXPECT_TRUE(point == std::string::npos || text.size() - point - 1 <= 3) << text;
      double value = NAN;
      const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      ASSERT_TRUE(error == std::errc() && stop == text.data() + text.size()) << text << " in\n" << svg;
      EXPECT_LE(std::fabs(value), 1000) << text;
      // Reading the number as a float must change it by at most 1e-4 pixels.
      EXPECT_LE(std::fabs(static_cast<float>(value) - value), 1e-4) << text;
    }
  }
}

TEST(SvgDrawing, SaysHowManySegmentsCouldNotBeDrawn) {
  // Only (1,1)-(2,2) is drawable. It fills 568 pixels both ways, so x runs from (800 - 568) / 2 =
  // 116 to 684.
  const std::string svg = Svg({Flat(0, 0, INFINITY, 1), Flat(NAN, 0, 1, 1), Flat(1, 1, 2, 2)});
  EXPECT_NE(svg.find("<!-- 2 segments with an infinite coordinate not drawn -->"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<line x1=\"116\" y1=\"584\" x2=\"684\" y2=\"16\"/>"), std::string::npos) << svg;
  // When every segment is drawn, no comment is written.
  EXPECT_EQ(Svg({Flat(0, 0, 1, 1)}).find("<!--"), std::string::npos);
}

}  // namespace
}  // namespace lintaro
