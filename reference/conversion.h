// reference/ holds the rules written plainly, step by step, to check the fast
// paths against: no tables, no shortcuts, no reading many bytes at a time,
// only what the rules say in the order they say it. The core never includes
// these headers; the tests, check_numbers, the fuzz targets and the
// benchmarks compare the core with them, so a fast path that drifts from its
// rule shows as a difference.
//
// This file is the whole conversion, from file bytes to the output text,
// built from the number rules of rules.h and the core's named text
// functions: the lines cut byte by byte, each tested with RemoveBlanks, split
// with SplitFields, its coordinates read with FilterNumberChars and
// ParseNumber of rules.h and written with NumberText of rules.h, the two
// modes' rules step by step. The conversion's fast paths are compared with
// it byte for byte, stop for stop.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion.h"
#include "core/extended.h"
#include "core/output_area.h"
#include "core/text_functions.h"
#include "rules.h"

namespace lintaro::reference {

struct ConversionOptions {
  DrawingMode mode = DrawingMode::kVextal3D;
  bool skip_first_line = false;
  bool skip_first_column = false;
  char decimal_separator = '.';
  std::size_t capacity = OutputArea::kDefaultCapacity;
};

struct Conversion {
  std::string text;  // the output area, every line followed by CR LF
  StopReason reason = StopReason::kNone;
  std::uint64_t line = 0;  // the 1-based line of the stop, 0 when none
  ConversionReport report;
};

// The lines of a file: a line ends at LF, every CR is dropped (before LF it
// belongs to the line end, elsewhere it is removed), a Ctrl-Z where a line
// would begin ends the input, and the last line needs no line end.
inline std::vector<std::string> SplitLines(std::string_view contents) {
  std::vector<std::string> lines;
  std::string line;
  bool at_line_start = true;
  for (char byte : contents) {
    if (at_line_start && byte == '\x1a') return lines;
    at_line_start = false;
    if (byte == '\n') {
      lines.push_back(line);
      line.clear();
      at_line_start = true;
    } else if (byte != '\r') {
      line.push_back(byte);
    }
  }
  if (!at_line_start) lines.push_back(line);
  return lines;
}

namespace detail {

struct Stop {
  StopReason reason;
};

class Converter {
 public:
  explicit Converter(const ConversionOptions& options) : options_(options) {}

  void Append(const std::string& line) {
    if (written_ + line.size() + 2 > options_.capacity) throw Stop{StopReason::kOutputFull};
    result_.text += line + "\r\n";
    written_ += line.size() + 2;
  }

  // Coordinate i of the line: field k + i, filtered and read by the rules of
  // rules.h, not by the core's functions of the same names.
  double V(std::size_t i) const {
    try {
      return reference::ParseNumber(reference::FilterNumberChars(fields_[offset_ + i]));
    } catch (const FloatOverflowError&) {
      throw Stop{StopReason::kNumberOutOfRange};
    }
  }

  // Whether two points differ, coordinate by coordinate, the first that
  // differs deciding: the difference of two infinities of the same sign has
  // no value.
  static bool Differ(const double* a, const double* b, int coordinates) {
    for (int i = 0; i < coordinates; ++i) {
      const Extended difference = static_cast<Extended>(a[i]) - static_cast<Extended>(b[i]);
      if (std::isnan(difference)) throw Stop{StopReason::kInvalidOperation};
      if (std::fabs(difference) > SameTolerance) return true;
    }
    return false;
  }

  std::string Text(double value) const { return reference::NumberText(value, options_.decimal_separator); }

  std::string Point(const double* point, int coordinates) const {
    std::string text = Text(point[0]);
    for (int i = 1; i < coordinates; ++i) text.append(1, ',').append(Text(point[i]));
    return text;
  }

  void Command(const std::string& head, const double* from, const double* to, int coordinates) {
    Append(head + Point(from, coordinates) + ", " + Point(to, coordinates));
  }

  // "　LINE　x0,y0, x1,y1"
  void VextalRule(std::ptrdiff_t count) {
    const auto k = static_cast<std::ptrdiff_t>(offset_);
    double from[2];
    double to[2];
    if (count >= k + 4) {
      from[0] = V(0), from[1] = V(1), to[0] = V(2), to[1] = V(3);
      std::copy(from, from + 2, current_);
    } else if (!have_point_) {
      current_[0] = V(0), current_[1] = V(1);
      have_point_ = true;
      return;
    } else {
      to[0] = V(0), to[1] = V(1);
    }
    if (Differ(current_, to, 2)) {
      Command("\x81\x40LINE\x81\x40", current_, to, 2);
      ++result_.report.line_commands;
    } else {
      ++result_.report.zero_length_segments;
    }
    std::copy(to, to + 2, current_);
    have_point_ = true;
  }

