// The preview's canvas without a toolkit: when it fits, how the wheel and a
// drag move the view, and what it hands a toolkit to draw.
#include "window/preview_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace lintaro::window {
namespace {

Segment Line(double x0, double y0, double x1, double y1, SegmentKind kind = SegmentKind::kLine2D, bool starts = false) {
  return {{x0, y0, 0}, {x1, y1, 0}, kind, starts};
}

std::shared_ptr<const ConversionSummary> Summary(std::vector<Segment> segments) {
  auto summary = std::make_shared<ConversionSummary>();
  summary->segments = std::move(segments);
  return summary;
}

void ExpectView(const PlanView& view, const PlanView& expected, const char* what) {
  EXPECT_DOUBLE_EQ(view.centre_x, expected.centre_x) << what;
  EXPECT_DOUBLE_EQ(view.centre_y, expected.centre_y) << what;
  EXPECT_DOUBLE_EQ(view.pixels_per_unit, expected.pixels_per_unit) << what;
}

TEST(PreviewCanvas, FitsOnEachConversionAndResizeAndWhenAsked) {
  PreviewCanvas canvas;
  canvas.Resize(800, 600);
  const auto square = Summary({Line(0, 0, 3, 3, SegmentKind::kLine2D, true)});
  canvas.SetSummary(square);
  const PlanView fitted = FitView(DrawingBounds(square->segments), 800, 600);
  ExpectView(canvas.View(), fitted, "a conversion comes in");

  canvas.Zoom(3, {100, 100});
  canvas.StartDrag({10, 10});
  canvas.DragTo({50, 70});
  canvas.EndDrag();
  canvas.Fit();
  ExpectView(canvas.View(), fitted, "asked");

  canvas.Zoom(3, {100, 100});
  canvas.Resize(1600, 1200);
  ExpectView(canvas.View(), FitView(DrawingBounds(square->segments), 1600, 1200), "resized");

  canvas.Zoom(3, {100, 100});
  const auto wide = Summary({Line(-50, 0, 50, 1)});
  canvas.SetSummary(wide);
  ExpectView(canvas.View(), FitView(DrawingBounds(wide->segments), 1600, 1200), "the next conversion");
  canvas.SetSummary(nullptr);
  ExpectView(canvas.View(), PlanView{}, "no conversion");
}

TEST(PreviewCanvas, WheelZoomsAboutTheCursorFromTheFittedScale) {
  PreviewCanvas canvas;
  canvas.Resize(640, 400);
  canvas.SetSummary(Summary({Line(0, 0, 3, 3)}));
  const double fitted = canvas.View().pixels_per_unit;
  const PixelPoint cursor = canvas.ToPixels(1, 0);
  canvas.Zoom(2, cursor);
  EXPECT_DOUBLE_EQ(canvas.View().pixels_per_unit, fitted * 1.25 * 1.25);
  EXPECT_NEAR(canvas.ToPixels(1, 0).x, cursor.x, 1e-9);
  EXPECT_NEAR(canvas.ToPixels(1, 0).y, cursor.y, 1e-9);
  canvas.Zoom(0, {0, 0});
  EXPECT_DOUBLE_EQ(canvas.View().pixels_per_unit, fitted * 1.25 * 1.25);

  // However long the wheel turns, the view stops at the limits of the scale
  // the drawing was fitted at, and comes back from them at once.
  for (int i = 0; i < 500; ++i) canvas.Zoom(1, cursor);
  EXPECT_DOUBLE_EQ(canvas.View().pixels_per_unit, fitted * kMaxZoomIn);
  canvas.Zoom(-1, cursor);
  EXPECT_DOUBLE_EQ(canvas.View().pixels_per_unit, fitted * kMaxZoomIn / kZoomPerNotch);
  for (int i = 0; i < 500; ++i) canvas.Zoom(-1, cursor);
  EXPECT_DOUBLE_EQ(canvas.View().pixels_per_unit, fitted * kMaxZoomOut);
  // After a resize the limits are the new fitted scale's.
  canvas.Resize(1280, 800);
  const double refitted = canvas.View().pixels_per_unit;
  EXPECT_DOUBLE_EQ(refitted, FitView(DrawingBounds(canvas.Summary()->segments), 1280, 800).pixels_per_unit);
  for (int i = 0; i < 500; ++i) canvas.Zoom(-1, cursor);
  EXPECT_DOUBLE_EQ(canvas.View().pixels_per_unit, refitted * kMaxZoomOut);
}

TEST(PreviewCanvas, DragTakesTheDrawingAlongUntilItEnds) {
  PreviewCanvas canvas;
  canvas.Resize(640, 400);
  canvas.SetSummary(Summary({Line(0, 0, 3, 3)}));
  const PixelPoint start = canvas.ToPixels(1, 0);
  EXPECT_FALSE(canvas.DragTo({start.x + 5, start.y + 5})) << "no drag yet";
  EXPECT_DOUBLE_EQ(canvas.ToPixels(1, 0).x, start.x);

  canvas.StartDrag(start);
  EXPECT_TRUE(canvas.Dragging());
  EXPECT_TRUE(canvas.DragTo({start.x + 10, start.y - 5}));
  EXPECT_TRUE(canvas.DragTo({start.x + 30, start.y - 20}));
  EXPECT_NEAR(canvas.ToPixels(1, 0).x, start.x + 30, 1e-9);
  EXPECT_NEAR(canvas.ToPixels(1, 0).y, start.y - 20, 1e-9);
  canvas.EndDrag();
  EXPECT_FALSE(canvas.Dragging());
  EXPECT_FALSE(canvas.DragTo({0, 0}));
  EXPECT_NEAR(canvas.ToPixels(1, 0).x, start.x + 30, 1e-9);
}

TEST(PreviewCanvas, PictureHoldsWhatTheCanvasShows) {
  PreviewCanvas canvas;
  PreviewPicture picture;
  canvas.Draw(picture);
  EXPECT_TRUE(picture.flat_lines.empty() && picture.lines_3d.empty() && picture.polyline_starts.empty());

  // A polyline of two LINE2D segments, a LINE3D polyline, a segment with an
  // infinite coordinate and a LINE segment that starts its own polyline.
  canvas.Resize(100, 100);
  canvas.SetSummary(Summary({
      Line(0, 0, 10, 0, SegmentKind::kLine2D, true),
      Line(10, 0, 10, 10),
      Line(0, 10, 5, 5, SegmentKind::kLine3D, true),
      Line(0, 0, INFINITY, 5, SegmentKind::kLine2D, true),
      Line(2, 8, 3, 9, SegmentKind::kLine, true),
  }));
  canvas.Draw(picture);
  ASSERT_EQ(picture.flat_lines.size(), 3u);
  ASSERT_EQ(picture.lines_3d.size(), 1u);
  ASSERT_EQ(picture.polyline_starts.size(), 3u);
  const auto expect_at = [&canvas](PixelPoint point, double x, double y, const char* what) {
    const PixelPoint expected = canvas.ToPixels(x, y);
    EXPECT_DOUBLE_EQ(point.x, expected.x) << what;
    EXPECT_DOUBLE_EQ(point.y, expected.y) << what;
  };
  expect_at(picture.flat_lines[0].from, 0, 0, "first flat segment");
  expect_at(picture.flat_lines[1].to, 10, 10, "second flat segment");
  expect_at(picture.flat_lines[2].from, 2, 8, "the LINE");
  expect_at(picture.lines_3d[0].to, 5, 5, "the LINE3D");
  expect_at(picture.polyline_starts[0], 0, 0, "first dot");
  expect_at(picture.polyline_starts[1], 0, 10, "second dot");
  expect_at(picture.polyline_starts[2], 2, 8, "third dot");
  EXPECT_EQ(picture.flat_lines[0].to.x, picture.flat_lines[1].from.x) << "the polyline still meets itself";
  EXPECT_EQ(picture.flat_lines[0].to.y, picture.flat_lines[1].from.y);

  // Zoomed in on (10, 10): the first segment lies wholly outside, the
  // second is cut at the canvas's edge with the room for the caps, and only
  // the dots near the canvas are kept.
  for (int i = 0; i < 10; ++i) canvas.Zoom(1, canvas.ToPixels(10, 10));
  canvas.Draw(picture);
  ASSERT_EQ(picture.flat_lines.size(), 1u);
  EXPECT_EQ(picture.lines_3d.size(), 0u);
  EXPECT_EQ(picture.polyline_starts.size(), 0u);
  const PixelLine& cut = picture.flat_lines[0];
  expect_at(cut.to, 10, 10, "the end inside");
  EXPECT_DOUBLE_EQ(cut.from.y, 100 + kClipPixels);
  EXPECT_DOUBLE_EQ(cut.from.x, cut.to.x);

  // Storage is kept from one redraw to the next.
  const PixelLine* storage = picture.flat_lines.data();
  canvas.Draw(picture);
  EXPECT_EQ(picture.flat_lines.data(), storage);
}

// A point drawn as a mark shows as its two segments, without a dot.
TEST(PreviewCanvas, AMarkIsItsTwoSegmentsWithoutADot) {
  PreviewCanvas canvas;
  canvas.Resize(200, 100);
  Segment across = Line(-1, 0, 1, 0, SegmentKind::kLine3D, true);
  Segment up = Line(0, -1, 0, 1, SegmentKind::kLine3D, true);
  across.mark = up.mark = true;
  canvas.SetSummary(Summary({across, up, Line(4, 0, 5, 1, SegmentKind::kLine2D, true)}));
  PreviewPicture picture;
  canvas.Draw(picture);
  EXPECT_EQ(picture.lines_3d.size(), 2u);
  EXPECT_EQ(picture.flat_lines.size(), 1u);
  ASSERT_EQ(picture.polyline_starts.size(), 1u);
  EXPECT_DOUBLE_EQ(picture.polyline_starts[0].x, canvas.ToPixels(4, 0).x);
}

}  // namespace
}  // namespace lintaro::window
