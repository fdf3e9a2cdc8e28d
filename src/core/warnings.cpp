#include "warnings.h"

#include <algorithm>
#include <optional>

#include "code_page.h"
#include "file_look.h"
#include "text_functions.h"

namespace lintaro {
namespace {

// Whether the file's first line holds a number among its fields, and so is
// no heading: the one line a file of segments needs looked at.
bool FirstLineHoldsANumber(std::string_view first_bytes) {
  const std::string_view line = first_bytes.substr(0, first_bytes.find('\n'));
  FieldArray fields;
  const std::ptrdiff_t count = SplitFields(line, fields);
  for (std::ptrdiff_t i = 0; i < std::min<std::ptrdiff_t>(count, kFieldArraySize); ++i) {
    if (KindOfCell(fields[static_cast<std::size_t>(i)], DecimalMark::kPoint) == CellKind::kNumber) return true;
  }
  return false;
}

// The look at the file's first bytes, when they can be looked at.
std::optional<FileLook> LookAtFile(const ConversionResult& result) {
  try {
    return LookAt(result.first_bytes);
  } catch (const EncodingError&) {
    return std::nullopt;
  }
}

}  // namespace

std::string_view WarningNameOf(Warning warning) { return kWarningNames[static_cast<std::size_t>(warning)].name; }

bool DoubtsThePoints(const Warnings& warnings) {
  return std::any_of(kWarningNames.begin(),
                     kWarningNames.begin() + static_cast<std::ptrdiff_t>(Warning::kCannotBeDrawn),
                     [&warnings](const WarningName& entry) { return warnings.Has(entry.warning); });
}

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

std::optional<Projection> SuggestedZone(const ConversionReport& report) {
  const ProjectionReport& projection = report.projection;
  if (!projection.extent.WithinDegrees()) return std::nullopt;
  const GeoPoint centre = projection.extent.Centre();
  if (projection.settled.kind == Projection::Kind::kNone) return ZoneOfCentre(centre);
  const Projection suggested = SuggestedProjection(projection.settled, centre).value_or(UtmZoneOf(centre));
  if (suggested == projection.settled) return std::nullopt;
  return suggested;
}

namespace {

// By columns without a projection: every point read in degrees, and the x
// and y columns headed as longitude and latitude on line 1; `look` is taken
// when the points are degrees.
bool DegreesFound(const ConversionResult& result, std::optional<FileLook>& look) {
  const ConversionReport& report = result.report;
  const ColumnsReport* columns = report.Columns();
  if (columns == nullptr || !columns->columns || report.projection.asked.kind != Projection::Kind::kNone ||
      !report.projection.extent.WithinDegrees()) {
    return false;
  }
  if (!look) look = LookAtFile(result);
  if (!look || !look->HeadingOnFirstLine() || look->separator != columns->separator) return false;
  const auto named = [&look](std::size_t column, CellName name) {
    return column < look->names.size() && look->names[column] == name;
  };
  return named(columns->columns->x, CellName::kLongitude) && named(columns->columns->y, CellName::kLatitude);
}

}  // namespace

Warnings WarningsOf(const ConversionResult& result) {
  Warnings warnings;
  if (!result.Completed()) return warnings;
  const ConversionReport& report = result.report;
  const LinesReport* lines = report.Lines();
  const ColumnsReport* columns = report.Columns();
  const Breaks& breaks = report.drawing.breaks;
  const bool multisegment_lines = report.multisegment_lines.count != 0 && !breaks.multisegment;
  const bool comment_coordinates = report.comment_lines.count != 0 && !breaks.multisegment;
  const bool nan_lines = report.nan_lines.count != 0 && !breaks.nan;
  // The '>', '#' and NaN lines read as coordinates give some without a
  // number, or of more than a number, and segment lines that look like
  // points: those lines' findings tell of them.
  const bool breaks_found = multisegment_lines || comment_coordinates || nan_lines;
  const auto explained = [&](const LinesFound& found) {
    return breaks_found &&
           AllAmong(found, {&report.multisegment_lines, &report.comment_lines, &report.nan_lines});
  };
  const SimaReading* sima = report.Sima();
  bool nothing_drawn = report.NothingDrawn();
  const bool points_only = sima != nullptr && sima->PointsOnly();
  // Points and no parcel is the finding then, not nothing drawn.
  nothing_drawn = nothing_drawn && !points_only;
  warnings.Add(Warning::kDigitlessCoordinates,
               report.digitless_coordinates.count != 0 && !explained(report.digitless_coordinates));
  warnings.Add(Warning::kInfiniteCoordinates, report.infinite_coordinates.count != 0);
  warnings.Add(Warning::kTextCoordinates,
               report.text_coordinates.count != 0 && !explained(report.text_coordinates));
  const bool segments = lines != nullptr && report.segment_lines.count != 0;
  std::optional<FileLook> look;
  if (segments && !FirstLineHoldsANumber(result.first_bytes)) {
    look = LookAtFile(result);
    const std::size_t named = look ? look->CoordinateNames() : 0;
    warnings.Add(Warning::kSegmentsUnderPointHeading,
                 look && look->HeadingOnFirstLine() && look->RecordsFitHeading() && named >= 1 && named <= 3);
  }
  const auto found_beyond_breaks = [&](const LinesFound& found) { return found.count != 0 && !explained(found); };
  warnings.Add(Warning::kPointsAsSegments, !warnings.Has(Warning::kSegmentsUnderPointHeading) &&
                                               (found_beyond_breaks(report.numbered_segment_lines) ||
                                                found_beyond_breaks(report.described_segment_lines)));
  if (columns != nullptr) {
    warnings.Add(Warning::kCellsNotNumbers, columns->not_numbers.count != 0);
    warnings.Add(Warning::kDroppedFromPolylines, columns->dropped.count != 0);
    warnings.Add(Warning::kZColumnEmpty, columns->columns && columns->columns->z && columns->points != 0 &&
                                             columns->flat_points.count == columns->points);
  }
  warnings.Add(Warning::kNothingDrawn, nothing_drawn);
  const bool doubtful = DoubtsThePoints(warnings);
  if (doubtful && (lines != nullptr || columns != nullptr)) {
    if (!look) look = LookAtFile(result);
    warnings.Add(Warning::kCannotBeDrawn, look && look->shape != FileShape::kCoordinates);
  }
  warnings.Add(Warning::kUnclosedQuotes, columns != nullptr && columns->unclosed_quotes.count != 0);
  warnings.Add(Warning::kUtf8ReadAsCp932, report.reading.input.utf8_read_as_cp932);
  warnings.Add(Warning::kLooksLikeSima, report.reading.looks_like_sima && (lines != nullptr || doubtful));
  warnings.Add(Warning::kSimaStopped, sima != nullptr && sima->missing_points + sima->line_missing_points != 0);
  warnings.Add(Warning::kSimaPointsOnly, points_only);
  warnings.Add(Warning::kSimaRepeatedPoints, sima != nullptr && sima->repeated_points.count != 0);
  warnings.Add(Warning::kSimaBlocksLeftOpen, sima != nullptr && sima->blocks_left_open.count != 0);
  warnings.Add(Warning::kSimaPartialCoordinates, sima != nullptr && sima->partial_coordinates.count != 0);
  warnings.Add(Warning::kMultisegmentLines, multisegment_lines);
  warnings.Add(Warning::kCommentCoordinates, comment_coordinates);
  warnings.Add(Warning::kNanLines, nan_lines);
  warnings.Add(Warning::kNotDegrees, report.projection.not_degrees.count != 0);
  warnings.Add(Warning::kBeyondZone, report.projection.beyond_use.count != 0);
  // Polylines joined across the breaks a file holds lie far apart as a
  // list's points do: those breaks are the finding then.
  const bool far_apart = report.drawing.drawing == Drawing::kLines && sima == nullptr && !multisegment_lines &&
                         !comment_coordinates && !nan_lines && report.spread.points >= kFarApartPoints &&
                         report.spread.figure >= kFarApartFigure;
  warnings.Add(Warning::kPointsFarApart, far_apart);
  warnings.Add(Warning::kDegreesFound, DegreesFound(result, look));
  warnings.Add(Warning::kTryCoordinates, nothing_drawn && sima != nullptr && sima->points == 0 && sima->parcels == 0 &&
                                             sima->continuous_lines == 0);
  warnings.Add(Warning::kTryJoiningColumns, points_only);
  warnings.Add(Warning::kTryMultisegment, (multisegment_lines || comment_coordinates) && lines != nullptr);
  warnings.Add(Warning::kTryNan, nan_lines);
  warnings.Add(Warning::kTryMarks, far_apart);
  return warnings;
}

}  // namespace lintaro
