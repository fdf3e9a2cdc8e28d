#include "report_line.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace lintaro::cli {

std::string Count(std::uint64_t n, std::string_view noun) {
  std::string text = std::to_string(n);
  text += ' ';
  text += noun;
  if (n != 1) text += 's';
  return text;
}

namespace {

// ": 1,4", ": 1,2,3 and 5 more".
std::string LineList(const std::vector<std::uint64_t>& listed, std::uint64_t lines) {
  std::string text;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    text += i == 0 ? ": " : ",";
    text += std::to_string(listed[i]);
  }
  if (lines > listed.size()) text += " and " + std::to_string(lines - listed.size()) + " more";
  return text;
}

std::string_view SeparatorName(CellSeparator separator) {
  switch (separator) {
    case CellSeparator::kComma:
      return "commas";
    case CellSeparator::kTab:
      return "tabs";
    case CellSeparator::kBlank:
      break;
  }
  return "blanks";
}

// "; read as SIMA, x = Y, y = X: 6 points, 2 parcels (2 drawn), 1 parcel
// point missing; records skipped: C03 4, G00 1, Z00 2"
std::string SimaPart(const SimaReading& sima) {
  std::string text = sima.axes == SimaAxes::kYX ? "; read as SIMA, x = Y, y = X: " : "; read as SIMA, x = X, y = Y: ";
  text += Count(sima.points, "point") + ", " + Count(sima.parcels, "parcel") + " (" +
          std::to_string(sima.parcels_drawn) + " drawn), " + Count(sima.missing_points, "parcel point") + " missing";
  text += "; records skipped: ";
  if (sima.skipped_records.empty()) text += "none";
  bool first = true;
  for (const auto& [code, count] : sima.skipped_records) {
    if (!first) text += ", ";
    first = false;
    text += code + " " + std::to_string(count);
  }
  if (sima.lines_without_code != 0) text += "; " + Count(sima.lines_without_code, "line") + " without a record code";
  return text;
}

// How the file was read, where it was not read the default way.
std::string Reading(const ConversionReport& report) {
  std::string text;
  if (report.digitless_coordinates.coordinates != 0) {
    text += "; " + Count(report.digitless_coordinates.coordinates, "coordinate") + " without a number" +
            LineList(report.digitless_coordinates.first_lines, report.digitless_coordinates.lines);
  }
  if (report.infinite_coordinates.coordinates != 0) {
    text += "; " + Count(report.infinite_coordinates.coordinates, "coordinate") + " infinite" +
            LineList(report.infinite_coordinates.first_lines, report.infinite_coordinates.lines);
  }
  const InputReading& input = report.input;
  if (input.encoding == InputEncoding::kUtf8 || input.detected) {
    text += input.encoding == InputEncoding::kUtf8 ? "; read as UTF-8" : "; read as code page 932";
    if (input.detected) text += " (detected)";
  }
  if (input.utf8_read_as_cp932) text += "; UTF-8 read as code page 932";
  if (report.columns) {
    text += "; columns x " + std::to_string(report.columns->x + 1) + ", y " + std::to_string(report.columns->y + 1);
    if (report.columns->z) text += ", z " + std::to_string(*report.columns->z + 1);
    text += ", cut at ";
    text += SeparatorName(report.separator);
    if (report.separator_detected) text += " (detected)";
  }
  if (report.sima) text += SimaPart(*report.sima);
  if (report.looks_like_sima) text += "; looks like SIMA, read by its lines";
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
          Count(report.ignored_lines, "line") + " ignored (too few numbers)" +
          LineList(report.ignored_line_numbers, report.ignored_lines);
  return line + Reading(report);
}

}  // namespace lintaro::cli
