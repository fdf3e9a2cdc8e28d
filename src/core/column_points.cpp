#include "column_points.h"

namespace lintaro {

ColumnPoints::ColumnPoints(InputFile& file, const ConversionOptions& options)
    : lines_(file, LineReader::kDefaultBlockSize, options.max_line_bytes),
      records_(lines_, options.input_encoding, options.separator, options.max_line_bytes),
      choice_(*options.columns),
      skip_first_(options.skip_first_line || NamesColumns(*options.columns)) {
  if (!NamesColumns(choice_)) columns_ = ResolveColumns(choice_, RecordCells());
}

PointSource::Step ColumnPoints::Next(ConversionReport& report, PointCells& point) {
  for (;;) {
    const RecordReader::Step step = records_.Next();
    if (!started_) {
      started_ = true;
      report.input = records_.Reading();
      report.separator = records_.Separator();
      report.separator_detected = records_.SeparatorDetected();
      report.columns = columns_;
    }
    report.lines_read = records_.LinesRead();
    if (step == RecordReader::Step::kEnd) return Step::kEnd;
    if (const std::uint64_t quote_line = records_.UnclosedQuoteLine(); quote_line != 0) {
      report.unclosed_quotes.Add(quote_line);
    }
    const bool first = !first_done_;
    first_done_ = true;
    if (first && !columns_) {
      const RecordCells none;
      columns_ = ResolveColumns(choice_, step == RecordReader::Step::kRecord ? records_.Cells() : none);
      report.columns = columns_;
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
      report.AddIgnoredLine(records_.Line());
      continue;
    }
    point.z.reset();
    if (columns_->z) point.z = z;
    return Step::kPoint;
  }
}

}  // namespace lintaro
