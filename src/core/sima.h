// SIMA survey files (.sim): what a reading of their records reports, when a
// file looks like one, and which coordinate goes to the right. The reading
// itself, a PointSource that draws each parcel as its D99 closes it, is in
// sima_points.h. Which records are read, how, and where each reading comes
// from: docs/sima.md.
//
//   G00,04,TITLE,                                      header: skipped, counted
//   A00,                                               the coordinate block
//   A01,    1,K-1  , -39512.301,  60288.117,  12.350,  point 1 "K-1": X, Y, H
//   A01,    2,K-2  , -39498.042,  60281.950,,          point 2 "K-2": no height
//   A01,    3,K-3  , -39490.500,  60301.125,,
//   A99,
//   D00,    1,3-12,                                    parcel 1 "3-12"
//   B01,    1,K-1  ,                                   its points in order,
//   C03, ...                                           (a side's length and
//   B01,    2,K-2  ,                                    direction: skipped,
//   B01,    3,K-3  ,                                    counted)
//   D99,                                               drawn here
//   F00,    1,0,20240501,3,                            continuous line 1
//   B01,    3,K-3  ,,                                  its points in order
//   B01,    1,K-1  ,,
//   F99,                                               drawn here
//
// draws parcel 1 as the closed polyline K-1, K-2, K-3, K-1, and the line as
// the open polyline K-3, K-1; by default at x = Y (east), y = X (north), so
// (60288.117, -39512.301), ...
//
// Strings are the file's code page 932 bytes, each field without the spaces
// and tabs that pad it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cells.h"
#include "lines_found.h"

namespace lintaro {

// A field without the spaces and tabs that pad it.
std::string_view WithoutSimaPadding(std::string_view field);

// Whether a coordinate field (without its padding) is a number as it is
// written: an optional sign, digits with an optional full-stop point, an
// optional exponent letter, sign and digits, and nothing else, the syntax
// ParseNumber reads. Any other field that holds a number is read from its
// number characters, as every field is, and the reading warns of it.
//   "-39512.301", "+.5", "1e5"   -> true
//   "1.2.3" (read as 0), "X1E5" (read as 100000), "12.5m", "1 000" -> false
bool IsNumberAsWritten(std::string_view field);

// Whether a file that starts with `first_bytes` (its first block, or all of
// it) looks like SIMA: its first line that is not blank (IsBlankLine), after
// an optional UTF-8 byte-order mark, has the first field G00, Z00, A00 or
// A01. The lines are taken as the line reader cuts them: a Ctrl-Z where a
// line would begin ends them.
//   "G00,04,TITLE,"                -> true
//   "\xEF\xBB\xBF\r\n  A01, 1,K-1" -> true
//   "1,-39512.301,60288.117"       -> false
//   "D00,1,3-12,"                  -> false (a file starts with its header or points)
bool LooksLikeSima(std::string_view first_bytes);

// Which coordinate is drawn to the right. kYX: x = Y (east), y = X
// (north), the plan the right way round; kXY keeps the file's order.
enum class SimaAxes : std::uint8_t { kYX, kXY };

// A point's X and Y (or their fields) in the order they are drawn: the
// one rule of the axes. Planned(x, y, kYX) is {y, x}.
template <class T>
std::pair<const T&, const T&> Planned(const T& x, const T& y, SimaAxes axes) {
  if (axes == SimaAxes::kYX) return {y, x};
  return {x, y};
}

// The blocks that are drawn: a D00 … D99 parcel (画地), closed back to its
// first point, and an F00 … F99 continuous line (連続線), drawn through its
// points as they are listed.
enum class SimaBlock : std::uint8_t { kParcel, kContinuousLine };

// A parcel or continuous line stopped at a point without coordinates, named
// as the file names them.
struct SimaStop {
  SimaBlock block = SimaBlock::kParcel;
  std::string block_number;
  std::string block_name;  // a continuous line has none
  std::string point_number;
  std::string point_name;
  std::uint64_t line = 0;  // of the B01 record
  // The A01 record the reference found, whose X or Y holds no number;
  // nothing when no A01 record before the reference gives the point.
  std::optional<std::uint64_t> point_line;
  // When none came before it: the first A01 record after the reference that
  // has its number or its name, which came too late for the block.
  std::optional<std::uint64_t> later_line;
};

// The coordinate columns that join a points-only file's points in order, as
// the reading by columns takes them (0-based): cells as a spreadsheet shows
// them put an A01 record's X in cell 4, Y in 5 and H in 6, so {4, 3, 5}
// (--columns=5,4,6) for kYX and {3, 4, 5} (4,5,6) for kXY; without the
// height ("5,4", "4,5") unless every point with coordinates has one, since
// the columns pass over a record whose chosen cell holds no number.
ColumnNumbers JoiningColumns(SimaAxes axes, bool every_height);

// What a conversion read from a SIMA file, for its report and warnings;
// counted as the file is read, so that after a stop it holds what was read
// up to it.
struct SimaReading {
  static constexpr std::size_t kListedStops = 1000;

  SimaAxes axes = SimaAxes::kYX;
  std::uint64_t points = 0;            // A01 records
  std::uint64_t parcels = 0;           // D00 blocks
  std::uint64_t parcels_drawn = 0;     // those with a point drawn
  std::uint64_t continuous_lines = 0;  // F00 blocks
  std::uint64_t continuous_lines_drawn = 0;
  // Parcel points without coordinates: one for each parcel stopped.
  std::uint64_t missing_points = 0;
  // The same for the continuous lines.
  std::uint64_t line_missing_points = 0;
  // The first kListedStops stops of both, in the file's order.
  std::vector<SimaStop> stops;
  // A01 records whose point number an A01 record before gave with other
  // coordinates: the first is the one drawn.
  LinesFound repeated_points;
  // D00 and F00 records while a parcel or continuous line was open: each
  // ends the open one, which is drawn as if its D99 or F99 stood there.
  LinesFound blocks_left_open;
  // Coordinates that hold a number but are no number as written
  // (IsNumberAsWritten), read from their number characters.
  LinesFound partial_coordinates;
  // Records not read, by their code (the first field): every code but A00,
  // A01, A99, D00, D99, F00, F99 and B01; a B01 outside a block and a D99
  // or F99 that closes none too. C03, G00 and Z00 are the usual ones.
  std::map<std::string, std::uint64_t, std::less<>> skipped_records;
  // Lines that are not blank and whose first field is no record code (a
  // capital letter and two digits): counted apart, so that a file that is
  // no SIMA at all cannot fill the table above with a code for each line.
  std::uint64_t lines_without_code = 0;
  // Points and no parcel or continuous line, so nothing is drawn: the
  // columns that would join the points in order (JoiningColumns); nothing
  // otherwise, and nothing before the end of the file.
  std::optional<ColumnNumbers> joining_columns;

  bool PointsOnly() const { return joining_columns.has_value(); }
};

}  // namespace lintaro
