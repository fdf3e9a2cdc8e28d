#include "report_line.h"

#include <cstdint>
#include <string_view>

namespace lintaro::cli {
namespace {

std::string Count(std::uint64_t n, std::string_view noun) {
  std::string text = std::to_string(n);
  text += ' ';
  text += noun;
  if (n != 1) text += 's';
  return text;
}

}  // namespace

std::string ReportLine(const ConversionReport& report) {
  std::string line = Count(report.lines_read, "line") + " read, " + Count(report.heading_skipped, "heading") +
                     " skipped, " + std::to_string(report.blank_lines) + " blank; " +
                     Count(report.SegmentsWritten(), "segment") + " written (";
  const std::span<const SegmentKind> kinds = CommandKinds(report.mode);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (i != 0) line += ", ";
    line += std::to_string(report.Commands(kinds[i])) + " " + std::string(CommandName(kinds[i]));
  }
  line += "), " + std::to_string(report.zero_length_segments) + " left out (zero length); " +
          Count(report.ignored_lines, "line") + " ignored (too few numbers)";
  for (std::size_t i = 0; i < report.ignored_line_numbers.size(); ++i) {
    line += i == 0 ? ": " : ",";
    line += std::to_string(report.ignored_line_numbers[i]);
  }
  if (report.ignored_lines > report.ignored_line_numbers.size()) {
    line += " and " + std::to_string(report.ignored_lines - report.ignored_line_numbers.size()) + " more";
  }
  return line;
}

}  // namespace lintaro::cli
