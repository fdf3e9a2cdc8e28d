#include "preview_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <utility>

#include "window/preview_place.h"
#include "window/texts.h"

namespace lintaro::qt {
namespace {

QColor Colour(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

PixelPoint At(const QPointF& point) { return {point.x(), point.y()}; }

window::Bounds BoundsOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace

PlanCanvas::PlanCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PreviewCanvas"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::OpenHandCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(120, 90);
}

void PlanCanvas::SetSummary(std::shared_ptr<const window::ConversionSummary> summary) {
  canvas_.Resize(width(), height());
  canvas_.SetSummary(std::move(summary));
  update();
}

void PlanCanvas::Fit() {
  canvas_.Fit();
  update();
}

QPointF PlanCanvas::ToPixels(double x, double y) const {
  const PixelPoint at = canvas_.ToPixels(x, y);
  return {at.x, at.y};
}

void PlanCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  canvas_.Draw(picture_);
  painter.setRenderHint(QPainter::Antialiasing);
  const std::pair<const std::vector<window::PixelLine>*, std::uint32_t> kinds[] = {
      {&picture_.flat_lines, kFlatSegmentColour}, {&picture_.lines_3d, k3DSegmentColour}};
  for (const auto& [lines, colour] : kinds) {
    lines_.clear();
    for (const window::PixelLine& line : *lines) lines_.emplace_back(line.from.x, line.from.y, line.to.x, line.to.y);
    QPen pen(Colour(colour), kStrokePixels);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawLines(lines_.data(), static_cast<int>(lines_.size()));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(Colour(kPolylineStartColour));
  for (const PixelPoint& centre : picture_.polyline_starts) {
    painter.drawEllipse(QPointF(centre.x, centre.y), kStartDotRadiusPixels, kStartDotRadiusPixels);
  }
}

void PlanCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  canvas_.Resize(width(), height());
  update();
}

void PlanCanvas::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return;
  canvas_.Zoom(notches, At(event->position()));
  update();
  event->accept();
}

void PlanCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  canvas_.StartDrag(At(event->position()));
  setCursor(Qt::ClosedHandCursor);
}

void PlanCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!canvas_.DragTo(At(event->position()))) return QWidget::mouseMoveEvent(event);
  update();
}

void PlanCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  canvas_.EndDrag();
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
  resize(window::kPreviewClientWidth, window::kPreviewClientHeight);
  if (owner == nullptr) return;
  // Its frame, which a window has only once it is shown, taken to be the
  // main window's.
  const QRect main_window = owner->frameGeometry();
  const QSize frame = size() + main_window.size() - owner->size();
  const window::Point at = window::PreviewPlace(BoundsOf(owner->screen()->availableGeometry()), BoundsOf(main_window),
                                                frame.width(), frame.height());
  // A window's place is its frame's.
  move(at.x, at.y);
}

void PreviewWindow::SetSummary(std::shared_ptr<const window::ConversionSummary> summary) {
  report_->setText(QString::fromStdU16String(window::PreviewReportText(summary.get())));
  canvas_->SetSummary(std::move(summary));
}

}  // namespace lintaro::qt
