// The conversion of a coordinate file into drawing code, in two drawing modes:
//   kVextal   (ConvertLines)   writes "#DRAW" and one "LINE" command per
//                              segment;
//   kVextal3D (ConvertLines3D) writes "#VAR", the declaration of n, "#DRAW"
//                              and one "LINE2D" or "LINE3D" command per
//                              segment.
// Each input line is blank, has too few fields, or holds coordinates: blank
// lines end a polyline, lines with too few fields are ignored. A line of
// number characters and commas alone (its first field free when the first
// column is passed over) is cut in one pass by the line reader's scanner;
// every other line is tested with IsBlankLine and, unless blank, cut with
// SplitFields, its coordinates filtered with FilterNumberChars (see
// text_functions.h). Every coordinate is read with ParseNumber.
//
// That is the default reading. With columns chosen (ConversionOptions::
// columns), the file is read as records of cells instead (cells.h,
// record_reader.h): each record is a point of the current polyline, its
// coordinates taken from the chosen cells, and the segment lines' rules do
// not apply; see ConvertPoints in point_source.h. Either reading may take a
// UTF-8 file, its lines turned into code page 932 first (input_encoding.h).
//
// Example, both options off; "_" stands for the ideographic space 0x81 0x40
// and every output line ends in CR LF:
//
//   input      ConvertLines          ConvertLines3D
//                                    #VAR
//                                    _n
//              #DRAW                 #DRAW
//   0,0        (starts a polyline)
//   10,0       _LINE_0,0, 10,0       _LINE2D_n, 0,0, 10,0
//   10,10,5    _LINE_10,0, 10,10     _LINE3D_n, 10,0,0, 10,10,5
//   (empty)    (ends the polyline)
//   P7         (too few fields: ignored)
//   1,2,3,4    _LINE_1,2, 3,4        _LINE2D_n, 1,2, 3,4
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cells.h"
#include "extended.h"
#include "input_encoding.h"
#include "input_file.h"
#include "output_area.h"
#include "sima.h"

namespace lintaro {

// Two coordinates differ when their difference, formed in extended
// precision, is greater than this in magnitude.
inline constexpr Extended SameTolerance = 1e-12L;

// The two kinds of drawing code, named after the window's captions for them.
enum class DrawingMode : std::uint8_t { kVextal, kVextal3D };

enum class SegmentKind : std::uint8_t { kLine, kLine2D, kLine3D };

// How a file's lines are read: kCoordinates by the line rules (or by
// columns, when they are chosen); kSima by its SIMA records (sima.h); kAuto
// as SIMA when its first record looks like one (LooksLikeSima), else as
// kCoordinates.
enum class InputFormat : std::uint8_t { kCoordinates, kSima, kAuto };

// The kinds of command `mode` writes, in the order reports name them:
// kVextal {kLine}, kVextal3D {kLine2D, kLine3D}.
std::span<const SegmentKind> CommandKinds(DrawingMode mode);
// The command's word: "LINE", "LINE2D", "LINE3D".
std::string_view CommandName(SegmentKind kind);

// One command line as written: its end points are the doubles whose number
// texts stand in it. LINE and LINE2D commands have z = 0.
struct Segment {
  std::array<double, 3> from;
  std::array<double, 3> to;
  SegmentKind kind;
  // The segment does not go on from the end of the one written before it:
  // it is the first drawn from a polyline's first point, a whole segment
  // line, or the first drawn after a segment line that wrote nothing.
  bool starts_polyline;
};

// Told of every command line once it is in the output area, in order.
class SegmentObserver {
 public:
  virtual ~SegmentObserver() = default;
  virtual void OnSegment(const Segment& segment) = 0;
};

struct ConversionOptions {
  bool skip_first_line = false;    // the first line is read and discarded
  bool skip_first_column = false;  // coordinates start at the second field
  char decimal_separator = '.';    // written between whole and fraction digits
  SegmentObserver* observer = nullptr;
  // A longer line stops the conversion; 0 lets lines grow without bound.
  std::size_t max_line_bytes = kDefaultMaxLineBytes;
  DrawingMode mode = DrawingMode::kVextal3D;
  // Where the coordinates stand, not owned: it must outlive the call.
  // Null: the default reading, in which the count of a line's fields
  // decides whether it holds a point or a segment. A choice: every record
  // is a point, read from these columns,
  // counted from the first cell; skip_first_column does not apply. Names
  // are looked up in the first record, the heading, which is skipped as a
  // first line is (skip_first_line then changes nothing); a name no
  // heading cell holds throws HeadingNameError from Convert, after the
  // header lines. A record that lacks a chosen cell, or whose chosen cell
  // holds no number (HoldsNumber), is ignored.
  const ColumnChoice* columns = nullptr;
  // What the records are cut at, with columns; nothing: detected from the
  // file's first lines (DetectCellSeparator).
  std::optional<CellSeparator> separator = std::nullopt;
  // kCp932 reads the bytes as they stand, a byte-order mark included.
  InputEncoding input_encoding = InputEncoding::kCp932;
  // Without columns. Read as SIMA, every parcel is a polyline of points
  // (see SimaPoints in sima_points.h), drawn with `sima_axes`; the first
  // line and the first column are not skipped.
  InputFormat format = InputFormat::kCoordinates;
  SimaAxes sima_axes = SimaAxes::kYX;

