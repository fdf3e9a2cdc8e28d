// What a completed conversion came upon that makes its drawing doubtful,
// each worth a warning before the code is pasted, and what to try. After a
// conversion that stopped early there are none: the stop is told, and the
// report keeps the counts up to it. The front ends word them (the
// converter's warning line, the window's warning box).
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "conversion_report.h"

namespace lintaro {

enum class Warning : std::uint8_t {
  // What was found, in the order a message names it.
  kDigitlessCoordinates,  // coordinates read as 0 from fields without a number
  kInfiniteCoordinates,
  kTextCoordinates,            // the line rules read fields that hold more than a number
  kSegmentsUnderPointHeading,  // segment lines under a heading of three coordinates or fewer
  kPointsAsSegments,           // segment lines that look like one point each
  kCellsNotNumbers,            // by columns: chosen cells that hold more than a number
  kDroppedFromPolylines,       // by columns: records the outline is joined past
  kZColumnEmpty,               // by columns: no point has a height
  kNothingDrawn,
  kCannotBeDrawn,           // the file is no list of coordinates (FileShape)
  kUnclosedQuotes,          // by columns: quotes that never closed, read as characters
  kUtf8ReadAsCp932,         // to try: read the file as UTF-8
  kLooksLikeSima,           // read by its lines or columns; to try: read it as SIMA
  kSimaStopped,             // a parcel or continuous line, at a point without coordinates
  kSimaPointsOnly,          // nothing drawn: points and no parcel or continuous line
  kSimaRepeatedPoints,      // a point number given again with other coordinates
  kSimaBlocksLeftOpen,      // a D00 or F00 while a parcel or continuous line is open
  kSimaPartialCoordinates,  // coordinates that are no number as written
  kMultisegmentLines,       // '>' lines read by the line rules
  kCommentCoordinates,      // '#' lines that gave coordinates
  kNanLines,                // lines (records) of NaN that ended no polyline
  kNotDegrees,              // projected: lines (records) of no point in degrees, ignored
  kBeyondZone,              // projected: points beyond the zone's use
  // A note: the points lie far apart for their number (PointSpread).
  kPointsFarApart,
  // A note: by columns, longitudes and latitudes drawn in degrees.
  kDegreesFound,
  // What to try; the first four are settled by AdviceOf (suggestion.h).
  kTrySkipFirstLine,    // line 1 is a heading, and skipping it alone reads the file cleanly
  kTrySkipFirstColumn,  // the line rules read a first column of names or point numbers
  kTryColumns,          // the line rules: choose the coordinates' columns
  kCheckColumns,        // the columns were chosen: choose others
  kTryCoordinates,      // read as SIMA, no SIMA record at all: read it by its lines
  kTryJoiningColumns,   // points only: join them with SimaReading::joining_columns
  kTryMultisegment,     // break at '>' and skip the '#' comments
  kTryNan,              // break at the lines of NaN
  kTryMarks,            // draw the points as marks
};

enum class WarningKind : std::uint8_t {
  kFinding,
  kFindingToTry,  // a finding that names what to try as well
  kNote,          // a finding worth telling, weaker than a warning
  kTry,
};

struct WarningName {
  Warning warning;
  std::string_view name;
  WarningKind kind;
};

inline constexpr std::array<WarningName, 34> kWarningNames = {{
    {Warning::kDigitlessCoordinates, "digitless_coordinates", WarningKind::kFinding},
    {Warning::kInfiniteCoordinates, "infinite_coordinates", WarningKind::kFinding},
    {Warning::kTextCoordinates, "text_coordinates", WarningKind::kFinding},
    {Warning::kSegmentsUnderPointHeading, "segments_under_point_heading", WarningKind::kFinding},
    {Warning::kPointsAsSegments, "points_as_segments", WarningKind::kFinding},
    {Warning::kCellsNotNumbers, "cells_not_numbers", WarningKind::kFinding},
    {Warning::kDroppedFromPolylines, "dropped_from_polylines", WarningKind::kFinding},
    {Warning::kZColumnEmpty, "z_column_empty", WarningKind::kFinding},
    {Warning::kNothingDrawn, "nothing_drawn", WarningKind::kFinding},
    {Warning::kCannotBeDrawn, "cannot_be_drawn", WarningKind::kFinding},
    {Warning::kUnclosedQuotes, "unclosed_quotes", WarningKind::kFinding},
    {Warning::kUtf8ReadAsCp932, "utf8_read_as_cp932", WarningKind::kFindingToTry},
    {Warning::kLooksLikeSima, "looks_like_sima", WarningKind::kFindingToTry},
    {Warning::kSimaStopped, "sima_stopped", WarningKind::kFinding},
    {Warning::kSimaPointsOnly, "sima_points_only", WarningKind::kFinding},
    {Warning::kSimaRepeatedPoints, "sima_repeated_points", WarningKind::kFinding},
    {Warning::kSimaBlocksLeftOpen, "sima_blocks_left_open", WarningKind::kFinding},
    {Warning::kSimaPartialCoordinates, "sima_partial_coordinates", WarningKind::kFinding},
    {Warning::kMultisegmentLines, "multisegment_lines", WarningKind::kFinding},
    {Warning::kCommentCoordinates, "comment_coordinates", WarningKind::kFinding},
    {Warning::kNanLines, "nan_lines", WarningKind::kFinding},
    {Warning::kNotDegrees, "not_degrees", WarningKind::kFinding},
    {Warning::kBeyondZone, "beyond_zone", WarningKind::kFinding},
    {Warning::kPointsFarApart, "points_far_apart", WarningKind::kNote},
    {Warning::kDegreesFound, "degrees_found", WarningKind::kNote},
    {Warning::kTrySkipFirstLine, "try_skip_first_line", WarningKind::kTry},
    {Warning::kTrySkipFirstColumn, "try_skip_first_column", WarningKind::kTry},
    {Warning::kTryColumns, "try_columns", WarningKind::kTry},
    {Warning::kCheckColumns, "check_columns", WarningKind::kTry},
    {Warning::kTryCoordinates, "try_coordinates", WarningKind::kTry},
    {Warning::kTryJoiningColumns, "try_joining_columns", WarningKind::kTry},
    {Warning::kTryMultisegment, "try_multisegment", WarningKind::kTry},
    {Warning::kTryNan, "try_nan", WarningKind::kTry},
    {Warning::kTryMarks, "try_marks", WarningKind::kTry},
}};

// What to try, in the order a message names it, after a suggested reading:
// the findings that name what to try among the tries.
inline constexpr std::array<Warning, 11> kTryOrder = {
    Warning::kTryMultisegment,    Warning::kTryNan,        Warning::kTrySkipFirstLine,
    Warning::kTrySkipFirstColumn, Warning::kTryColumns,    Warning::kCheckColumns,
    Warning::kUtf8ReadAsCp932,    Warning::kLooksLikeSima, Warning::kTryCoordinates,
    Warning::kTryJoiningColumns,  Warning::kTryMarks,
};

// The note of points far apart: a PointSpread figure of at least this, over
// at least this many points. A line's points stay below 1, a small outline's
// near 1.6; the points of a list in no order reach 2 from about 30 of them
// on (their figure grows as the square root of their number), so that
// fewer are passed over rather than a line taken for a list.
inline constexpr double kFarApartFigure = 2;
inline constexpr std::uint64_t kFarApartPoints = 10;

std::string_view WarningNameOf(Warning warning);

class Warnings {
 public:
  bool Has(Warning warning) const { return set_.test(Index(warning)); }
  void Add(Warning warning, bool when = true) {
    if (when) set_.set(Index(warning));
  }
  // Some finding: the conversion is worth a warning.
  bool Any() const;
  // Some note, such as kPointsFarApart.
  bool AnyNote() const;

