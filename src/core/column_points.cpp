/*
 * Turns the records of a delimited file into points. RecordReader gives each record's cells. The
 * constructor resolves columns given by number at once, and Next resolves named ones from the
 * first record, which is then passed over. Each call to Next loops over records until it yields a
 * point, a break or the end, counting every record it passes over into the report. in_polyline_
 * and passed_over_ carry, between calls, whether a point came since the last break and which
 * records followed it.
 */
#include "column_points.h"

#include <algorithm>
#include <string_view>
#include <variant>

#include "text_functions.h"

namespace lintaro {

namespace {

// True only for a column given by name, which needs a heading record to resolve.
bool NamesColumn(const std::optional<ColumnRef>& column) {
  return column && std::holds_alternative<std::string>(*column);
}

}  // namespace

// Any named column forces skip_first_, since the first record then serves as the heading.
ColumnPoints::ColumnPoints(LineReader& lines, const ByColumns& columns, bool skip_first, Utf8Lines* utf8,
                           std::size_t max_record_bytes, bool break_at_nan)
    : records_(lines, utf8, columns.separator, max_record_bytes),
      choice_(columns.choice),
      line_id_(columns.line_id),
      decimal_(columns.decimal),
      skip_first_(skip_first || NamesColumns(columns.choice) || NamesColumn(columns.line_id)),
      break_at_nan_(break_at_nan) {
  // Numbered columns resolve against an empty record; named ones wait for the first record in
  // Next.
  if (!NamesColumns(choice_)) columns_ = ResolveColumns(choice_, RecordCells());
  if (line_id_ && !NamesColumn(line_id_)) line_id_column_ = ResolveColumn(*line_id_, RecordCells(), kLineIdAxis);
}

PointSource::Step ColumnPoints::Next(ConversionReport& report, PointCells& point) {
  for (;;) {
    const RecordReader::Step step = records_.Next();
    ColumnsReport& columns_report = std::get<ColumnsReport>(report.reader);
    // The report's reading settings are filled once, on the first record read.
    if (!started_) {
      started_ = true;
      columns_report.separator = records_.Separator();
      columns_report.separator_detected = records_.SeparatorDetected();
      columns_report.decimal = decimal_;
      columns_report.columns = columns_;
    }
    report.lines_read = records_.LinesRead();
    if (step == RecordReader::Step::kEnd) return Step::kEnd;
    if (const std::uint64_t quote_line = records_.UnclosedQuoteLine(); quote_line != 0) {
      columns_report.unclosed_quotes.Add(quote_line);
    }
    const bool first = !first_done_;
    first_done_ = true;
    // A first step that is a blank line resolves the names against empty cells.
    if (first && (!columns_ || (line_id_ && !line_id_column_))) {
      const RecordCells none;
      const RecordCells& heading = step == RecordReader::Step::kRecord ? records_.Cells() : none;
      if (!columns_) columns_ = ResolveColumns(choice_, heading);
      if (line_id_ && !line_id_column_) line_id_column_ = ResolveColumn(*line_id_, heading, kLineIdAxis);
      columns_report.columns = columns_;
    }
    if (step == RecordReader::Step::kRecord) {
      // Taken before the heading is skipped, so the heading's width counts too.
      columns_report.widest = std::max(columns_report.widest, records_.Cells().size());
    }
    if (first && skip_first_) {
      report.heading_skipped = true;
      continue;
    }
    if (step == RecordReader::Step::kBlankLine) {
      ++report.blank_lines;
      // Records passed over before a break lay between no two points, so they are not dropped.
      passed_over_ = {};
      in_polyline_ = false;
      return Step::kBreak;
    }
    // A point has number cells for X and Y, and for Z a number or nothing.
    const RecordCells& cells = records_.Cells();
    const auto kind = [&](std::size_t column) {
      return column < cells.size() ? KindOfCell(cells[column], decimal_) : CellKind::kEmpty;
    };
    const CellKind x = kind(columns_->x);
    const CellKind y = kind(columns_->y);
    const CellKind z = columns_->z ? kind(*columns_->z) : CellKind::kEmpty;
    // An empty Z is allowed: "2,412311.5,1288402.25,,KERB" gives a point without a height.
    if (x != CellKind::kNumber || y != CellKind::kNumber || (z != CellKind::kNumber && z != CellKind::kEmpty)) {
      const std::uint64_t line = records_.Line();
      const auto nan = [&cells](std::size_t column) { return column < cells.size() && IsNanField(cells[column]); };
      if (nan(columns_->x) && nan(columns_->y) && (z == CellKind::kEmpty || nan(*columns_->z))) {
        report.nan_lines.Add(line);
        if (break_at_nan_) {
          passed_over_ = {};
          in_polyline_ = false;
          return Step::kBreak;
        }
      }
      report.ignored_lines.Add(line);
      constexpr CellKind kMore = CellKind::kMoreThanANumber;
      if (x == kMore || y == kMore || z == kMore) {
        // The first record is spared, since it may be an unnamed heading.
        if (!first) columns_report.not_numbers.Add(line);
      } else if (in_polyline_) {
        // Kept aside, and counted as dropped only if another point follows in this polyline.
        passed_over_.Add(line);
      }
      continue;
    }
    // One scratch string per axis, so all three texts stay valid together until the next call.
    point.x = NumberTextOf(cells[columns_->x], decimal_, scratch_[0]);
    point.y = NumberTextOf(cells[columns_->y], decimal_, scratch_[1]);
    point.z.reset();
    if (z == CellKind::kNumber) {
      point.z = NumberTextOf(cells[*columns_->z], decimal_, scratch_[2]);
    } else if (columns_->z) {
      columns_report.flat_points.Add(records_.Line());
    }
    point.line_id.reset();
    if (line_id_column_) {
      point.line_id = *line_id_column_ < cells.size() ? cells[*line_id_column_] : std::string_view();
    }
    point.number_texts = true;
    ++columns_report.points;
    columns_report.dropped.Append(passed_over_);
    passed_over_ = {};
    in_polyline_ = true;
    return Step::kPoint;
  }
}

}  // namespace lintaro
