// Points handed to the drawing modes one at a time, by a reader that knows
// where each point's coordinates stand: the reading by columns
// (column_points.h), or a reader of a survey format. Each point continues
// the current polyline as a point line of the default reading does (2D
// without z, 3D with it), each break ends it as a blank line does; the
// segment lines' rules never apply. The tolerance, the reading of numbers
// and their text, the output area and the stops are the default reading's.
// A change of a point's line id ends the polyline before it as a break does.
//
// Example in the mode kVextal3D; "_" stands for the ideographic space:
//   kPoint {"0", "0"}            (starts a polyline)
//   kPoint {"10", "0"}           _LINE2D_n, 0,0, 10,0
//   kPoint {"10", "10", "5"}     _LINE3D_n, 10,0,0, 10,10,5
//   kBreak                       (ends the polyline)
//   kPoint {"KE6051", "1"}       (starts one at (INF, 1), counted as infinite)
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "conversion.h"

namespace lintaro {

// The cells of one point, as code page 932 text. Each is read as a field is:
// ParseNumber of its FilterNumberChars.
struct PointCells {
  std::string_view x;
  std::string_view y;
  std::optional<std::string_view> z;
  // The cell that names the point's polyline, when the reader has one: a
  // point whose line id differs from the one before it in its polyline
  // begins a new polyline.
  std::optional<std::string_view> line_id = std::nullopt;
  // The cells are number texts already (NumberTextOf of a number cell):
  // their number characters are all their characters, so they are read as
  // they stand.
  bool number_texts = false;
};

class PointSource {
 public:
  enum class Step { kPoint, kBreak, kEnd };

  virtual ~PointSource() = default;

  // Reads on to the next point, polyline break or the end of the input,
  // and counts in `report` what it read: lines_read, heading_skipped,
  // blank_lines, the ignored lines and their numbers, and its own counts in
  // the report's reader (ColumnsReport, SimaReading). For kPoint, `point` holds the cells,
  // valid until the next call. What the line reader throws (FileError,
  // FileChangedError, LineTooLongError) and std::bad_alloc stop the
  // conversion, as they do the default reading's; anything else leaves it.
  virtual Step Next(ConversionReport& report, PointCells& point) = 0;

  // The 1-based line of the file the last point or break came from; while
  // Next reads, the line it is reading. A stop is told at this line.
  virtual std::uint64_t Line() const = 0;
};

// Clears `output`, writes the header lines of `options.mode` and draws the
// points of `source` into it. Of `options`, the mode, the decimal separator
// and the observer apply. Returns how the conversion ended, as Convert
// does; its report holds the source's counts and the segments written.
ConversionResult ConvertPoints(PointSource& source, const ConversionOptions& options, OutputArea& output);

}  // namespace lintaro
