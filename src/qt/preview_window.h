// The drawing preview: a separate, resizable window that draws the last
// conversion's segments in plan view, as lintaro-convert --svg does, with the
// conversion report below. The drawing fits the window when it opens, when
// a conversion comes in and when the window is resized; the wheel zooms
// about the cursor, dragging pans, and a double click or the Home key fits
// it again.
#pragma once

#include <QLineF>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/plan_view.h"
#include "window/conversion_summary.h"
#include "window/preview_canvas.h"

class QLabel;

namespace lintaro::qt {

class PlanCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit PlanCanvas(QWidget* parent = nullptr);

  void SetSummary(std::shared_ptr<const window::ConversionSummary> summary);
  void Fit();
  const PlanView& View() const { return canvas_.View(); }
  // Where a plan point lies on the canvas, in pixels from its top left.
  QPointF ToPixels(double x, double y) const;

  QSize sizeHint() const override { return {640, 440}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  window::PreviewCanvas canvas_;
  // Kept from one redraw to the next.
  window::PreviewPicture picture_;
  std::vector<QLineF> lines_;
};

class PreviewWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, owned by `owner`, the main window, beside which it
  // opens (window::PreviewPlace).
  explicit PreviewWindow(QWidget* owner);

  // Shows `summary`: its drawing, fitted, and its report.
  void SetSummary(std::shared_ptr<const window::ConversionSummary> summary);

  PlanCanvas* Canvas() const { return canvas_; }
  QLabel* Report() const { return report_; }

 private:
  PlanCanvas* canvas_;
  QLabel* report_;
};

}  // namespace lintaro::qt
