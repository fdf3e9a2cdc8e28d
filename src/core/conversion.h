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
// That is the default reading, ByLines. How a file is read is one choice,
// ConversionOptions::reading (reading.h), settled once against the file's
// first bytes: by columns, the file is read as records of cells instead
// (cells.h, record_reader.h), each record a point of the current polyline,
// its coordinates taken from the chosen cells, and the segment lines' rules
// do not apply; as SIMA, by its records (sima_points.h); see ConvertPoints in
// point_source.h. Every reading may take a UTF-8 file, its lines turned into
// code page 932 first (input_encoding.h).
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
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "conversion_report.h"
#include "drawing_mode.h"
#include "extended.h"
#include "input_encoding.h"
#include "input_file.h"
#include "output_area.h"
#include "reading.h"

namespace lintaro {

// Two coordinates differ when their difference, formed in extended
// precision, is greater than this in magnitude.
inline constexpr Extended SameTolerance = 1e-12L;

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
  // One of the two segments of a point's mark (Drawing::kMarks): it starts
  // no polyline of its own.
  bool mark = false;
};

// Told of every command line once it is in the output area, in order.
class SegmentObserver {
 public:
  virtual ~SegmentObserver() = default;
  virtual void OnSegment(const Segment& segment) = 0;
};

struct ConversionOptions {
  DrawingMode mode = DrawingMode::kVextal3D;
  // How the file is read (reading.h). By columns given by name, the names
  // are looked up in the first record, the heading, which is passed over as
  // a first line is; a name no heading cell holds throws HeadingNameError
  // from Convert, after the header lines. A record that lacks a chosen
  // cell, or whose chosen cell holds no number (HoldsNumber), is ignored.
  Reading reading = {};
  // kCp932 reads the bytes as they stand, a byte-order mark included.
  InputEncoding input_encoding = InputEncoding::kCp932;
  char decimal_separator = '.';  // written between whole and fraction digits
  // A longer line stops the conversion; 0 lets lines grow without bound.
  std::size_t max_line_bytes = kDefaultMaxLineBytes;
  SegmentObserver* observer = nullptr;

  static constexpr std::size_t kDefaultMaxLineBytes = std::size_t{256} << 20;
};

// The input file could not be opened. The output area then holds the header
// lines only. The front ends word it from its code (the window: "I/O エラー
// (103)") and the system's error number.
class InOutError : public std::runtime_error {
 public:
  static constexpr int kFileNotOpen = 103;
  InOutError(int code, int system_error);
  int code() const { return code_; }
  int system_error() const { return system_error_; }

 private:
  int code_;
  int system_error_;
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

// The same on bytes in memory, read as a file of them would be: a trial of
// a reading on a file's first bytes.
ConversionResult ConvertBytes(std::string_view bytes, const ConversionOptions& options, OutputArea& output);

// Convert in the mode kVextal and kVextal3D, whatever `options.mode` says.
ConversionResult ConvertLines(const std::string& path, const ConversionOptions& options, OutputArea& output);
ConversionResult ConvertLines3D(const std::string& path, const ConversionOptions& options, OutputArea& output);

}  // namespace lintaro
