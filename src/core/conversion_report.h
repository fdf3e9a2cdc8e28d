// What a conversion did with the lines of its file, up to where it ended,
// and how it ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cells.h"
#include "drawing_mode.h"
#include "lines_found.h"
#include "number_cell.h"
#include "projection.h"
#include "reading.h"
#include "sima.h"

namespace lintaro {

// Read by the line rules: the skips taken.
struct LinesReport {
  LineSkips skips;
};

// Read by columns: the 0-based columns the coordinates were read from, once
// known (names are looked up in the heading), what the records were cut at,
// and what the chosen cells held (number_cell.h).
struct ColumnsReport {
  std::optional<ColumnNumbers> columns = std::nullopt;
  CellSeparator separator = CellSeparator::kComma;
  bool separator_detected = false;
  DecimalMark decimal = DecimalMark::kPoint;
  std::size_t widest = 0;    // the most cells of a record, the heading's included
  std::uint64_t points = 0;  // records read as points
  // Records passed over because a chosen cell holds more than a number (a
  // time stamp, a name such as S2}, a number with a unit), after the first
  // record, which may be a heading.
  LinesFound not_numbers = {};
  // The other records passed over between two points of one polyline (an X
  // or Y cell missing, empty or without a digit, a Z cell of text): the
  // outline is joined past them.
  LinesFound dropped = {};
  // Points whose chosen Z cell is empty, drawn without a height.
  LinesFound flat_points = {};
  // Quotes that never closed: each was read as a character, its record
  // ending with the line the quote stands on, and the reading went on with
  // the next line (RecordSplitter). `count` counts them; `lines` and
  // `first_lines` tell the lines they stand on.
  LinesFound unclosed_quotes = {};
};

// The reader that ran, with its own counts.
using ReaderReport = std::variant<LinesReport, ColumnsReport, SimaReading>;

// What was drawn of the points read, and where their polylines ended.
struct DrawingReport {
  Drawing drawing = Drawing::kLines;  // as the reader took it (Settle)
  Breaks breaks = {};                 // as the reader took them
  bool line_id = false;               // by columns, with a line-id column
  // kMarks: the width of each mark, and whether it was found from the box of
  // the points rather than given.
  double mark_size = 0;
  bool mark_size_automatic = false;
  // Points drawn as marks, the last in part when the conversion stopped
  // between its two segments.
  std::uint64_t marks = 0;
  // Polylines drawn: runs of segments each going on from the one before,
  // closed ones included; the segments of marks are none.
  std::uint64_t polylines = 0;
  std::uint64_t closed_polylines = 0;  // kClosed: those given a closing segment
  // Polylines ended by a change of the line-id cell.
  std::uint64_t line_id_breaks = 0;
};

// The points' degrees drawn in metres (Reading::projection).
struct ProjectionReport {
  Projection asked = {};    // as the reader took it; kNone: drawn as read
  Projection settled = {};  // the zone drawn in: utm:auto that of the points' centre
  // Lines (by columns, records) that hold a latitude beyond 90 or a
  // longitude beyond 180, either way: no point in degrees, ignored.
  LinesFound not_degrees = {};
  // Points drawn outside the settled zone's use (WithinUse), each end of a
  // segment line one, counted on their lines.
  LinesFound beyond_use = {};
  // The box of the points' x and y as read, in degrees: of those projected;
  // by columns without a projection, of every point read when all are in
  // the degrees' range, else empty (the degrees found).
  DegreeExtent extent = {};
};

// How far apart the points joined along their polylines lie, for their
// number: the median length of the segments that join two points, against
// the side of the square each point would have if the points were spread
// evenly over their box (the box's diagonal over the square root of their
// number). The points of a line lie close along it, its segments far
// shorter than that side: the figure stays near or below 1 (a square
// outline of four points: 1.6). The points of a list lie as far apart as
// any two of them, and the figure grows as the square root of their number
// (40 points in a random order: about 2.4). Taken over those segments among
// the first kSampled written.
struct PointSpread {
  static constexpr std::size_t kSampled = 4096;
  std::uint64_t points = 0;  // the points the sampled segments join
  double figure = 0;         // 0 when there are no such segments or their box has no extent
};

struct ConversionReport {
  DrawingMode mode = DrawingMode::kVextal3D;  // the mode the lines were converted in
  std::uint64_t lines_read = 0;               // the heading included
  bool heading_skipped = false;               // false for a file with no line at all
  std::uint64_t blank_lines = 0;
  // Lines with fewer fields than two coordinates need (by columns: records
  // without the chosen cells' numbers).
  LinesFound ignored_lines;
  std::uint64_t line_commands = 0;
  std::uint64_t line2d_commands = 0;
  std::uint64_t line3d_commands = 0;
  // Segments not written because their ends coincide within SameTolerance.
  std::uint64_t zero_length_segments = 0;

