// A look at a file's first lines: how its cells are cut, whether it has a
// heading and what its cells name, what each column holds, and what kind of
// file it is. What a doubtful conversion warns of (warnings.h) and the
// reading suggested for it (suggestion.h) start from here; the conversion
// itself never looks.
//
// The lines looked at are the file's first kLookedLines, or those its first
// block holds whole (HeadOf), in their encoding told from the bytes
// (LooksLikeUtf8), turned into code page 932. A line whose first character
// other than a blank is # is a comment and holds no data.
//
//   Name;Latitude;Longitude        heading: Latitude names y, Longitude x
//   Dom;50,941278;6,958281         cut at semicolons, decimal commas:
//   Oper;50,942170;6,958420        text, numbers, numbers
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cells.h"
#include "input_encoding.h"
#include "number_cell.h"

namespace lintaro {

inline constexpr std::size_t kLookedLines = 100;

// The bytes of the first kLookedLines lines of `first_bytes`; when they are
// a whole first block (LineReader::kFirstBlockSize), the file may go on and
// a last line cut short is left out.
std::string_view HeadOf(std::string_view first_bytes);

// What a heading cell names, compared without the blanks at its ends and a
// unit in brackets after the name ("Height (m)"), ASCII letters in either
// case alike:
//   x, y, z                                        kX, kY, kZ
//   e, east, easting, 東                           kEasting
//   n, north, northing, 北                         kNorthing
//   h, height, elevation, elev, ele, altitude,     kHeight
//   alt, 標高, 高さ
//   lon, lng, long, longitude, schema:longitude,   kLongitude
//   経度
//   lat, latitude, schema:latitude, 緯度           kLatitude
//   点名, 点番号                                   kPointName
enum class CellName : std::uint8_t {
  kNone,
  kX,
  kY,
  kZ,
  kEasting,
  kNorthing,
  kHeight,
  kLongitude,
  kLatitude,
  kPointName,
};

// `cell` in code page 932.
CellName NameOfCell(std::string_view cell);

// Whether the name is one of a coordinate (kPointName is not).
bool NamesCoordinate(CellName name);

// What the cells of one column hold, over the records after the heading
// that hold a number cell (not a line of units under it):
// kNumbers when every cell that is not empty is a number cell, kTimes when
// every one is a time stamp or a date (2024-05-12T07:30:00Z, 2024/05/12,
// 07:30:00), kEmpty when all are empty or missing, else kText.
enum class ColumnKind : std::uint8_t { kNumbers, kTimes, kEmpty, kText };

struct ColumnLook {
  ColumnKind kind = ColumnKind::kEmpty;
  bool fractions = false;      // some number has a decimal mark or an exponent
  bool rising_by_one = false;  // whole numbers, each one more than the one before
  double largest = 0;          // the largest magnitude of its numbers
};

// What kind of file it is, where that says it cannot be drawn as it is.
enum class FileShape : std::uint8_t {
  kCoordinates,      // a record holds two number cells or more
  kOneValuePerLine,  // no line holds more than one field
  kLabelValuePairs,  // label=value or label: value, line by line
  kNoCoordinates,    // no record holds two number cells
};

struct LookedRecord {
  std::uint64_t line = 0;  // the 1-based line of the file it begins on
  std::vector<std::string> cells;
};

struct FileLook {
  InputEncoding encoding = InputEncoding::kCp932;  // kCp932 or kUtf8
  bool sima = false;                               // LooksLikeSima
  // What the cells are cut at, judged on the lines that hold numbers: the
  // cutting that gives most lines two number cells or more, then most
  // number cells, the separator the reading by columns detects first.
  CellSeparator separator = CellSeparator::kComma;
  DecimalMark decimal = DecimalMark::kPoint;
  // What the reading by columns finds without being told
  // (DetectCellSeparator on the same lines).
  CellSeparator detected_separator = CellSeparator::kComma;
  // The records that are neither blank nor a comment, cut at `separator`.
  std::vector<LookedRecord> records;
  // The first record, when it holds no number cell, has two cells or more
  // and a later record two number cells or more; its cells' names.
  std::optional<std::size_t> heading;
  std::vector<CellName> names;
  std::vector<ColumnLook> columns;  // of the records after the heading
  // Line 1 holds no data: it is a comment or the heading.
  bool first_line_not_data = false;
  // As the line rules cut the lines after the heading (SplitFields), the
  // first field holds names (no number) or whole numbers rising by one,
  // and two numbers or more follow it on every line.
  bool first_field_labels = false;
  FileShape shape = FileShape::kNoCoordinates;

  // Whether the heading stands on line 1, where the reading by columns
  // looks names up.
  bool HeadingOnFirstLine() const { return heading && records[*heading].line == 1; }
  // A Japanese survey heading: X and Y beside a cell in two-byte
  // characters (点名, 点番号, 標高, 備考, ...). Its X is north, its Y east.
  bool SurveyHeading() const;
  // How many heading cells name a coordinate.
  std::size_t CoordinateNames() const;
  // No record after the heading has more cells than it: the records are
  // rows of the table it heads.
  bool RecordsFitHeading() const;
};

// Throws EncodingError (code_page.h) for UTF-8 when the system has no
// converter.
FileLook LookAt(std::string_view first_bytes);

}  // namespace lintaro
