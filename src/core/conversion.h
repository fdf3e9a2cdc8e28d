// The conversion of a coordinate file into drawing code, in two modes:
//   ConvertLines   writes "#DRAW" and one "LINE" command per segment;
//   ConvertLines3D writes "#VAR", the declaration of n, "#DRAW" and one
//                  "LINE2D" or "LINE3D" command per segment.
// Every input line is tested for blankness, split into fields and read as
// numbers; blank lines end a polyline, lines with too few fields are ignored.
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

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "extended.h"
#include "input_file.h"
#include "output_area.h"

namespace lintaro {

// Two coordinates differ when their difference, formed in extended
// precision, is greater than this in magnitude.
inline constexpr Extended SameTolerance = 1e-12L;

struct ConversionOptions {
  bool skip_first_line = false;    // the first line is read and discarded
  bool skip_first_column = false;  // coordinates start at the second field
  char decimal_separator = '.';    // written between whole and fraction digits
  // A longer line stops the conversion; 0 lets lines grow without bound.
  std::size_t max_line_bytes = kDefaultMaxLineBytes;

  static constexpr std::size_t kDefaultMaxLineBytes = std::size_t{256} << 20;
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

  bool Completed() const { return reason == StopReason::kNone; }
};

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

// Clear `output`, write the mode's header lines and convert the file at
// `path` into it. Returns how the conversion ended; the lines written before
// an early stop stay. Throws InOutError when the file cannot be opened.
// An exception that the output area's sink throws leaves the conversion.
ConversionResult ConvertLines(const std::string& path, const ConversionOptions& options, OutputArea& output);
ConversionResult ConvertLines3D(const std::string& path, const ConversionOptions& options, OutputArea& output);

// The same on a file the caller opened, so that it can look at the open file
// (is it the one the output goes to?) before anything is written; or, given
// the FileError of a failed open, what the conversion leaves then: the header
// lines, and InOutError thrown (unless even the header lines did not fit).
ConversionResult ConvertLines(InputFile& input, const ConversionOptions& options, OutputArea& output);
ConversionResult ConvertLines3D(InputFile& input, const ConversionOptions& options, OutputArea& output);
ConversionResult ConvertLines(const FileError& open_error, OutputArea& output);
ConversionResult ConvertLines3D(const FileError& open_error, OutputArea& output);

}  // namespace lintaro
