#include "preview_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "window/texts.h"

namespace lintaro::qt {
namespace {

// One notch of the wheel zooms by this factor.
constexpr double kZoomPerNotch = 1.25;
// How far the view may be zoomed from the fitted scale: far enough to look
// at any detail, near enough that no pixel coordinate overflows.
constexpr double kMaxZoomIn = 1e12;
constexpr double kMaxZoomOut = 1e-6;
// Segments are clipped to the canvas with this much room, so that their
// round caps are not cut at its edges.
constexpr double kClipPixels = 8;

QColor Colour(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// Cuts the segment from a to b down to the part inside `area` (Liang and
// Barsky's method); false when nothing of it is inside. Drawing only what
// can be seen keeps pixel coordinates small however far the view is zoomed.
bool ClipToArea(QPointF& a, QPointF& b, const QRectF& area) {
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  double enter = 0;
  double leave = 1;
  const auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > leave) return false;
      enter = std::max(enter, t);
    } else {
      if (t < enter) return false;
      leave = std::min(leave, t);
    }
    return true;
  };
  if (!edge(-dx, a.x() - area.left()) || !edge(dx, area.right() - a.x()) || !edge(-dy, a.y() - area.top()) ||
      !edge(dy, area.bottom() - a.y())) {
    return false;
  }
  const QPointF start = a;
  a = QPointF(start.x() + enter * dx, start.y() + enter * dy);
  b = QPointF(start.x() + leave * dx, start.y() + leave * dy);
  return true;
}

bool IsFlat(const Segment& segment) { return segment.kind != SegmentKind::kLine3D; }

}  // namespace

PlanCanvas::PlanCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PreviewCanvas"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::OpenHandCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(120, 90);
}

void PlanCanvas::SetSummary(std::shared_ptr<const window::ConversionSummary> summary) {
  summary_ = std::move(summary);
  bounds_ = summary_ ? DrawingBounds(summary_->segments) : std::nullopt;
  Fit();
}

void PlanCanvas::Fit() {
  view_ = FitView(bounds_, width(), height());
  fitted_pixels_per_unit_ = view_.pixels_per_unit;
  update();
}

QPointF PlanCanvas::ToPixels(double x, double y) const {
  return {width() / 2.0 + (x - view_.centre_x) * view_.pixels_per_unit,
          height() / 2.0 - (y - view_.centre_y) * view_.pixels_per_unit};
}

void PlanCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!summary_) return;
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = QRectF(rect()).adjusted(-kClipPixels, -kClipPixels, kClipPixels, kClipPixels);

  // LINE and LINE2D segments first, LINE3D segments over them.
  std::vector<QLineF> lines;
  lines.reserve(summary_->segments.size());
  for (const bool flat : {true, false}) {
    lines.clear();
    for (const Segment& segment : summary_->segments) {
      if (IsFlat(segment) != flat || !Drawable(segment)) continue;
      QPointF from = ToPixels(segment.from[0], segment.from[1]);
      QPointF to = ToPixels(segment.to[0], segment.to[1]);
      if (ClipToArea(from, to, area)) lines.emplace_back(from, to);
    }
    QPen pen(Colour(flat ? kFlatSegmentColour : k3DSegmentColour), kStrokePixels);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
  }

  painter.setPen(Qt::NoPen);
  painter.setBrush(Colour(kPolylineStartColour));
  for (const Segment& segment : summary_->segments) {
    if (!segment.starts_polyline || !Drawable(segment)) continue;
    const QPointF centre = ToPixels(segment.from[0], segment.from[1]);
    if (!area.contains(centre)) continue;
    painter.drawEllipse(centre, kStartDotRadiusPixels, kStartDotRadiusPixels);
  }
}

void PlanCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Fit();
}

void PlanCanvas::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return;
  const double scale = std::clamp(view_.pixels_per_unit * std::pow(kZoomPerNotch, notches),
                                  fitted_pixels_per_unit_ * kMaxZoomOut, fitted_pixels_per_unit_ * kMaxZoomIn);
  // The plan point under the cursor stays where it is.
  const QPointF at = event->position();
  const double from_centre_x = at.x() - width() / 2.0;
  const double from_centre_y = at.y() - height() / 2.0;
  const double x = view_.centre_x + from_centre_x / view_.pixels_per_unit;
  const double y = view_.centre_y - from_centre_y / view_.pixels_per_unit;
  view_.pixels_per_unit = scale;
  view_.centre_x = x - from_centre_x / scale;
  view_.centre_y = y + from_centre_y / scale;
  update();
  event->accept();
}

void PlanCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  drag_from_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void PlanCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_from_) return QWidget::mouseMoveEvent(event);
  const QPointF moved = event->position() - *drag_from_;
  drag_from_ = event->position();
  view_.centre_x -= moved.x() / view_.pixels_per_unit;
  view_.centre_y += moved.y() / view_.pixels_per_unit;
  update();
}

void PlanCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  drag_from_.reset();
  setCursor(Qt::OpenHandCursor);
}

void PlanCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
  Fit();
}

void PlanCanvas::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Home) return QWidget::keyPressEvent(event);
  Fit();
}

PreviewWindow::PreviewWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("PreviewWindow"));
  setWindowTitle(QStringView(window::kPreviewCaption).toString());
  // The main window's font, for the Japanese of the report.
  setAttribute(Qt::WA_WindowPropagation);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  canvas_ = new PlanCanvas(this);
  layout->addWidget(canvas_, 1);
  report_ = new QLabel(QString::fromStdU16String(window::PreviewReportText(nullptr)), this);
  report_->setObjectName(QStringLiteral("PreviewReport"));
  report_->setWordWrap(true);
  report_->setTextFormat(Qt::PlainText);
  report_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  report_->setContentsMargins(6, 4, 6, 6);
  layout->addWidget(report_);
  resize(640, 480);
}

void PreviewWindow::SetSummary(std::shared_ptr<const window::ConversionSummary> summary) {
  report_->setText(QString::fromStdU16String(window::PreviewReportText(summary.get())));
  canvas_->SetSummary(std::move(summary));
}

}  // namespace lintaro::qt
