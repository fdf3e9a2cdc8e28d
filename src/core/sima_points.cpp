#include "sima_points.h"

namespace lintaro {

PointSource::Step SimaPoints::Next(ConversionReport& report, PointCells& point) {
  if (!read_) {
    read_ = true;
    data_ = ReadSima(lines_, utf8_, line_);
    drawing_ = DrawSima(data_, axes_);
    report.reader = SimaReadingOf(data_, drawing_);
    report.lines_read = data_.lines_read;
    report.blank_lines = data_.blank_lines;
  }
  while (polyline_ < drawing_.polylines.size()) {
    const SimaPolyline& polyline = drawing_.polylines[polyline_];
    if (point_ == polyline.points.size()) {
      ++polyline_;
      point_ = 0;
      return Step::kBreak;
    }
    const SimaPolylinePoint& plan = polyline.points[point_++];
    const SimaPoint& record = data_.points[plan.point];
    line_ = plan.line;
    const auto [x, y] = Planned(record.x_text, record.y_text, axes_);
    point.x = x;
    point.y = y;
    point.z.reset();
    if (record.h) point.z = record.h_text;
    return Step::kPoint;
  }
  return Step::kEnd;
}

}  // namespace lintaro
