// The readings this target's files take besides the default one:
// - the reading by columns, on arbitrary contents, with every separator,
//   encoding and mode, columns by number and by name: no crash, no leak,
//   every line after the header a well-formed command of its mode, every
//   segment that does not start a polyline going on from the end of the one
//   before (points alone, no segment lines), counts that agree with the
//   commands, a stop at a line of the file, and HeadingNameError only for
//   names;
// - the records the reading by columns cuts (CheckRecords): the same cells,
//   blank lines, first lines and quotes taken as characters as the plain
//   cut of reference/records.h, with every separator, with and without a
//   line limit, through blocks of every size, and a line over the limit
//   refused at that line once the records before it are given;
// - the reading of SIMA records (CheckSima);
// - the default reading of UTF-8: the same output, stop and counts as the
//   code page 932 reading of a file of the lines Utf8Lines makes, since each
//   line is turned into code page 932 before any rule looks at it;
// - the advice after the default reading (AdviceOf): no crash, and a
//   suggested reading converts the file's first lines cleanly, as its
//   trial said.
//
// The first input byte chooses the options; the rest is the file, held in
// memory and opened through /proc/self/fd.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cells.h"
#include "core/conversion.h"
#include "core/input_encoding.h"
#include "core/input_file.h"
#include "core/line_reader.h"
#include "core/output_area.h"
#include "core/record_reader.h"
#include "core/suggestion.h"
#include "core/warnings.h"
#include "fuzz_support.h"
#include "reference/conversion.h"
#include "reference/records.h"