  // Coordinates read from a field that holds no number (HoldsNumber), and
  // so read as 0 by the rules: a heading, a label or an empty field read as
  // a coordinate.
  LinesFound digitless_coordinates;
  // Coordinates read as infinite, and so written INF or -INF: a point name
  // such as KE6051 keeps E6051, an exponent beyond every double.
  LinesFound infinite_coordinates;
  // By the line rules, coordinates read from a field that holds more than a
  // number, the rules reading its number characters: characters dropped
  // among its digits (S2} read as 2, 12.5m as 12.5, A01 as 1, a time stamp
  // as 0), or number characters that are no number text (2005-01-02 read as
  // 0). Not those counted above.
  LinesFound text_coordinates;

  // By the line rules: the lines drawn as whole segments (four numbers or
  // more), and those of them that look like one point each: a first field
  // that is a whole number one more than the last segment line's, and is
  // neither its own line's nor that line's end x (a point number); more
  // fields than the rule takes (five, or seven and more) of which one
  // beyond holds no number (a description).
  LinesFound segment_lines;
  LinesFound numbered_segment_lines;
  LinesFound described_segment_lines;

  // How the file was read, as Settle settled it, and the reader that ran.
  SettledReading reading;
  ReaderReport reader = LinesReport{};

  DrawingReport drawing;
  ProjectionReport projection;
  // Lines whose first character that is not blank is '>': polyline breaks
  // with the multi-segment breaks, else read by the rules.
  LinesFound multisegment_lines;
  // Lines whose first such character is '#': the comments skipped with the
  // multi-segment breaks; without them, those that gave coordinates.
  LinesFound comment_lines;
  // Lines of NaN (by columns, records whose coordinates' cells are NaN):
  // polyline breaks with the NaN breaks, else read by the rules.
  LinesFound nan_lines;
  PointSpread spread;

  const LinesReport* Lines() const { return std::get_if<LinesReport>(&reader); }
  const ColumnsReport* Columns() const { return std::get_if<ColumnsReport>(&reader); }
  const SimaReading* Sima() const { return std::get_if<SimaReading>(&reader); }

  // Lines that could have held points were read (lines other than a skipped
  // heading and blank lines), and not one segment was written.
  bool NothingDrawn() const {
    return lines_read > std::uint64_t{heading_skipped} + blank_lines && SegmentsWritten() == 0;
  }

  std::uint64_t SegmentsWritten() const { return line_commands + line2d_commands + line3d_commands; }
  std::uint64_t Commands(SegmentKind kind) const {
    switch (kind) {
      case SegmentKind::kLine:
        return line_commands;
      case SegmentKind::kLine2D:
        return line2d_commands;
      case SegmentKind::kLine3D:
        break;
    }
    return line3d_commands;
  }
};

enum class StopReason {
  kNone,              // the conversion reached the end of the input
  kNumberOutOfRange,  // a field's value lies beyond the double range
  kInvalidOperation,  // two infinite coordinates of the same sign compared
  kOutputFull,        // a command line did not fit in the output area
  kReadError,         // the file could not be read to its end
  kOutOfMemory,
  kLineTooLong,  // a line longer than ConversionOptions::max_line_bytes
  kFileChanged,  // the file was cut or rewritten while it was read
  // Marks sized from the box of the points, or utm:auto, read the file
  // twice, and it is no regular file (a pipe, a device): stopped before its
  // first line.
  kNotRereadable,
};

struct ConversionResult {
  StopReason reason = StopReason::kNone;
  // The 1-based input line at which the conversion stopped; 0 when it
  // completed, or when even the header lines did not fit.
  std::uint64_t line = 0;
  // The system's error number for a read error.
  int system_error = 0;
  ConversionReport report;
  // The file's first bytes, those the reading was settled against (up to
  // LineReader::kFirstBlockSize): what a look at how else the file could be
  // read starts from (AdviceOf in suggestion.h).
  std::string first_bytes;

  bool Completed() const { return reason == StopReason::kNone; }
};

}  // namespace lintaro
