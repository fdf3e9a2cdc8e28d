#include "conversion_summary.h"

#include <algorithm>
#include <span>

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

}  // namespace

std::u16string ReportText(const ConversionSummary& summary, std::size_t listed) {
  if (!summary.opened) return std::u16string(kReportNotOpened);
  const ConversionReport& report = summary.result.report;
  std::u16string text = Fill(kReportLines, {Decimal(report.lines_read), Decimal(std::uint64_t{report.heading_skipped}),
                                            Decimal(report.blank_lines), Decimal(report.ignored_lines),
                                            IgnoredList(report, listed)});
  text += u'\n';
  text += Fill(kReportSegments,
               {Decimal(report.SegmentsWritten()), CommandCounts(report), Decimal(report.zero_length_segments)});
  if (!summary.result.Completed()) {
    text += summary.result.line == 0 ? std::u16string(kReportStoppedAtStart)
                                     : Fill(kReportStoppedAtLine, {Decimal(summary.result.line)});
  }
  return text;
}

std::u16string PreviewReportText(const ConversionSummary* summary) {
  if (summary == nullptr) return std::u16string(kReportNoConversion);
  std::u16string text = ReportText(*summary, kPreviewListedIgnoredLines);
  const auto not_drawn = static_cast<std::uint64_t>(
      std::count_if(summary->segments.begin(), summary->segments.end(),
                    [](const Segment& segment) { return !Drawable(segment); }));
  if (not_drawn != 0) text += Fill(kReportNotDrawn, {Decimal(not_drawn)});
  return text;
}

}  // namespace lintaro::window
