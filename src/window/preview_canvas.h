// The preview's drawing canvas, once for every toolkit: the conversion it
// shows, the view the user has moved it to, and what to draw, in pixels.
// The drawing fits the canvas when a conversion comes in, when the canvas
// is resized and when asked to; the wheel zooms about the cursor and a drag
// pans. A toolkit hands in its canvas's size and the user's wheel and
// drags, and draws the picture it gets back: white, then the lines of
// PreviewPicture in their order, then the dots.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "conversion_summary.h"
#include "core/plan_view.h"

namespace lintaro::window {

// Segments are clipped to the canvas with this much room, so that their
// round caps and the dots are not cut at its edges.
inline constexpr double kClipPixels = 8;

struct PixelLine {
  PixelPoint from, to;
};

// What the canvas shows, in pixels from its top left corner: only what lies
// within kClipPixels of it, so that pixel coordinates stay small however
// far the view is zoomed. A segment that went on from the one before it
// still starts exactly where that one ended, unless either was clipped.
struct PreviewPicture {
  std::vector<PixelLine> flat_lines;  // LINE and LINE2D, in kFlatSegmentColour
  std::vector<PixelLine> lines_3d;    // LINE3D, in k3DSegmentColour, over the flat ones
  // The dots, of kStartDotRadiusPixels, over every line; none for the
  // segments of marks.
  std::vector<PixelPoint> polyline_starts;
};

class PreviewCanvas {
 public:
  // Shows `summary` (null: nothing), fitted.
  void SetSummary(std::shared_ptr<const ConversionSummary> summary);
  const std::shared_ptr<const ConversionSummary>& Summary() const { return summary_; }

  // The canvas's size in pixels; the drawing fits it again.
  void Resize(double width, double height);
  double Width() const { return width_; }
  double Height() const { return height_; }

  // Shows the whole drawing, centred, as FitView does.
  void Fit();
  // Zooms by `notches` of the wheel (120 units of the system's wheel delta
  // each) about the pixel `at`.
  void Zoom(double notches, PixelPoint at);
  // A drag with the pointer: it starts at `at`, each move takes the drawing
  // along, and it ends. DragTo is false, and does nothing, outside a drag.
  void StartDrag(PixelPoint at);
  bool DragTo(PixelPoint at);
  void EndDrag();
  bool Dragging() const { return drag_from_.has_value(); }

  const PlanView& View() const { return view_; }
  // Where a plan point lies on the canvas.
  PixelPoint ToPixels(double x, double y) const;

  // Fills `picture` with what the canvas shows now; its storage is kept
  // from one redraw to the next.
  void Draw(PreviewPicture& picture) const;

 private:
  std::shared_ptr<const ConversionSummary> summary_;
  std::optional<PlanBounds> bounds_;
  double width_ = 0;
  double height_ = 0;
  PlanView view_;
  double fitted_pixels_per_unit_ = 1;
  std::optional<PixelPoint> drag_from_;
};

}  // namespace lintaro::window
