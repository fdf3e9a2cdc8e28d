// How a file is read: one closed choice, settled once against the file's
// first bytes by Settle, the one function that decides which reader runs.
//
//   layout                          the reader that runs
//   ByLines                         the line rules: the count of a line's
//                                   numbers decides point or segment
//   ByColumns {choice, separator,   every record a point, from chosen cells
//              decimal}             that hold number texts (number_cell.h)
//   AsSima {axes}                   the SIMA records (sima.h)
//   Detected {axes}                 as SIMA when the first record looks like
//                                   one (LooksLikeSima), else by its lines
//
// The skips are what the user says of the file (its first line is a
// heading, its first field a label); each reader takes those it has a place
// for, and the rest are settled as not applied:
//
//   reader    first line               first column
//   lines     read and discarded       coordinates from the second field
//   columns   the heading, passed over not applied: columns count from the first cell
//   SIMA      not applied              not applied: the records say what each field holds
//
// The command line refuses a skip that no file could give a place
// (SkipsTaken with the reader its flags name); the window lets the user tick
// them whatever the settings, and its report says which were passed over.
//
// What is drawn of the points read, and where a polyline ends beyond the
// blank line, are part of the reading too, each taken by the readers that
// have a place for it:
//
//   reader    drawing (lines, marks, closed)    multisegment   NaN           projection
//   lines     taken                             taken          taken         taken
//   columns   taken                             not applied    taken         taken
//   SIMA      not applied: parcels, by records  not applied    not applied   not applied
//
// and the line-id column is ByColumns' own. So is the projection of degrees
// to metres (projection.h): by its lines and by columns each point's x and y
// are a longitude and a latitude, drawn in the zone's metres; as SIMA it is
// not applied, the records' coordinates being plane already.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "cells.h"
#include "input_encoding.h"
#include "number_cell.h"
#include "projection.h"
#include "sima.h"

namespace lintaro {

struct LineSkips {
  bool first_line = false;    // the first line is read and discarded
  bool first_column = false;  // the coordinates start at the second field

  bool Any() const { return first_line || first_column; }
  friend bool operator==(const LineSkips&, const LineSkips&) = default;
};

struct ByLines {};

struct ByColumns {
  ColumnChoice choice = {};
  // What the records are cut at; nothing: found from the file's first lines
  // (DetectCellSeparator).
  std::optional<CellSeparator> separator = std::nullopt;
  // The decimal mark of the chosen cells' numbers; a comma only where the
  // cells are not cut at commas, or are quoted.
  DecimalMark decimal = DecimalMark::kPoint;
  // A column whose cell names the polyline a record belongs to (a route's
  // or a contour's id): a point whose cell differs from the previous
  // point's starts a new polyline. Given by name, it is looked up in the
  // heading as the coordinates' columns are.
  std::optional<ColumnRef> line_id = std::nullopt;
};

struct AsSima {
  SimaAxes axes = SimaAxes::kYX;
};

struct Detected {
  SimaAxes axes = SimaAxes::kYX;  // when it is read as SIMA
};

using Layout = std::variant<ByLines, ByColumns, AsSima, Detected>;

// What is drawn of the points read:
//   kLines   each point joined to the one before it in its polyline;
//   kMarks   each point a mark of its own, a cross of two segments through
//            it, and no segment joining two points;
//   kClosed  as kLines, and a polyline of three or more points whose last
//            point differs from its first gets a segment back to its first.
// A line that holds a whole segment is drawn as that segment in each.
enum class Drawing : std::uint8_t { kLines, kMarks, kClosed };

// Where a polyline ends beyond the blank line.
struct Breaks {
  // A line whose first character that is not blank is '>' ends the
  // polyline and is no point; one whose first such character is '#' is a
  // comment, skipped.
  bool multisegment = false;
  // A line whose fields are all NaN, in any letter case and with or without
  // a sign (empty fields aside), ends the polyline; by columns, a record
  // whose coordinates' cells are.
  bool nan = false;

