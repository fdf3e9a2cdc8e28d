#include "core/plan_view.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace lintaro {
namespace {

Segment Flat(double x0, double y0, double x1, double y1, bool starts = true) {
  return {{x0, y0, 0}, {x1, y1, 0}, SegmentKind::kLine2D, starts};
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

}  // namespace
}  // namespace lintaro