  static constexpr std::size_t kDefaultMaxLineBytes = std::size_t{256} << 20;
};

// Coordinates of one kind that a conversion came upon: how many, on how many
// lines, and the first of those lines.
struct CoordinatesFound {
  static constexpr std::size_t kListedLines = 1000;

  std::uint64_t coordinates = 0;
  std::uint64_t lines = 0;
  std::vector<std::uint64_t> first_lines;  // 1-based, the first kListedLines of them
  std::uint64_t last_line = 0;

  // One more coordinate, on `line`; lines come in order.
  void Add(std::uint64_t line);
};

// What a conversion did with the lines of its file, up to where it ended.
struct ConversionReport {
  static constexpr std::size_t kListedIgnoredLines = 1000;

  DrawingMode mode = DrawingMode::kVextal3D;  // the mode the lines were converted in
  std::uint64_t lines_read = 0;               // the heading included
  bool heading_skipped = false;               // false for a file with no line at all
  std::uint64_t blank_lines = 0;
  // Lines with fewer fields than two coordinates need. Their 1-based line
  // numbers are listed up to kListedIgnoredLines, then only counted.
  std::uint64_t ignored_lines = 0;
  std::vector<std::uint64_t> ignored_line_numbers;
  void AddIgnoredLine(std::uint64_t line) {
    if (ignored_line_numbers.size() < kListedIgnoredLines) ignored_line_numbers.push_back(line);
    ++ignored_lines;
  }
  std::uint64_t line_commands = 0;
  std::uint64_t line2d_commands = 0;
  std::uint64_t line3d_commands = 0;
  // Segments not written because their ends coincide within SameTolerance.
  std::uint64_t zero_length_segments = 0;

  // Coordinates read from a field that holds no number (HoldsNumber), and
  // so read as 0 by the rules: a heading, a label or an empty field read as
  // a coordinate.
  CoordinatesFound digitless_coordinates;
  // Coordinates read as infinite, and so written INF or -INF: a point name
  // such as KE6051 keeps E6051, an exponent beyond every double.
  CoordinatesFound infinite_coordinates;

  // How the file was read: its encoding; whether the default reading passed
  // over the first field; with columns, the 0-based columns the
  // coordinates were read from and the separator the records were cut at.
  InputReading input;
  bool first_column_skipped = false;
  std::optional<ColumnNumbers> columns = std::nullopt;
  CellSeparator separator = CellSeparator::kComma;
  bool separator_detected = false;
  // Read as SIMA: what its records gave. Nothing: read by the line rules
  // or by columns.
  std::optional<SimaReading> sima = std::nullopt;
  // Read by the line rules, the file's first record looks like SIMA's
  // (LooksLikeSima).
  bool looks_like_sima = false;
  // With columns, quotes that never closed: each was read as a character,
  // its record ending with the line the quote stands on, and the reading
  // went on with the next line (RecordSplitter). `coordinates` counts them;
  // `lines` and `first_lines` tell the lines they stand on.
  CoordinatesFound unclosed_quotes;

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
};

struct ConversionResult {
  StopReason reason = StopReason::kNone;
  // The 1-based input line at which the conversion stopped; 0 when it
  // completed, or when even the header lines did not fit.
  std::uint64_t line = 0;
  // The system's error number for a read error.
  int system_error = 0;
  ConversionReport report;