namespace {

using lintaro::fuzz::Check;
using lintaro::fuzz::MemoryFile;
using lintaro::fuzz::OutputLines;

class Segments final : public lintaro::SegmentObserver {
 public:
  void OnSegment(const lintaro::Segment& segment) override { all.push_back(segment); }
  std::vector<lintaro::Segment> all;
};

// Every line after the header a well-formed command of its mode, each told
// to the observer, and every segment that does not start a polyline going on
// from the end of the one before (points alone, no segment lines). False
// when even the header did not fit, which leaves nothing more to check.
bool CheckCommands(lintaro::DrawingMode mode, const lintaro::OutputArea& output,
                   const lintaro::ConversionResult& result, const Segments& segments) {
  const bool vextal = mode == lintaro::DrawingMode::kVextal;
  const std::size_t header = vextal ? 1 : 3;
  const std::vector<std::string_view> lines = OutputLines(output.Text());
  const lintaro::ConversionReport& report = result.report;
  if (result.line == 0 && !result.Completed()) {
    Check(lines.size() < header);
    return false;
  }
  Check(lines.size() >= header);
  const std::size_t commands = lines.size() - header;
  Check(report.SegmentsWritten() == commands && segments.all.size() == commands);
  for (std::size_t i = 0; i < segments.all.size(); ++i) {
    const lintaro::Segment& segment = segments.all[i];
    const std::string_view command = lines[header + i];
    Check(command.substr(2, vextal ? 4 : 6) == lintaro::CommandName(segment.kind));
    // A point left out for its zero length still moves the current point,
    // by up to the tolerance each time.
    if (segment.starts_polyline || report.zero_length_segments != 0) continue;
    Check(i != 0);
    const lintaro::Segment& before = segments.all[i - 1];
    Check(segment.from[0] == before.to[0] && segment.from[1] == before.to[1]);
    if (segment.kind == lintaro::SegmentKind::kLine3D && before.kind == lintaro::SegmentKind::kLine3D) {
      Check(segment.from[2] == before.to[2]);
    }
  }
  return true;
}

// A completed conversion read no more lines than the file has, and an early
// stop is told at one of them.
void CheckStopLine(const lintaro::ConversionResult& result, std::string_view contents) {
  std::uint64_t file_lines = 0;
  for (char c : contents) file_lines += c == '\n';
  if (!contents.empty() && contents.back() != '\n') ++file_lines;
  if (result.Completed()) {
    Check(result.report.lines_read <= file_lines);
  } else {
    Check(result.line >= 1 && result.line <= file_lines);
  }
}

void CheckColumns(std::uint8_t choice, std::string_view contents) {
  lintaro::ConversionOptions options;
  options.mode = choice & 1 ? lintaro::DrawingMode::kVextal : lintaro::DrawingMode::kVextal3D;
  options.reading.skips.first_line = choice & 2;
  constexpr lintaro::InputEncoding kEncodings[] = {lintaro::InputEncoding::kCp932, lintaro::InputEncoding::kUtf8,
                                                   lintaro::InputEncoding::kAuto, lintaro::InputEncoding::kAuto};
  options.input_encoding = kEncodings[(choice >> 2) & 3];
  lintaro::ByColumns columns;
  const int separator = (choice >> 4) & 3;
  if (separator != 3) columns.separator = static_cast<lintaro::CellSeparator>(separator);
  if (contents.size() % 7 == 3) {
    columns.separator = lintaro::CellSeparator::kSemicolon;
    columns.decimal = lintaro::DecimalMark::kComma;
  }
  const bool by_name = choice & 64;
  columns.choice = lintaro::ParseColumnChoice(by_name ? "x,y" : (choice & 128 ? "2,1,3" : "1,2"));
  options.reading.layout = std::move(columns);
  Segments segments;
  options.observer = &segments;
  const std::size_t capacity = contents.size() % 5 == 0 ? 60 : lintaro::OutputArea::kDefaultCapacity;

  const MemoryFile file(contents);
  lintaro::OutputArea output(capacity);
  lintaro::ConversionResult result;
  try {
    result = lintaro::Convert(file.Path(), options, output);
  } catch (const lintaro::HeadingNameError&) {
    Check(by_name);
    return;
  }
  if (!CheckCommands(options.mode, output, result, segments)) return;
  const lintaro::ConversionReport& report = result.report;
  Check(report.heading_skipped + report.blank_lines + report.ignored_lines.count <= report.lines_read);
  Check(report.Columns() != nullptr && (report.Columns()->columns.has_value() || report.lines_read == 0));
  CheckStopLine(result, contents);
}

void CheckRecords(std::uint8_t choice, std::string_view contents) {
  constexpr lintaro::CellSeparator kSeparators[] = {lintaro::CellSeparator::kComma, lintaro::CellSeparator::kTab,
                                                    lintaro::CellSeparator::kBlank, lintaro::CellSeparator::kComma};
  const lintaro::CellSeparator separator = kSeparators[choice & 3];
  const std::size_t limit = choice & 4 ? 16 + (choice >> 5) * 8 : 0;
  const std::size_t block = choice & 8 ? 7 + (choice >> 4) : lintaro::LineReader::kDefaultBlockSize;
  std::vector<std::string> lines = lintaro::reference::SplitLines(contents);
  std::optional<std::size_t> too_long;
  for (std::size_t i = 0; i < lines.size() && limit != 0; ++i) {
    if (lines[i].size() > limit) {
      too_long = i;
      lines.resize(i);
    }
  }
  const std::vector<lintaro::reference::Record> expected = lintaro::reference::SplitRecords(lines, separator, limit);

  const MemoryFile file(contents);
  lintaro::InputFile input(file.Path());
  lintaro::LineReader reader(input, block, limit);
  lintaro::RecordReader records(reader, nullptr, separator, limit);
  for (std::size_t k = 0;; ++k) {
    lintaro::RecordReader::Step step;
    try {
      step = records.Next();
    } catch (const lintaro::LineTooLongError&) {
      Check(too_long.has_value() && records.Line() == *too_long + 1 && k == expected.size());
      return;
    }
    if (step == lintaro::RecordReader::Step::kEnd) {
      Check(!too_long && k == expected.size() && records.LinesRead() == lines.size());
      return;
    }
    Check(k < expected.size());
    const lintaro::reference::Record& record = expected[k];
    Check(record.blank == (step == lintaro::RecordReader::Step::kBlankLine));
    Check(records.Line() == record.first_line && records.UnclosedQuoteLine() == record.unclosed_quote_line);
    Check(records.Cells().Strings() == record.cells);
  }
}

// The reading of SIMA records, on arbitrary contents, in both modes and
// axis orders and every encoding: besides the checks of the commands, counts
// of parcels, continuous lines, points and stops that agree with each other
// (fuzz_sima compares the output with a model of the reading).
void CheckSima(std::uint8_t choice, std::string_view contents) {
  lintaro::ConversionOptions options;
  options.mode = choice & 1 ? lintaro::DrawingMode::kVextal : lintaro::DrawingMode::kVextal3D;
  options.reading.layout = lintaro::AsSima{choice & 2 ? lintaro::SimaAxes::kXY : lintaro::SimaAxes::kYX};
  constexpr lintaro::InputEncoding kEncodings[] = {lintaro::InputEncoding::kCp932, lintaro::InputEncoding::kUtf8,
                                                   lintaro::InputEncoding::kAuto, lintaro::InputEncoding::kAuto};
  options.input_encoding = kEncodings[(choice >> 2) & 3];
  Segments segments;
  options.observer = &segments;
  const std::size_t capacity = contents.size() % 5 == 0 ? 60 : lintaro::OutputArea::kDefaultCapacity;
  const MemoryFile file(contents);
  lintaro::OutputArea output(capacity);
  const lintaro::ConversionResult result = lintaro::Convert(file.Path(), options, output);
  if (!CheckCommands(options.mode, output, result, segments)) return;
  CheckStopLine(result, contents);
  const lintaro::ConversionReport& report = result.report;
  Check(report.Sima() != nullptr && !report.reading.looks_like_sima);
  if (!result.Completed()) return;
  const lintaro::SimaReading& sima = *report.Sima();
  Check(sima.parcels_drawn <= sima.parcels && sima.missing_points <= sima.parcels);
  Check(sima.continuous_lines_drawn <= sima.continuous_lines && sima.line_missing_points <= sima.continuous_lines);
  Check(sima.points + sima.parcels + sima.continuous_lines <= report.lines_read);
  Check(sima.stops.size() ==
        std::min<std::uint64_t>(sima.missing_points + sima.line_missing_points, sima.kListedStops));
  Check(sima.PointsOnly() == (sima.parcels == 0 && sima.continuous_lines == 0 && sima.points != 0));
  Check(report.SegmentsWritten() == 0 || sima.parcels_drawn + sima.continuous_lines_drawn != 0);
  Check(report.digitless_coordinates.count == 0 && report.ignored_lines.count == 0);
}

void CheckUtf8Lines(std::uint8_t choice, std::string_view contents) {
  // A line whose Ctrl-Z came after CRs, which the line rules drop, or after
  // the first line's byte-order mark, begins with it only once they are
  // gone: written out again, it would end the input there.
  lintaro::Utf8Lines utf8;
  std::string converted;
  for (const std::string& line : lintaro::reference::SplitLines(contents)) {
    const std::string_view cp932 = utf8.ToCp932(line);
    if (cp932.starts_with('\x1a')) return;
    converted += cp932;
    converted += '\n';
  }
  lintaro::ConversionOptions options;
  options.mode = choice & 1 ? lintaro::DrawingMode::kVextal : lintaro::DrawingMode::kVextal3D;
  options.reading.skips = {static_cast<bool>(choice & 2), static_cast<bool>(choice & 4)};
  const MemoryFile raw(contents);
  const MemoryFile as_cp932(converted);
  lintaro::OutputArea by_utf8;
  lintaro::OutputArea by_cp932;
  options.input_encoding = lintaro::InputEncoding::kUtf8;
  const lintaro::ConversionResult utf8_result = lintaro::Convert(raw.Path(), options, by_utf8);
  options.input_encoding = lintaro::InputEncoding::kCp932;
  const lintaro::ConversionResult cp932_result = lintaro::Convert(as_cp932.Path(), options, by_cp932);
  Check(by_utf8.Text() == by_cp932.Text());
  Check(utf8_result.reason == cp932_result.reason && utf8_result.line == cp932_result.line);
  Check(utf8_result.report.lines_read == cp932_result.report.lines_read);
  Check(utf8_result.report.ignored_lines.first_lines == cp932_result.report.ignored_lines.first_lines);
  Check(utf8_result.report.digitless_coordinates.first_lines == cp932_result.report.digitless_coordinates.first_lines);
  Check(utf8_result.report.infinite_coordinates.first_lines == cp932_result.report.infinite_coordinates.first_lines);
}

void CheckAdvice(std::uint8_t choice, std::string_view contents) {
  lintaro::ConversionOptions options;
  options.mode = choice & 1 ? lintaro::DrawingMode::kVextal : lintaro::DrawingMode::kVextal3D;
  options.reading.skips = {static_cast<bool>(choice & 2), static_cast<bool>(choice & 4)};
  const MemoryFile file(contents);
  lintaro::OutputArea output;
  const lintaro::ConversionResult result = lintaro::Convert(file.Path(), options, output);
  const lintaro::Advice advice = lintaro::AdviceOf(result);
  Check(advice.warnings.Any() || advice.tries.empty());
  const lintaro::SuggestedReading* suggestion = advice.Suggestion();
  if (suggestion == nullptr) return;
  lintaro::OutputArea trial_output(lintaro::OutputArea::kUnbounded);
  const lintaro::ConversionResult trial = lintaro::ConvertBytes(
      lintaro::HeadOf(result.first_bytes), lintaro::TrialOptions(*suggestion, options.mode), trial_output);
  Check(trial.Completed() && trial.report.SegmentsWritten() != 0 && !lintaro::WarningsOf(trial).Any());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view contents(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckColumns(data[0], contents);
  CheckRecords(data[0], contents);
  CheckUtf8Lines(data[0], contents);
  CheckSima(data[0], contents);
  CheckAdvice(data[0], contents);
  return 0;
}
