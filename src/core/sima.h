// SIMA survey files (.sim), read by their records into points and parcels,
// and the parcels turned into polylines for the drawing modes. Which records
// are read, how, and where each reading comes from: docs/sima.md.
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
//   D99,
//
// draws parcel 1 as the closed polyline K-1, K-2, K-3, K-1; by default at
// x = Y (east), y = X (north), so (60288.117, -39512.301), ...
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
#include "input_encoding.h"
#include "input_file.h"
#include "line_reader.h"

namespace lintaro {

// An A01 record.
struct SimaPoint {
  std::string number;
  std::string name;
  // X and Y both hold a number (HoldsNumber); else the point has no
  // coordinates, and x and y are 0.
  bool located = false;
  double x = 0;             // north: ParseNumber of the field's number characters
  double y = 0;             // east
  std::optional<double> h;  // when the field holds a number
  // The fields as they stand, without their padding: what the conversion
  // reads the coordinates from, as it reads every field.
  std::string x_text;
  std::string y_text;
  std::string h_text;
  std::uint64_t line = 0;  // 1-based
};

// A B01 record: the parcel's next point, by number and by name.
struct SimaPointReference {
  std::string number;
  std::string name;
  std::uint64_t line = 0;
};

// A D00 … D99 block.
struct SimaParcel {
  std::string number;
  std::string name;
  std::vector<SimaPointReference> points;  // in the file's order
  // The polyline is not closed back to the first point. No record field is
  // read as the open mark yet (docs/sima.md, "Closed and open parcels"), so
  // ReadSima gives every parcel closed.
  bool open = false;
  std::uint64_t line = 0;  // of the D00 record
};

struct SimaData {
  std::vector<SimaPoint> points;    // every A01 record, in the file's order
  std::vector<SimaParcel> parcels;  // in the file's order
  // Records not read, by their code (the first field), for the report: every
  // code but A00, A01, A99, D00, B01 and D99; a B01 outside a parcel and a
  // D99 with no parcel open too. C03, G00 and Z00 are the usual ones.
  std::map<std::string, std::uint64_t, std::less<>> skipped_records;
  // Lines that are not blank and whose first field is no record code (a
  // capital letter and two digits): counted apart, so that a file that is
  // no SIMA at all cannot fill the table above with a code for each line.
  std::uint64_t lines_without_code = 0;
  std::uint64_t lines_read = 0;
  std::uint64_t blank_lines = 0;
};

// Reads the records of `file` through the line reader (line ends, Ctrl-Z
// and the line limit as every conversion has them), a UTF-8 byte-order mark
// at the start skipped, blank lines passed over. A D00 while a parcel is
// open ends that parcel first; one still open at the end is kept.
// Throws what the reading throws: FileError, FileChangedError,
// LineTooLongError, std::bad_alloc, and FloatOverflowError for a coordinate
// beyond the double range. While it reads, `line` is the 1-based number of
// the line being read, so that it names where a throw happened; when it
// returns, the number after the last line's.
SimaData ReadSima(InputFile& file, std::size_t max_line_bytes, std::uint64_t& line);
// The same on the lines of `lines`, each turned from UTF-8 into code page
// 932 first when `utf8` is given (which then drops the byte-order mark).
SimaData ReadSima(LineReader& lines, Utf8Lines* utf8, std::uint64_t& line);
// The same on the file at `path`; throws FileError when it cannot be opened.
// A max_line_bytes of 0 (LineReader::kNoLineLimit) lets lines grow.
SimaData ReadSima(const std::string& path, std::size_t max_line_bytes = 0);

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

struct SimaPolylinePoint {
  double x = 0;
  double y = 0;
  double z = 0;  // H when the point has a height, else 0
  bool has_height = false;
  std::size_t point = 0;   // its A01 record's index in SimaData::points
  std::uint64_t line = 0;  // the line of the B01 record that names it
};

// One parcel's polyline.
struct SimaPolyline {
  std::size_t parcel = 0;  // its index in SimaData::parcels
  // Its points in order; when closed, the first point again at the end.
  std::vector<SimaPolylinePoint> points;
  bool closed = false;
};

// A parcel point without coordinates: the parcel is drawn up to the point
// before it, open.
struct SimaMissingPoint {
  std::size_t parcel = 0;     // its index in SimaData::parcels
  std::size_t reference = 0;  // its index in the parcel's points
  // The A01 record the reference found, one whose X or Y holds no number;
  // nothing when no A01 record has the number or the name.
  std::optional<std::size_t> point;
};

struct SimaDrawing {
  SimaAxes axes = SimaAxes::kYX;
  std::vector<SimaPolyline> polylines;  // in the parcels' order
  std::vector<SimaMissingPoint> missing_points;
  bool points_only = false;  // points and no parcel: nothing is drawn
};

// Turns the parcels into polylines. Each reference is looked up by its point
// number, and by its name where no point has the number (the first A01 of a
// number or name is the one found). Each parcel gives one polyline through
// its points in order, closed back to its first point unless it is open; a
// last reference to the first point is that closing written out, and is
// dropped; a polyline of fewer than three points is not closed. A reference
// that finds no point with coordinates stops its parcel: the points before
// it are its polyline, open, and the stop is listed in missing_points. A
// parcel that stops at its first point gives no polyline.
SimaDrawing DrawSima(const SimaData& data, SimaAxes axes = SimaAxes::kYX);

// The coordinate columns that join a points-only file's points in order, as
// the reading by columns takes them (0-based): cells as a spreadsheet shows
// them put an A01 record's X in cell 4, Y in 5 and H in 6, so {4, 3, 5}
// (--columns=5,4,6) for kYX and {3, 4, 5} (4,5,6) for kXY; without the
// height ("5,4", "4,5") when some point with coordinates has none, since the
// columns pass over a record whose chosen cell holds no number.
ColumnNumbers JoiningColumns(const SimaData& data, SimaAxes axes);

// A parcel stopped at a point without coordinates, named as the file names
// them.
struct SimaStoppedParcel {
  std::string parcel_number;
  std::string parcel_name;
  std::string point_number;
  std::string point_name;
  std::uint64_t line = 0;  // of the B01 record
  // The A01 record the reference found, whose X or Y holds no number;
  // nothing when no A01 record gives the point.
  std::optional<std::uint64_t> point_line;
};

// What a conversion read from a SIMA file, for its report and warnings.
struct SimaReading {
  static constexpr std::size_t kListedStops = 1000;

  SimaAxes axes = SimaAxes::kYX;
  std::uint64_t points = 0;         // A01 records
  std::uint64_t parcels = 0;        // D00 blocks
  std::uint64_t parcels_drawn = 0;  // the polylines: parcels with a point drawn
  // Parcel points without coordinates: one for each parcel stopped, the
  // first kListedStops of them listed.
  std::uint64_t missing_points = 0;
  std::vector<SimaStoppedParcel> stopped_parcels;
  std::map<std::string, std::uint64_t, std::less<>> skipped_records;  // as SimaData has them
  std::uint64_t lines_without_code = 0;
  // Points and no parcel, so nothing is drawn: the columns that would join
  // the points in order (JoiningColumns); nothing otherwise.
  std::optional<ColumnNumbers> joining_columns;

  bool PointsOnly() const { return joining_columns.has_value(); }
};

SimaReading SimaReadingOf(const SimaData& data, const SimaDrawing& drawing);

}  // namespace lintaro