  bool Any() const { return multisegment || nan; }
  friend bool operator==(const Breaks&, const Breaks&) = default;
};

struct Reading {
  Layout layout = ByLines{};
  LineSkips skips = {};
  Drawing drawing = Drawing::kLines;
  // The width of a mark, in the drawing's units, positive and finite;
  // nothing: found from the box of all the points (AutomaticMarkSize), which
  // takes a first pass over the file.
  std::optional<double> mark_size = std::nullopt;
  Breaks breaks = {};
  // The points' x and y taken as longitude and latitude in decimal degrees
  // and drawn in metres; kNone draws them as the file holds them.
  Projection projection = {};
};

enum class Reader : std::uint8_t { kLines, kColumns, kSima };

// The skips `reader` takes of those asked for: by its lines both, by columns
// the first line, as SIMA none.
LineSkips SkipsTaken(Reader reader, const LineSkips& asked);
// The breaks `reader` takes: by its lines both, by columns the NaN records,
// as SIMA none: its parcels end where their records do.
Breaks BreaksTaken(Reader reader, const Breaks& asked);
// What `reader` draws when `asked` is asked for: as SIMA always kLines, each
// parcel an outline by its records.
Drawing DrawingTaken(Reader reader, Drawing asked);
// The projection `reader` takes: by its lines and by columns `asked`, as
// SIMA none.
Projection ProjectionTaken(Reader reader, const Projection& asked);

// The width of a mark for points whose box has `larger_side` as its larger
// side: a hundredth of it, rounded down to 1, 2 or 5 times a power of ten,
// as the double nearest that decimal; 1 for a box without extent (one point,
// or none) or without a finite side.
//   2000 -> 20     731.4 -> 5     0.31 -> 0.002     0 -> 1
double AutomaticMarkSize(double larger_side);

// What the settling found, as the conversion's report keeps it.
struct SettledReading {
  InputReading input = {};  // the encoding, resolved once from the first bytes
  // Detected chose the reader from the file's first record.
  bool reader_detected = false;
  // Read by its lines or by columns, though its first record looks like
  // SIMA's.
  bool looks_like_sima = false;
  // Skips asked for that the reader has no place for.
  LineSkips not_applied = {};
  // The drawing asked for, when the reader has no place for it, and the
  // breaks asked for that it has none for.
  std::optional<Drawing> drawing_not_applied = std::nullopt;
  Breaks breaks_not_applied = {};
  // The projection asked for, when the reader has no place for it.
  std::optional<Projection> projection_not_applied = std::nullopt;
};

struct Settlement {
  Reader reader = Reader::kLines;
  LineSkips skips = {};  // those the reader takes
  Drawing drawing = Drawing::kLines;
  Breaks breaks = {};
  // As the reader takes it; utm:auto is settled later, against the points.
  Projection projection = {};
  SettledReading settled = {};
};

// The one rule of which reader runs: the layout's own, and for Detected
// SIMA when LooksLikeSima(first_bytes), else the lines. The encoding is
// `encoding` resolved against the same bytes (ReadingOf).
//   {ByLines, skips {1, 1}}, "1,2"         -> kLines, skips {1, 1}
//   {ByColumns, skips {1, 1}}, "x,y"       -> kColumns, skips {1, 0}, not applied {0, 1}
//   {AsSima, skips {1, 0}}, "G00,04,"      -> kSima, not applied {1, 0}
//   {Detected, skips {0, 1}}, "G00,04,"    -> kSima, detected, not applied {0, 1}
//   {Detected}, "1,2"                      -> kLines, detected
//   {ByLines}, "G00,04,"                   -> kLines, looks_like_sima
//   {ByColumns}, "G00,04,"                 -> kColumns, looks_like_sima
//   {ByColumns, breaks {1, 1}}, "x,y"      -> kColumns, breaks {0, 1}, not applied {1, 0}
//   {AsSima, kMarks}, "G00,04,"            -> kSima, kLines, drawing not applied
//   {ByColumns, jgd2011:9}, "x,y"          -> kColumns, jgd2011:9
//   {Detected, jgd2011:9}, "G00,04,"       -> kSima, none, projection not applied
Settlement Settle(const Reading& reading, InputEncoding encoding, std::string_view first_bytes);

}  // namespace lintaro
