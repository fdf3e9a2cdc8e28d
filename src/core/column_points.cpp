#include "column_points.h"

namespace lintaro {

ColumnPoints::ColumnPoints(LineReader& lines, const ByColumns& columns, bool skip_first, Utf8Lines* utf8,
                           std::size_t max_record_bytes)
    : records_(lines, utf8, columns.separator, max_record_bytes),
      choice_(columns.choice),
      skip_first_(skip_first || NamesColumns(columns.choice)) {
  if (!NamesColumns(choice_)) columns_ = ResolveColumns(choice_, RecordCells());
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
    if (const std::uint64_t quote_line = records_.UnclosedQuoteLine(); quote_line != 0) {
      columns_report.unclosed_quotes.Add(quote_line);
    }
    const bool first = !first_done_;
    first_done_ = true;
    if (first && !columns_) {
      const RecordCells none;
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
    const RecordCells& cells = records_.Cells();
    const auto holds = [&cells](std::size_t column, std::string_view& cell) {
      if (column >= cells.size()) return false;
      cell = cells[column];
      return HoldsNumber(cell);
    };
    std::string_view z;
    if (!holds(columns_->x, point.x) || !holds(columns_->y, point.y) || (columns_->z && !holds(*columns_->z, z))) {
      report.ignored_lines.Add(records_.Line());
      continue;
    }
    point.z.reset();
    if (columns_->z) point.z = z;
    return Step::kPoint;
  }
}

}  // namespace lintaro
