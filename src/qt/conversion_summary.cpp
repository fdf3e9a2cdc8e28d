#include "conversion_summary.h"

#include <QStringList>
#include <algorithm>

#include "texts.h"

namespace lintaro::qt {
namespace {

QString Number(std::uint64_t n) { return QString::number(n); }

QString IgnoredList(const ConversionReport& report, std::size_t listed) {
  const std::size_t shown = std::min(listed, report.ignored_line_numbers.size());
  if (shown == 0) return {};
  QStringList numbers;
  for (std::size_t i = 0; i < shown; ++i) numbers << Number(report.ignored_line_numbers[i]);
  const QString list = numbers.join(kReportListSeparator);
  if (report.ignored_lines == shown) return kReportIgnoredList.arg(list);
  return kReportIgnoredListAndMore.arg(list, Number(report.ignored_lines - shown));
}

}  // namespace

QString ReportText(const ConversionSummary& summary, std::size_t listed) {
  if (!summary.opened) return kReportNotOpened.toString();
  const ConversionReport& report = summary.result.report;
  const QString lines =
      kReportLines.arg(Number(report.lines_read), Number(report.heading_skipped ? 1 : 0), Number(report.blank_lines),
                       Number(report.ignored_lines), IgnoredList(report, listed));
  QString segments = summary.plain_mode
                         ? kReportSegmentsPlain.arg(Number(report.SegmentsWritten()), Number(report.line_commands),
                                                    Number(report.zero_length_segments))
                         : kReportSegments3D.arg(Number(report.SegmentsWritten()), Number(report.line2d_commands),
                                                 Number(report.line3d_commands), Number(report.zero_length_segments));
  if (!summary.result.Completed()) {
    segments += summary.result.line == 0 ? kReportStoppedAtStart.toString()
                                         : kReportStoppedAtLine.arg(Number(summary.result.line));
  }
  return lines + u'\n' + segments;
}

}  // namespace lintaro::qt
