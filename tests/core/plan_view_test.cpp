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

TEST(ZoomedAbout, KeepsThePointUnderTheCursorWithinTheLimits) {
  const PlanView fitted{5, 10, 20};
  struct Case {
    const char* name;
    double notches;
    double pixels_per_unit;
  };
  const Case cases[] = {
      {"two notches in", 2, 20 * 1.25 * 1.25},
      {"one notch out", -1, 20 / 1.25},
      {"a quarter notch of a fine wheel", 0.25, 20 * std::pow(1.25, 0.25)},
      {"no closer than the limit", 1000, 20 * kMaxZoomIn},
      {"no farther than the limit", -1000, 20 * kMaxZoomOut},
  };
  const PixelPoint cursor{130, 470};
  for (const Case& c : cases) {
    const PlanView zoomed = ZoomedAbout(fitted, c.notches, cursor, 800, 600, fitted.pixels_per_unit);
    EXPECT_DOUBLE_EQ(zoomed.pixels_per_unit, c.pixels_per_unit) << c.name;
    // The plan point that was under the cursor is under it still.
    const double x = fitted.centre_x + (cursor.x - 400) / fitted.pixels_per_unit;
    const double y = fitted.centre_y - (cursor.y - 300) / fitted.pixels_per_unit;
    // Within a few units in the last place of coordinates near 10, which
    // at the closest zoom are hundredths of a pixel.
    const double tolerance = 1e-6 + 16 * DBL_EPSILON * 10 * zoomed.pixels_per_unit;
    const PixelPoint now = ToPixels(zoomed, x, y, 800, 600);
    EXPECT_NEAR(now.x, cursor.x, tolerance) << c.name;
    EXPECT_NEAR(now.y, cursor.y, tolerance) << c.name;
  }
  // The limits are from the fitted scale, not from the view's own.
  const PlanView far_in = ZoomedAbout({0, 0, 20 * kMaxZoomIn}, -1, cursor, 800, 600, 20);
  EXPECT_DOUBLE_EQ(far_in.pixels_per_unit, 20 * kMaxZoomIn / 1.25);
  EXPECT_DOUBLE_EQ(ZoomedAbout(far_in, 3, cursor, 800, 600, 20).pixels_per_unit, 20 * kMaxZoomIn);
}

TEST(Panned, TheDrawingFollowsThePointer) {
  const PlanView view{5, 10, 4};
  const PixelPoint before = ToPixels(view, 7, 8, 800, 600);
  const PixelPoint after = ToPixels(Panned(view, 30, -20), 7, 8, 800, 600);
  EXPECT_DOUBLE_EQ(after.x, before.x + 30);
  EXPECT_DOUBLE_EQ(after.y, before.y - 20);
  EXPECT_EQ(Panned(view, 30, -20).pixels_per_unit, 4);
}

TEST(ClipToArea, KeepsThePartInside) {
  const PixelRect area{0, 0, 100, 50};
  struct Case {
    const char* name;
    PixelPoint a, b;
    bool inside;
    PixelPoint clipped_a, clipped_b;
  };
  const Case cases[] = {
      {"inside: untouched", {0.1, 0.3}, {99.7, 49.9}, true, {0.1, 0.3}, {99.7, 49.9}},
      {"along an edge", {0, 0}, {100, 0}, true, {0, 0}, {100, 0}},
      {"out through the right", {50, 25}, {150, 25}, true, {50, 25}, {100, 25}},
      {"in from the top left", {-10, -10}, {20, 20}, true, {0, 0}, {20, 20}},
      {"across the whole area", {-100, 25}, {200, 25}, true, {0, 25}, {100, 25}},
      {"backwards across it", {200, 75}, {-100, -75}, true, {100, 25}, {50, 0}},
      {"wholly left", {-30, 10}, {-1, 40}, false, {}, {}},
      {"past a corner without entering", {90, -20}, {120, 10}, false, {}, {}},
      {"a point inside", {3, 4}, {3, 4}, true, {3, 4}, {3, 4}},
      {"a point outside", {3, 60}, {3, 60}, false, {}, {}},
  };
  for (const Case& c : cases) {
    PixelPoint a = c.a;
    PixelPoint b = c.b;
    ASSERT_EQ(ClipToArea(a, b, area), c.inside) << c.name;
    if (!c.inside) continue;
    EXPECT_DOUBLE_EQ(a.x, c.clipped_a.x) << c.name;
    EXPECT_DOUBLE_EQ(a.y, c.clipped_a.y) << c.name;
    EXPECT_DOUBLE_EQ(b.x, c.clipped_b.x) << c.name;
    EXPECT_DOUBLE_EQ(b.y, c.clipped_b.y) << c.name;
  }
  // An end inside is kept to the bit, so that the next segment still meets it.
  PixelPoint a{-50, 1.0 / 3};
  PixelPoint b{2.0 / 3, 0.1};
  ASSERT_TRUE(ClipToArea(a, b, area));
  EXPECT_EQ(b.x, 2.0 / 3);
  EXPECT_EQ(b.y, 0.1);
}

}  // namespace
}  // namespace lintaro
