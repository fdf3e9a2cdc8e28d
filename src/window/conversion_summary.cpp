#include "conversion_summary.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/plan_view.h"
#include "message_texts.h"
#include "texts.h"

namespace lintaro::window {
namespace {

std::u16string IgnoredList(const ConversionReport& report, std::size_t listed) {
  const std::size_t shown = std::min(listed, report.ignored_line_numbers.size());
  if (shown == 0) return {};
  std::u16string list;
  for (std::size_t i = 0; i < shown; ++i) {
    if (i != 0) list += kReportListSeparator;
    list += Decimal(report.ignored_line_numbers[i]);
  }
  if (report.ignored_lines == shown) return Fill(kReportIgnoredList, {list});
  return Fill(kReportIgnoredListAndMore, {list, Decimal(report.ignored_lines - shown)});
}

// "LINE2D 3 本、LINE3D 5 本": each kind of command the mode writes.
std::u16string CommandCounts(const ConversionReport& report) {
  std::u16string counts;
  for (const SegmentKind kind : CommandKinds(report.mode)) {
    if (!counts.empty()) counts += kReportListSeparator;
    const std::string_view name = CommandName(kind);
    counts += Fill(kReportCommandCount, {std::u16string(name.begin(), name.end()), Decimal(report.Commands(kind))});
  }
  return counts;
}

// ": 1、4 行目", ": 1、2 行目ほか 3 行", as the ignored lines are listed.
std::u16string FoundList(const CoordinatesFound& found, std::size_t listed) {
  const std::size_t shown = std::min(listed, found.first_lines.size());
  std::u16string list;
  for (std::size_t i = 0; i < shown; ++i) {
    if (i != 0) list += kReportListSeparator;
    list += Decimal(found.first_lines[i]);
  }
  if (found.lines == shown) return Fill(kReportIgnoredList, {list});
  return Fill(kReportIgnoredListAndMore, {list, Decimal(found.lines - shown)});
}

std::u16string_view SeparatorName(CellSeparator separator) {
  switch (separator) {
    case CellSeparator::kComma:
      return kSeparatorComma;
    case CellSeparator::kTab:
      return kSeparatorTab;
    case CellSeparator::kBlank:
      break;
  }
  return kSeparatorBlank;
}

// Which reader ran, where another could have: read as SIMA, what its
// records gave; read by the lines, that kAuto found no SIMA, or that the
// file looks like SIMA.
std::u16string ReaderText(const ConversionSummary& summary) {
  const ConversionReport& report = summary.result.report;
  const std::u16string_view detected = summary.format == InputFormat::kAuto ? kReportDetected : u"";
  std::u16string text;
  if (report.sima) {
    const SimaReading& sima = *report.sima;
    text = Fill(kReportFormat, {kFormatSima, detected});
    text += u'\n';
    text += Fill(kReportSima, {Decimal(sima.points), Decimal(sima.parcels), Decimal(sima.parcels_drawn),
                               Decimal(sima.missing_points), sima.axes == SimaAxes::kYX ? kSimaAxesYX : kSimaAxesXY});
    std::u16string records;
    for (const auto& [code, count] : sima.skipped_records) {
      if (!records.empty()) records += kReportListSeparator;
      records += Fill(kReportSkippedRecord, {std::u16string(code.begin(), code.end()), Decimal(count)});
    }
    if (records.empty()) records = kReportNone;
    const std::u16string without_code =
        sima.lines_without_code == 0 ? u"" : Fill(kReportLinesWithoutCode, {Decimal(sima.lines_without_code)});
    text += u'\n';
    text += Fill(kReportSkippedRecords, {records, without_code});
    return text;
  }
  if (summary.format != InputFormat::kCoordinates && !report.columns) {
    text = Fill(kReportFormat, {kFormatCoordinates, detected});
  }
  if (report.looks_like_sima) {
    if (!text.empty()) text += u'\n';
    text += kReportLooksLikeSima;
  }
  return text;
}

// The lines read and the segments, and where the conversion stopped.
std::u16string CountsText(const ConversionSummary& summary, std::size_t listed) {
  const ConversionReport& report = summary.result.report;
  std::u16string text =
      Fill(kReportLines, {Decimal(report.lines_read), Decimal(std::uint64_t{report.heading_skipped}),
                          Decimal(report.blank_lines), Decimal(report.ignored_lines), IgnoredList(report, listed)});
  text += u'\n';
  text += Fill(kReportSegments,
               {Decimal(report.SegmentsWritten()), CommandCounts(report), Decimal(report.zero_length_segments)});
  if (!summary.result.Completed()) {
    text += summary.result.line == 0 ? std::u16string(kReportStoppedAtStart)
                                     : Fill(kReportStoppedAtLine, {Decimal(summary.result.line)});
  }
  return text;
}

// What was found and how the file was read, each line only where it
// applies, so that a clean file read the default way has none.
std::u16string ReadingText(const ConversionSummary& summary, std::size_t listed) {
  const ConversionReport& report = summary.result.report;
  std::u16string text;
  const auto line = [&text](std::u16string_view piece) {
    text += u'\n';
    text += piece;
  };
  if (report.digitless_coordinates.coordinates != 0) {
    line(Fill(kReportDigitless,
              {Decimal(report.digitless_coordinates.coordinates), FoundList(report.digitless_coordinates, listed)}));
  }
  if (report.infinite_coordinates.coordinates != 0) {
    line(Fill(kReportInfinite,
              {Decimal(report.infinite_coordinates.coordinates), FoundList(report.infinite_coordinates, listed)}));
  }
  const InputReading& input = report.input;
  if (input.encoding == InputEncoding::kUtf8 || input.detected) {
    line(Fill(kReportEncoding, {input.encoding == InputEncoding::kUtf8 ? kEncodingUtf8 : kEncodingCp932,
                                input.detected ? kReportDetected : u""}));
  }
  if (input.utf8_read_as_cp932) line(kReportUtf8ReadAsCp932);
  if (const std::u16string reader = ReaderText(summary); !reader.empty()) line(reader);
  if (report.columns) {
    const ColumnNumbers& columns = *report.columns;
    const std::u16string z = columns.z ? Fill(kReportZColumn, {Decimal(std::uint64_t{*columns.z + 1})}) : u"";
    line(Fill(kReportColumns,
              {Decimal(std::uint64_t{columns.x + 1}), Decimal(std::uint64_t{columns.y + 1}), z,
               SeparatorName(report.separator), report.separator_detected ? kReportSeparatorDetected : u""}));
  }
  if (summary.skip_first_column_unused) line(kReportFirstColumnUnused);
  if (summary.sima_skip_first_line_unused || summary.sima_skip_first_column_unused) {
    std::u16string boxes;
    for (const auto& [unused, caption] : {std::pair{summary.sima_skip_first_line_unused, kCheckBox1Caption},
                                          std::pair{summary.sima_skip_first_column_unused, kCheckBox2Caption}}) {
      if (unused) boxes += u"「" + std::u16string(caption) + u"」";
    }
    line(Fill(kReportUnusedForSima, {boxes}));
  }
  return text;
}

}  // namespace

std::u16string ReportText(const ConversionSummary& summary, std::size_t listed) {
  if (!summary.opened) return std::u16string(kReportNotOpened);
  return CountsText(summary, listed) + ReadingText(summary, listed);
}

std::u16string PreviewReportText(const ConversionSummary* summary) {
  if (summary == nullptr) return std::u16string(kReportNoConversion);
  if (!summary->opened) return ReportText(*summary);
  std::u16string text = CountsText(*summary, kPreviewListedIgnoredLines);
  const auto not_drawn = static_cast<std::uint64_t>(std::count_if(
      summary->segments.begin(), summary->segments.end(), [](const Segment& segment) { return !Drawable(segment); }));
  if (not_drawn != 0) text += Fill(kReportNotDrawn, {Decimal(not_drawn)});
  return text + ReadingText(*summary, kPreviewListedIgnoredLines);
}

}  // namespace lintaro::window
