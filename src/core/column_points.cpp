#include "column_points.h"

#include <string_view>
#include <variant>
#include <vector>

#include "text_functions.h"

namespace lintaro {

namespace {

bool NamesColumn(const std::optional<ColumnRef>& column) {
  return column && std::holds_alternative<std::string>(*column);
}

}  // namespace

ColumnPoints::ColumnPoints(LineReader& lines, const ByColumns& columns, bool skip_first, Utf8Lines* utf8,
                           std::size_t max_record_bytes, bool break_at_nan)
    : records_(lines, utf8, columns.separator, max_record_bytes),
      choice_(columns.choice),
      line_id_(columns.line_id),
      skip_first_(skip_first || NamesColumns(columns.choice) || NamesColumn(columns.line_id)),
      break_at_nan_(break_at_nan) {
  if (!NamesColumns(choice_)) columns_ = ResolveColumns(choice_, {});
  if (line_id_ && !NamesColumn(line_id_)) line_id_column_ = ResolveColumn(*line_id_, {}, kLineIdAxis);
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
    if (first && (!columns_ || (line_id_ && !line_id_column_))) {
      const std::vector<std::string> none;
      const std::vector<std::string>& heading = step == RecordReader::Step::kRecord ? records_.Cells() : none;
      if (!columns_) columns_ = ResolveColumns(choice_, heading);
      if (line_id_ && !line_id_column_) line_id_column_ = ResolveColumn(*line_id_, heading, kLineIdAxis);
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
      const auto nan = [&cells](std::size_t column) { return column < cells.size() && IsNanField(cells[column]); };
      const bool nan_z =
          !columns_->z || *columns_->z >= cells.size() || cells[*columns_->z].empty() || nan(*columns_->z);
      if (nan(columns_->x) && nan(columns_->y) && nan_z) {
        report.nan_lines.Add(records_.Line());
        if (break_at_nan_) return Step::kBreak;
      }
      report.ignored_lines.Add(records_.Line());
      continue;
    }
    point.x = cells[columns_->x];
    point.y = cells[columns_->y];
    point.z.reset();
    if (columns_->z) point.z = cells[*columns_->z];
    point.line_id.reset();
    if (line_id_column_) {
      point.line_id = *line_id_column_ < cells.size() ? std::string_view(cells[*line_id_column_]) : std::string_view();
    }
    return Step::kPoint;
  }
}

}  // namespace lintaro
