// The whole conversion on arbitrary file contents, in both modes with every
// combination of the two options, sometimes with a small output area: no
// crash, no leak, the output within its capacity, every line after the header
// a well-formed command of its mode, an early stop reported at a line inside
// the file, and a report and handed-out segments that agree with the commands
// written. The same file is also cut into lines by the line reader with
// blocks of 1 to 17 bytes, so that lines and CR LF pairs cross blocks, with
// and without a line limit, and the lines compared with those of a
// byte-by-byte reading of the line rules. And the conversion equals the
// reference conversion (reference/conversion.h) byte for byte, with the
// same stop at the same line and the same counts.
//
// The first input byte chooses mode, options and capacity; the rest is the
// file, held in memory and opened through /proc/self/fd. The decimal
// separator follows from the file's length.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion.h"
#include "core/line_reader.h"
#include "core/output_area.h"
#include "fuzz_support.h"
#include "reference/conversion.h"

namespace {

using lintaro::fuzz::Check;
using lintaro::fuzz::IsCommand;
using lintaro::fuzz::MemoryFile;
using lintaro::fuzz::OutputLines;

class SegmentCounter final : public lintaro::SegmentObserver {
 public:
  void OnSegment(const lintaro::Segment& segment) override {
    ++segments;
    if (segment.kind == lintaro::SegmentKind::kLine3D) ++segments_3d;
  }
  std::uint64_t segments = 0;
  std::uint64_t segments_3d = 0;
};

struct ReadLines {
  std::vector<std::string> lines;
  bool too_long = false;  // the line after the last one read is over the limit
};

// The line rules, one byte at a time: LF ends a line, every CR is dropped, a
// Ctrl-Z where a line would begin ends the input, the last line needs no line
// end. A line longer than `limit` (0: none) ends the reading.
ReadLines ReferenceLines(std::string_view contents, std::size_t limit) {
  ReadLines read;
  std::string line;
  bool at_line_start = true;
  auto deliver = [&] {
    if (limit != 0 && line.size() > limit) {
      read.too_long = true;
      return false;
    }
    read.lines.push_back(line);
    line.clear();
    at_line_start = true;
    return true;
  };
  for (char byte : contents) {
    if (at_line_start && byte == '\x1a') return read;
    at_line_start = false;
    if (byte == '\n') {
      if (!deliver()) return read;
    } else if (byte != '\r') {
      line.push_back(byte);
    }
  }
  if (!at_line_start) deliver();
  return read;
}

ReadLines ReaderLines(const std::string& path, std::size_t block_size, std::size_t limit) {
  lintaro::InputFile file(path);
  lintaro::LineReader reader(file, block_size, limit);
  ReadLines read;
  try {
    while (!reader.AtEnd()) read.lines.emplace_back(reader.ReadLine());
  } catch (const lintaro::LineTooLongError&) {
    read.too_long = true;
  }
  return read;
}

// One block size per input, from 1 to 17 bytes, taken from the input so that
// the fuzzer reaches each; every size for each input would cost ten times the
// runs.
void CheckLineReader(const std::string& path, std::string_view contents, std::uint8_t choice) {
  const std::size_t block_size = 1 + (contents.size() * 7 + choice) % 17;
  const std::size_t limit = 1 + (choice + contents.size()) % 24;
  for (std::size_t max_line_bytes : {lintaro::LineReader::kNoLineLimit, limit}) {
    const ReadLines expected = ReferenceLines(contents, max_line_bytes);
    const ReadLines actual = ReaderLines(path, block_size, max_line_bytes);
    Check(actual.lines == expected.lines && actual.too_long == expected.too_long);
  }
}

void CheckAgainstReferenceConversion(std::string_view contents, const lintaro::ConversionOptions& options,
                                     std::size_t capacity, const lintaro::OutputArea& output,
                                     const lintaro::ConversionResult& result) {
  const lintaro::reference::Conversion expected =
      lintaro::reference::Convert(contents, {.mode = options.mode,
                                             .skip_first_line = options.reading.skips.first_line,
                                             .skip_first_column = options.reading.skips.first_column,
                                             .decimal_separator = options.decimal_separator,
                                             .capacity = capacity});
  Check(output.Text() == expected.text);
  Check(result.reason == expected.reason && result.line == expected.line);
  const lintaro::ConversionReport& report = result.report;
  const lintaro::ConversionReport& by_reference = expected.report;
  Check(report.mode == by_reference.mode);
  Check(report.lines_read == by_reference.lines_read && report.heading_skipped == by_reference.heading_skipped);
  Check(report.blank_lines == by_reference.blank_lines &&
        report.ignored_lines.count == by_reference.ignored_lines.count);
  Check(report.ignored_lines.first_lines == by_reference.ignored_lines.first_lines);
  Check(report.line_commands == by_reference.line_commands && report.line2d_commands == by_reference.line2d_commands &&
        report.line3d_commands == by_reference.line3d_commands);
  Check(report.zero_length_segments == by_reference.zero_length_segments);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view contents(reinterpret_cast<const char*>(data + 1), size - 1);
  lintaro::ConversionOptions options;
  options.mode = choice & 1 ? lintaro::DrawingMode::kVextal : lintaro::DrawingMode::kVextal3D;
  options.reading.skips = {static_cast<bool>(choice & 2), static_cast<bool>(choice & 4)};
  SegmentCounter counter;
  options.observer = &counter;
  const std::size_t capacity = (choice & 8) ? (choice >> 4) * 7 : lintaro::OutputArea::kDefaultCapacity;
  options.decimal_separator = ".,'"[contents.size() % 3];

  lintaro::OutputArea output(capacity);
  lintaro::ConversionResult result;
  {
    const MemoryFile file(contents);
    result = lintaro::Convert(file.Path(), options, output);
    CheckLineReader(file.Path(), contents, choice);
  }

  Check(output.Size() <= capacity && output.Text().size() == output.Size());
  CheckAgainstReferenceConversion(contents, options, capacity, output, result);
  const bool vextal = options.mode == lintaro::DrawingMode::kVextal;
  const std::vector<std::string_view> header =
      vextal ? std::vector<std::string_view>{"#DRAW"} : std::vector<std::string_view>{"#VAR", "\x81\x40n", "#DRAW"};
  const std::vector<std::string_view> lines = OutputLines(output.Text());
  std::uint64_t commands_3d = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i < header.size()) {
      Check(lines[i] == header[i]);
    } else {
      // With another separator the numbers' texts are no longer cut apart
      // by their commas alone; the reference conversion checks those bytes.
      Check(options.decimal_separator != '.' || IsCommand(lines[i], options.mode));
      commands_3d += lines[i].substr(2, 6) == "LINE3D";
    }
  }
  const lintaro::ConversionReport& report = result.report;
  const std::uint64_t commands = lines.size() > header.size() ? lines.size() - header.size() : 0;
  Check(report.SegmentsWritten() == commands && counter.segments == commands);
  Check(report.line3d_commands == commands_3d && counter.segments_3d == commands_3d);
  Check((vextal ? report.line_commands : report.line2d_commands + report.line3d_commands) == commands);
  Check(report.heading_skipped + report.blank_lines + report.ignored_lines.count <= report.lines_read);
  Check(report.ignored_lines.first_lines.size() == std::min<std::uint64_t>(report.ignored_lines.count, 1000));

  std::uint64_t file_lines = 0;
  for (char c : contents) file_lines += c == '\n';
  if (!contents.empty() && contents.back() != '\n') ++file_lines;
  if (result.Completed()) {
    Check(result.line == 0);
    Check(lines.size() >= header.size());
    // A Ctrl-Z where a line begins ends the input early.
    const bool has_ctrl_z = contents.find('\x1a') != std::string_view::npos;
    Check(has_ctrl_z ? report.lines_read <= file_lines : report.lines_read == file_lines);
  } else if (result.line == 0) {
    Check(result.reason == lintaro::StopReason::kOutputFull && lines.size() < header.size());
  } else {
    Check(result.line <= file_lines);
    Check(lines.size() >= header.size());
  }
  return 0;
}
