#include "warnings.h"

#include <algorithm>

namespace lintaro {

std::string_view WarningNameOf(Warning warning) {
  return kWarningNames[static_cast<std::size_t>(warning)].name;
}

bool Warnings::Any() const {
  return std::any_of(kWarningNames.begin(), kWarningNames.end(),
                     [this](const WarningName& entry) { return entry.kind != WarningKind::kTry && Has(entry.warning); });
}

Warnings WarningsOf(const ConversionResult& result) {
  Warnings warnings;
  if (!result.Completed()) return warnings;
  const ConversionReport& report = result.report;
  const bool digitless = report.digitless_coordinates.count != 0;
  const bool infinite = report.infinite_coordinates.count != 0;
  bool nothing_drawn = report.NothingDrawn();
  const SimaReading* sima = report.Sima();
  const bool points_only = sima != nullptr && sima->PointsOnly();
  // Points and no parcel is the finding then, not nothing drawn.
  nothing_drawn = nothing_drawn && !points_only;
  warnings.Add(Warning::kDigitlessCoordinates, digitless);
  warnings.Add(Warning::kInfiniteCoordinates, infinite);
  warnings.Add(Warning::kNothingDrawn, nothing_drawn);
  const ColumnsReport* columns = report.Columns();
  warnings.Add(Warning::kUnclosedQuotes, columns != nullptr && columns->unclosed_quotes.count != 0);
  warnings.Add(Warning::kUtf8ReadAsCp932, report.reading.input.utf8_read_as_cp932);
  warnings.Add(Warning::kLooksLikeSima, report.reading.looks_like_sima);
  warnings.Add(Warning::kSimaStopped, sima != nullptr && sima->missing_points + sima->line_missing_points != 0);
  warnings.Add(Warning::kSimaPointsOnly, points_only);
  warnings.Add(Warning::kSimaRepeatedPoints, sima != nullptr && sima->repeated_points.count != 0);
  warnings.Add(Warning::kSimaBlocksLeftOpen, sima != nullptr && sima->blocks_left_open.count != 0);
  warnings.Add(Warning::kSimaPartialCoordinates, sima != nullptr && sima->partial_coordinates.count != 0);

  const bool doubtful_points = digitless || infinite || nothing_drawn;
  const LinesReport* lines = report.Lines();
  const std::vector<std::uint64_t>& digitless_lines = report.digitless_coordinates.first_lines;
  warnings.Add(Warning::kTrySkipFirstLine,
               !report.heading_skipped && !digitless_lines.empty() && digitless_lines.front() == 1);
  warnings.Add(Warning::kTrySkipFirstColumn, digitless && lines != nullptr && !lines->skips.first_column);
  warnings.Add(Warning::kTryColumns, doubtful_points && lines != nullptr);
  warnings.Add(Warning::kCheckColumns, doubtful_points && report.Columns() != nullptr);
  warnings.Add(Warning::kTryCoordinates, nothing_drawn && sima != nullptr && sima->points == 0 && sima->parcels == 0 &&
                                             sima->continuous_lines == 0);
  warnings.Add(Warning::kTryJoiningColumns, points_only);
  return warnings;
}

}  // namespace lintaro