  friend bool operator==(const Warnings&, const Warnings&) = default;

 private:
  static std::size_t Index(Warning warning) { return static_cast<std::size_t>(warning); }

  std::bitset<kWarningNames.size()> set_;
};

// The one rule for which warnings a conversion gives, from its report and,
// where a finding asks for it, a look at its first bytes (file_look.h):
// - digitless, infinite or text coordinates: any at all;
// - segment lines under a heading on line 1 that names one to three
//   coordinates, of a table whose rows have no more cells than the heading
//   (X,Y,Z,Intensity: each line a point and a value);
// - segment lines that look like points (ConversionReport's numbered and
//   described segment lines), where the heading did not already say so;
// - by columns: chosen cells that hold more than a number, records the
//   outline is joined past, and a Z chosen that no point has;
// - nothing drawn: ConversionReport::NothingDrawn;
// - for any of those, a file that is no list of coordinates at all (one
//   value per line, label=value pairs, no record of two numbers);
// - UTF-8 read as code page 932: InputReading::utf8_read_as_cp932;
// - by columns, quotes that never closed;
// - a file that looks like SIMA, read by its lines, or by columns with
//   another finding;
// - read as SIMA: parcels and continuous lines stopped at a point without
//   coordinates; points without a parcel or continuous line (which is then
//   the finding, not nothing drawn); a point number given again with other
//   coordinates; a D00 or F00 while a block is open; coordinates that are
//   no number as written;
// - lines read by the line rules that a multi-segment file breaks at ('>'
//   first, whatever they gave) or comments on ('#' first, where they gave
//   coordinates), and lines (or records) of NaN, where the breaks asked for
//   do not take them; coordinates without a number found on those lines
//   alone are theirs, not a finding of their own;
// - projected: lines (records) of no point in degrees, ignored; points
//   beyond the use of the zone drawn in;
// - the note: the points joined along polylines drawn kLines, by the line
//   rules or columns, lie far apart for their number (kFarApartFigure),
//   where no '>', '#' or NaN line was found;
// - the note of degrees found: read by columns without a projection, the
//   x and y columns headed as longitude and latitude on line 1 (file_look.h)
//   and every point in the degrees' range;
// and of what to try, those the report alone settles: the line rules for a
// file read as SIMA that drew nothing and held no SIMA point or parcel at
// all, the joining columns for SIMA points without a parcel, the
// multi-segment breaks, the NaN breaks and the marks for their findings.
// The other tries, and the reading to suggest, need trials: AdviceOf
// (suggestion.h).
Warnings WarningsOf(const ConversionResult& result);

// The zone the points' centre (ProjectionReport::extent) suggests, for the
// warning of points beyond the zone's use and the note of degrees found:
// with a projection, a zone of its kind (SuggestedProjection), or, where no
// plane rectangular zone's use holds the centre, its UTM zone; nothing when
// that is the zone drawn in already (the points spread beyond its use).
// Without one, ZoneOfCentre. Nothing without a point in degrees.
std::optional<Projection> SuggestedZone(const ConversionReport& report);

// Whether a finding says the points drawn may be wrong, where another
// reading of the same file could help: the findings of the coordinates, of
// the cells and of nothing drawn.
bool DoubtsThePoints(const Warnings& warnings);

}  // namespace lintaro
