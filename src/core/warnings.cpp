#include "warnings.h"

#include <algorithm>

namespace lintaro {

std::string_view WarningNameOf(Warning warning) { return kWarningNames[static_cast<std::size_t>(warning)].name; }

namespace {

bool AnyOf(const Warnings& warnings, bool notes) {
  return std::any_of(kWarningNames.begin(), kWarningNames.end(), [&](const WarningName& entry) {
    if (entry.kind == WarningKind::kTry || (entry.kind == WarningKind::kNote) != notes) return false;
    return warnings.Has(entry.warning);
  });
}

// Whether every line of `found` is one of `lines`, where both list all
// their lines.
bool AllAmong(const LinesFound& found, std::initializer_list<const LinesFound*> lines) {
  std::uint64_t among = 0;
  for (const LinesFound* other : lines) among += other->lines;
  if (found.lines > among || found.first_lines.size() != found.lines) return false;
  return std::all_of(found.first_lines.begin(), found.first_lines.end(), [&](std::uint64_t line) {
    return std::any_of(lines.begin(), lines.end(), [line](const LinesFound* other) {
      return other->first_lines.size() == other->lines &&
             std::binary_search(other->first_lines.begin(), other->first_lines.end(), line);
    });
  });
}

}  // namespace

bool Warnings::Any() const { return AnyOf(*this, false); }
bool Warnings::AnyNote() const { return AnyOf(*this, true); }

Warnings WarningsOf(const ConversionResult& result) {
  Warnings warnings;
  if (!result.Completed()) return warnings;
  const ConversionReport& report = result.report;
  const Breaks& breaks = report.drawing.breaks;
  const bool multisegment_lines = report.multisegment_lines.count != 0 && !breaks.multisegment;
  const bool comment_coordinates = report.comment_lines.count != 0 && !breaks.multisegment;
  const bool nan_lines = report.nan_lines.count != 0 && !breaks.nan;
  // The '>', '#' and NaN lines read as coordinates give some without a
  // number: those lines' findings tell of them.
  const bool explained =
      (multisegment_lines || comment_coordinates || nan_lines) &&
      AllAmong(report.digitless_coordinates, {&report.multisegment_lines, &report.comment_lines, &report.nan_lines});
  const bool digitless = report.digitless_coordinates.count != 0 && !explained;
  const bool infinite = report.infinite_coordinates.count != 0;
  bool nothing_drawn = report.NothingDrawn();
  const SimaReading* sima = report.Sima();
  const bool points_only = sima != nullptr && sima->PointsOnly();
  // Points and no parcel is the finding then, not nothing drawn.
  nothing_drawn = nothing_drawn && !points_only;
  warnings.Add(Warning::kDigitlessCoordinates, digitless);
  warnings.Add(Warning::kInfiniteCoordinates, infinite);
  warnings.Add(Warning::kNothingDrawn, nothing_drawn);
  warnings.Add(Warning::kUtf8ReadAsCp932, report.reading.input.utf8_read_as_cp932);
  warnings.Add(Warning::kLooksLikeSima, report.reading.looks_like_sima);
  warnings.Add(Warning::kSimaParcelsStopped, sima != nullptr && sima->missing_points != 0);
  warnings.Add(Warning::kSimaPointsOnly, points_only);
  warnings.Add(Warning::kMultisegmentLines, multisegment_lines);
  warnings.Add(Warning::kCommentCoordinates, comment_coordinates);
  warnings.Add(Warning::kNanLines, nan_lines);
  // Polylines joined across the breaks a file holds lie far apart as a
  // list's points do: those breaks are the finding then.
  const bool far_apart = report.drawing.drawing == Drawing::kLines && sima == nullptr && !multisegment_lines &&
                         !comment_coordinates && !nan_lines && report.spread.points >= kFarApartPoints &&
                         report.spread.figure >= kFarApartFigure;
  warnings.Add(Warning::kPointsFarApart, far_apart);

  const bool doubtful_points = digitless || infinite || nothing_drawn;
  const LinesReport* lines = report.Lines();
  const std::vector<std::uint64_t>& digitless_lines = report.digitless_coordinates.first_lines;
  warnings.Add(Warning::kTrySkipFirstLine,
               digitless && !report.heading_skipped && !digitless_lines.empty() && digitless_lines.front() == 1);
  warnings.Add(Warning::kTrySkipFirstColumn, digitless && lines != nullptr && !lines->skips.first_column);
  warnings.Add(Warning::kTryColumns, doubtful_points && lines != nullptr);
  warnings.Add(Warning::kCheckColumns, doubtful_points && report.Columns() != nullptr);
  warnings.Add(Warning::kTryCoordinates, nothing_drawn && sima != nullptr && sima->points == 0 && sima->parcels == 0);
  warnings.Add(Warning::kTryJoiningColumns, points_only);
  warnings.Add(Warning::kTryMultisegment, (multisegment_lines || comment_coordinates) && lines != nullptr);
  warnings.Add(Warning::kTryNan, nan_lines);
  warnings.Add(Warning::kTryMarks, far_apart);
  return warnings;
}

}  // namespace lintaro
