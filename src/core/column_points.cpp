#include "column_points.h"

#include <vector>

namespace lintaro {

ColumnPoints::ColumnPoints(LineReader& lines, const ByColumns& columns, bool skip_first, Utf8Lines* utf8,
                           std::size_t max_record_bytes)
    : records_(lines, utf8, columns.separator, max_record_bytes),
      choice_(columns.choice),
      skip_first_(skip_first || NamesColumns(columns.choice)) {
  if (!NamesColumns(choice_)) columns_ = ResolveColumns(choice_, {});
}

PointSource::Step ColumnPoints::Next(ConversionReport& report, PointCells& point) {
  for (;;) {
    const RecordReader::Step step = records_.Next();
    ColumnsReport& columns_report = std::get<ColumnsReport>(report.reader);
    if (!started_) {
      started_ = true;
      columns_report.separator = records_.Separator();
      columns_report.separator_detected = records_.SeparatorDetected();
      columns_report.columns = columns_;
    }
    report.lines_read = records_.LinesRead();
    if (step == RecordReader::Step::kEnd) return Step::kEnd;
    const bool first = !first_done_;
    first_done_ = true;
    if (first && !columns_) {
      const std::vector<std::string> none;
      columns_ = ResolveColumns(choice_, step == RecordReader::Step::kRecord ? records_.Cells() : none);
      columns_report.columns = columns_;
    }
    if (first && skip_first_) {
      report.heading_skipped = true;
      continue;
    }
    if (step == RecordReader::Step::kBlankLine) {
      ++report.blank_lines;
      return Step::kBreak;
    }
    const std::vector<std::string>& cells = records_.Cells();
    const auto holds = [&cells](std::size_t column) { return column < cells.size() && HoldsNumber(cells[column]); };
    if (!holds(columns_->x) || !holds(columns_->y) || (columns_->z && !holds(*columns_->z))) {
      report.ignored_lines.Add(records_.Line());
      continue;
    }
    point.x = cells[columns_->x];
    point.y = cells[columns_->y];
    point.z.reset();
    if (columns_->z) point.z = cells[*columns_->z];
    return Step::kPoint;
  }
}

}  // namespace lintaro