  // "　LINE2D　n, x0,y0, x1,y1" and "　LINE3D　n, x0,y0,z0, x1,y1,z1"
  void Vextal3DRule(std::ptrdiff_t count) {
    const auto k = static_cast<std::ptrdiff_t>(offset_);
    double from[3];
    double to[3];
    if (count >= k + 6) {
      for (std::size_t i = 0; i < 3; ++i) from[i] = V(i);
      for (std::size_t i = 0; i < 3; ++i) to[i] = V(3 + i);
      if (Differ(from, to, 3)) {
        Write(true, from, to);
      } else {
        ++result_.report.zero_length_segments;
      }
      std::copy(to, to + 3, current_);
      current_is_3d_ = true;
    } else if (count >= k + 4) {
      from[0] = V(0), from[1] = V(1), to[0] = V(2), to[1] = V(3);
      if (Differ(from, to, 2)) {
        Write(false, from, to);
      } else {
        ++result_.report.zero_length_segments;
      }
      current_[0] = to[0], current_[1] = to[1], current_[2] = 0;
      current_is_3d_ = false;
    } else if (!have_point_) {
      current_[0] = V(0), current_[1] = V(1), current_[2] = 0;
      current_is_3d_ = count == k + 3;
      if (current_is_3d_) current_[2] = V(2);
    } else {
      to[0] = V(0), to[1] = V(1), to[2] = 0;
      const bool new_is_3d = count == k + 3;
      if (new_is_3d) to[2] = V(2);
      if (Differ(current_, to, 3)) {
        Write(current_is_3d_ || new_is_3d, current_, to);
      } else {
        ++result_.report.zero_length_segments;
      }
      std::copy(to, to + 3, current_);
      current_is_3d_ = new_is_3d;
    }
    have_point_ = true;
  }

  void Write(bool is_3d, const double* from, const double* to) {
    Command(is_3d ? "\x81\x40LINE3D\x81\x40n, " : "\x81\x40LINE2D\x81\x40n, ", from, to, is_3d ? 3 : 2);
    ++(is_3d ? result_.report.line3d_commands : result_.report.line2d_commands);
  }

  Conversion Run(std::string_view contents) {
    const std::vector<std::string> lines = SplitLines(contents);
    std::uint64_t number = 0;
    result_.report.mode = options_.mode;
    try {
      switch (options_.mode) {
        case DrawingMode::kVextal:
          Append("#DRAW");
          break;
        case DrawingMode::kVextal3D:
          for (const char* header : {"#VAR", "\x81\x40n", "#DRAW"}) Append(header);
          break;
      }
    } catch (const Stop& stop) {
      result_.reason = stop.reason;
      return result_;
    }
    ConversionReport& report = result_.report;
    offset_ = options_.skip_first_column ? 1 : 0;
    try {
      for (const std::string& line : lines) {
        ++number;
        ++report.lines_read;
        if (number == 1 && options_.skip_first_line) {
          report.heading_skipped = true;
          continue;
        }
        if (RemoveBlanks(line).empty()) {
          ++report.blank_lines;
          have_point_ = false;
          continue;
        }
        const std::ptrdiff_t count = SplitFields(line, fields_);
        if (count < static_cast<std::ptrdiff_t>(offset_ + 2)) {
          report.ignored_lines.Add(number);
          continue;
        }
        switch (options_.mode) {
          case DrawingMode::kVextal:
            VextalRule(count);
            break;
          case DrawingMode::kVextal3D:
            Vextal3DRule(count);
            break;
        }
      }
    } catch (const Stop& stop) {
      result_.reason = stop.reason;
      result_.line = number;
    }
    return result_;
  }

 private:
  ConversionOptions options_;
  Conversion result_;
  std::size_t written_ = 0;
  std::size_t offset_ = 0;
  FieldArray fields_;
  double current_[3] = {0, 0, 0};
  bool have_point_ = false;
  bool current_is_3d_ = false;
};

}  // namespace detail

// What the core's Convert, in `options.mode`, makes of a file holding
// `contents`, by the rules step by step.
inline Conversion Convert(std::string_view contents, const ConversionOptions& options) {
  return detail::Converter(options).Run(contents);
}

}  // namespace lintaro::reference
