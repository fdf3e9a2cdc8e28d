/*
 * Keeps a conversion summary and a view that maps drawing coordinates to pixels for a canvas of
 * the current size. Setting the summary or resizing refits the view to the drawing's bounds and
 * remembers that fitted scale. Zoom uses the fitted scale as a reference, and drags pan from the
 * current view. Draw projects each drawable segment, keeps polyline starts that lie near the
 * canvas, and clips segments into flat or 3D lists.
 */
#include "preview_canvas.h"

#include <utility>

namespace lintaro::window {

void PreviewCanvas::SetSummary(std::shared_ptr<const ConversionSummary> summary) {
  summary_ = std::move(summary);
  bounds_ = summary_ ? DrawingBounds(summary_->segments) : std::nullopt;
  Fit();
}

void PreviewCanvas::Resize(double width, double height) {
  width_ = width;
  height_ = height;
  Fit();
}

void PreviewCanvas::Fit() {
  // The fitted scale is kept so that later zooms can be measured against it.
  view_ = FitView(bounds_, width_, height_);
  fitted_pixels_per_unit_ = view_.pixels_per_unit;
}

void PreviewCanvas::Zoom(double notches, PixelPoint at) {
  if (notches == 0) return;
  view_ = ZoomedAbout(view_, notches, at, width_, height_, fitted_pixels_per_unit_);
}

void PreviewCanvas::StartDrag(PixelPoint at) { drag_from_ = at; }

// Each move pans by the distance from the last point and then moves the origin there. Deltas
// therefore never add up twice, and a move without StartDrag does nothing.
bool PreviewCanvas::DragTo(PixelPoint at) {
  if (!drag_from_) return false;
  view_ = Panned(view_, at.x - drag_from_->x, at.y - drag_from_->y);
  drag_from_ = at;
  return true;
}

void PreviewCanvas::EndDrag() { drag_from_.reset(); }

PixelPoint PreviewCanvas::ToPixels(double x, double y) const { return lintaro::ToPixels(view_, x, y, width_, height_); }

void PreviewCanvas::Draw(PreviewPicture& picture) const {
  picture.flat_lines.clear();
  picture.lines_3d.clear();
  picture.polyline_starts.clear();
  if (!summary_) return;
  // The clip area reaches kClipPixels beyond each edge.
  const PixelRect area{-kClipPixels, -kClipPixels, width_ + kClipPixels, height_ + kClipPixels};
  for (const Segment& segment : summary_->segments) {
    if (!Drawable(segment)) continue;
    PixelPoint from = ToPixels(segment.from[0], segment.from[1]);
    PixelPoint to = ToPixels(segment.to[0], segment.to[1]);
    // A start is tested before clipping moves `from`. Marks get no start dot, and only starts
    // inside the clip area are kept.
    if (segment.starts_polyline && !segment.mark && from.x >= area.left && from.x <= area.right && from.y >= area.top &&
        from.y <= area.bottom) {
      picture.polyline_starts.push_back(from);
    }
    if (!ClipToArea(from, to, area)) continue;
    (segment.kind == SegmentKind::kLine3D ? picture.lines_3d : picture.flat_lines).push_back({from, to});
  }
}

}  // namespace lintaro::window