  bool Completed() const { return reason == StopReason::kNone; }
};

// What a completed conversion came upon that makes its drawing doubtful,
// each worth a warning before the code is pasted, and what to try. After a
// conversion that stopped early there are none: the stop is told, and the
// report keeps the counts up to it.
struct ConversionWarnings {
  bool digitless_coordinates = false;
  bool infinite_coordinates = false;
  bool nothing_drawn = false;
  bool utf8_read_as_cp932 = false;
  bool looks_like_sima = false;        // read by the line rules
  bool sima_parcels_stopped = false;   // at a point without coordinates
  bool sima_points_only = false;       // nothing drawn: points and no parcel

  // What to try, in the order a message names it.
  bool try_skip_first_line = false;    // the first line gave coordinates without a number
  bool try_skip_first_column = false;  // the default reading read its first field
  bool try_columns = false;            // the default reading: choose the coordinates' columns
  bool check_columns = false;          // the columns were chosen: choose others
  bool try_utf8 = false;               // read the file as UTF-8
  bool try_sima = false;               // read the file as SIMA
  bool try_coordinates = false;        // read as SIMA, no record drawn: read it by its lines

  bool Any() const {
    return digitless_coordinates || infinite_coordinates || nothing_drawn || utf8_read_as_cp932 || looks_like_sima ||
           sima_parcels_stopped || sima_points_only;
  }
};

// The one rule for which warnings a conversion gives:
// - digitless or infinite coordinates: any at all;
// - nothing drawn: ConversionReport::NothingDrawn;
// - UTF-8 read as code page 932: InputReading::utf8_read_as_cp932;
// - a file that looks like SIMA read by the line rules;
// - read as SIMA, parcels stopped at a point without coordinates, and
//   points without a parcel (which is then the finding, not nothing drawn);
// and for what to try: skipping the first line when it gave coordinates
// without a number and was not skipped; skipping the first field when the
// default reading found coordinates without a number and read the first
// field; choosing columns for any finding of the default reading but the
// encoding's and SIMA's, and checking them for one of a reading by columns;
// UTF-8 for UTF-8 read as code page 932; SIMA for a file that looks like it;
// the line rules for a file read as SIMA that drew nothing and held no SIMA
// point or parcel at all.
ConversionWarnings WarningsOf(const ConversionResult& result);

// A short English description of a stop reason, for messages.
std::string_view StopReasonText(StopReason reason);

// The input file could not be opened. The output area then holds the header
// lines only. what() is the message "I/O エラー (103)" in code page 932.
class InOutError : public std::runtime_error {
 public:
  static constexpr int kFileNotOpen = 103;
  InOutError(int code, int system_error, std::string system_reason);
  int code() const { return code_; }
  int system_error() const { return system_error_; }
  const std::string& system_reason() const { return system_reason_; }

 private:
  int code_;
  int system_error_;
  std::string system_reason_;
};

// Clear `output`, write the header lines of `options.mode` and convert the
// file at `path` into it. Returns how the conversion ended; the lines written
// before an early stop stay. Throws InOutError when the file cannot be
// opened. An exception that the output area's sink throws leaves the
// conversion.
ConversionResult Convert(const std::string& path, const ConversionOptions& options, OutputArea& output);

// The same on a file the caller opened, so that it can look at the open file
// (is it the one the output goes to?) before anything is written; or, given
// the FileError of a failed open, what the conversion leaves then: the header
// lines, and InOutError thrown (unless even the header lines did not fit).
ConversionResult Convert(InputFile& input, const ConversionOptions& options, OutputArea& output);
ConversionResult Convert(const FileError& open_error, const ConversionOptions& options, OutputArea& output);

// Convert in the mode kVextal and kVextal3D, whatever `options.mode` says.
ConversionResult ConvertLines(const std::string& path, const ConversionOptions& options, OutputArea& output);
ConversionResult ConvertLines3D(const std::string& path, const ConversionOptions& options, OutputArea& output);

}  // namespace lintaro
