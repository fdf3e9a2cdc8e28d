// The reading of SIMA files by their records (docs/sima.md), written plainly
// from its rules, step by step, to check the core's streamed reading
// (core/sima_points.h) against: the file cut into lines by SplitLines, every
// field of a line cut at its commas, the points kept whole in a vector with
// maps of the first point of each number and name, and each parcel or
// continuous line, as its D99 or F99 closes it, written out as point lines
// of the default reading ("x,y" or "x,y,h", a blank line after each block),
// which the reference conversion of conversion.h then draws. The fuzz target
// fuzz_sima and the SIMA benchmark compare the core with it byte for byte,
// stop for stop, count for count.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "conversion.h"
#include "core/sima.h"
#include "rules.h"

namespace lintaro::reference {

struct SimaOptions {
  DrawingMode mode = DrawingMode::kVextal3D;
  SimaAxes axes = SimaAxes::kYX;
  char decimal_separator = '.';
  std::size_t capacity = OutputArea::kDefaultCapacity;
  std::size_t max_line_bytes = 0;  // none
};

struct SimaConversion {
  std::string text;  // the output area, every line followed by CR LF
  StopReason reason = StopReason::kNone;
  std::uint64_t line = 0;  // the 1-based line of the stop, 0 when none
  // The lines read, the blank lines and the commands up to the end or the
  // stop; the SIMA counts, and the infinite coordinates, of a conversion that
  // completed.
  ConversionReport report;
  SimaReading sima;
};

namespace detail {

// A field without the spaces and tabs at its ends.
inline std::string Trimmed(std::string_view field) {
  std::size_t begin = 0;
  std::size_t end = field.size();
  while (begin < end && (field[begin] == ' ' || field[begin] == '\t')) ++begin;
  while (end > begin && (field[end - 1] == ' ' || field[end - 1] == '\t')) --end;
  return std::string(field.substr(begin, end - begin));
}

// Every field of the line, cut at each comma.
inline std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  for (const char c : line) {
    if (c == ',') {
      fields.push_back(Trimmed(field));
      field.clear();
    } else {
      field.push_back(c);
    }
  }
  fields.push_back(Trimmed(field));
  return fields;
}

// A digit before any exponent letter among the number characters.
inline bool HoldsNumber(const std::string& number) {
  for (const char c : number) {
    if (c >= '0' && c <= '9') return true;
    if (c == 'E' || c == 'e') return false;
  }
  return false;
}

// The syntax of a number: a sign (with something after it), digits, a
// point and digits, an exponent letter, a sign and at least one digit.
inline bool IsNumberAsWritten(const std::string& field) {
  static const std::regex number("[+-]?[0-9]*(\\.[0-9]*)?([Ee][+-]?[0-9]+)?");
  return field != "+" && field != "-" && std::regex_match(field, number);
}

// Two coordinates read as the same number; one beyond the double range
// equals only its own text.
inline bool SameNumber(const std::string& a, const std::string& b) {
  if (a == b) return true;
  try {
    return reference::ParseNumber(a) == reference::ParseNumber(b);
  } catch (const FloatOverflowError&) {
    return false;
  }
}

struct Point {
  bool located = false;
  std::string x;  // number characters
  std::string y;
  std::optional<std::string> h;
  std::uint64_t line = 0;
};

struct Reference {
  std::size_t point;
  std::uint64_t line;
};

struct Pending {
  std::size_t stop;
  std::string number;
  std::string name;
};

class SimaConverter {
 public:
  explicit SimaConverter(const SimaOptions& options) : options_(options) { sima_.axes = options.axes; }

  SimaConversion Run(std::string_view contents) {
    const std::vector<std::string> lines = SplitLines(contents);
    SimaConversion result;
    std::optional<StopReason> read_stop;
    std::uint64_t number = 0;
    for (std::string line : lines) {
      ++number;
      if (options_.max_line_bytes != 0 && line.size() > options_.max_line_bytes) {
        read_stop = StopReason::kLineTooLong;
        break;
      }
      ++result.report.lines_read;
      if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
      if (RemoveBlanks(line).empty()) {
        ++result.report.blank_lines;
        continue;
      }
      Record(Fields(line), number);
    }
    if (!read_stop) {
      Close(lines.size());
      if (sima_.parcels == 0 && sima_.continuous_lines == 0 && sima_.points != 0) {
        const std::size_t x = options_.axes == SimaAxes::kYX ? 4 : 3;
        sima_.joining_columns = ColumnNumbers{x, 7 - x, std::nullopt};
        if (any_located_ && every_height_) sima_.joining_columns->z = 5;
      }
    }

    // The blocks drawn as the default reading draws point lines.
    const Conversion drawn = reference::Convert(
        coordinates_,
        {.mode = options_.mode, .decimal_separator = options_.decimal_separator, .capacity = options_.capacity});
    result.text = drawn.text;
    ConversionReport& report = result.report;
    report.mode = options_.mode;
    report.line_commands = drawn.report.line_commands;
    report.line2d_commands = drawn.report.line2d_commands;
    report.line3d_commands = drawn.report.line3d_commands;
    report.zero_length_segments = drawn.report.zero_length_segments;
    if (drawn.reason != StopReason::kNone) {
      result.reason = drawn.reason;
      if (drawn.line == 0) return result;  // the header did not fit
      const Drawn& at = drawn_lines_[drawn.line - 1];
      result.line = at.line;
      report.lines_read = at.closed_at;
      return result;
    }
    if (read_stop) {
      result.reason = *read_stop;
      result.line = number;
      return result;
    }
    for (const Drawn& point : drawn_lines_) {
      for (const bool infinite : point.infinite) {
        if (infinite) report.infinite_coordinates.Add(point.line);
      }
    }
    result.sima = sima_;
    return result;
  }

 private:
  // A line of coordinates_: the B01 record it comes from (0 for the blank
  // line after a block), the line that closed its block, and which of the
  // coordinates the mode reads are infinite.
  struct Drawn {
    std::uint64_t line = 0;
    std::uint64_t closed_at = 0;
    std::vector<bool> infinite;
  };

  static std::string Field(const std::vector<std::string>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string();
  }

  void Record(const std::vector<std::string>& fields, std::uint64_t number) {
    const std::string code = Field(fields, 0);
    if (code == "A01") {
      ReadPoint(fields, number);
    } else if (code == "D00" || code == "F00") {
      if (open_) {
        sima_.blocks_left_open.Add(number);
        Close(number);
      }
      open_ = true;
      parcel_ = code == "D00";
      stopped_ = false;
      references_.clear();
      block_number_ = Field(fields, 1);
      block_name_ = parcel_ ? Field(fields, 2) : "";
      ++(parcel_ ? sima_.parcels : sima_.continuous_lines);
    } else if (code == "B01" && open_) {
      Refer(fields, number);
    } else if ((code == "D99" && open_ && parcel_) || (code == "F99" && open_ && !parcel_)) {
      Close(number);
    } else if (code != "A00" && code != "A99") {
      const bool is_code = code.size() == 3 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= '0' && code[1] <= '9' &&
                           code[2] >= '0' && code[2] <= '9';
      if (is_code) {
        ++sima_.skipped_records[code];
      } else {
        ++sima_.lines_without_code;
      }
    }
  }

  void ReadPoint(const std::vector<std::string>& fields, std::uint64_t number) {
    ++sima_.points;
    Point point;
    point.line = number;
    point.x = reference::FilterNumberChars(Field(fields, 3));
    point.y = reference::FilterNumberChars(Field(fields, 4));
    const std::string h = reference::FilterNumberChars(Field(fields, 5));
    point.located = HoldsNumber(point.x) && HoldsNumber(point.y);
    if (HoldsNumber(h)) point.h = h;
    if (point.located) {
      any_located_ = true;
      if (!point.h) every_height_ = false;
      if (!IsNumberAsWritten(Field(fields, 3))) sima_.partial_coordinates.Add(number);
      if (!IsNumberAsWritten(Field(fields, 4))) sima_.partial_coordinates.Add(number);
    }
    if (point.h && !IsNumberAsWritten(Field(fields, 5))) sima_.partial_coordinates.Add(number);

    const std::string point_number = Field(fields, 1);
    const std::string name = Field(fields, 2);
    const std::size_t index = points_.size();
    if (!point_number.empty()) {
      if (const auto first = by_number_.find(point_number); first != by_number_.end()) {
        const Point& before = points_[first->second];
        bool same = before.located == point.located;
        if (same && point.located) {
          same = before.h.has_value() == point.h.has_value() && SameNumber(before.x, point.x) &&
                 SameNumber(before.y, point.y) && (!point.h || SameNumber(*before.h, *point.h));
        }
        if (!same) sima_.repeated_points.Add(number);
      } else {
        by_number_[point_number] = index;
      }
    }
    if (!name.empty() && by_name_.count(name) == 0) by_name_[name] = index;
    points_.push_back(point);

    for (const Pending& pending : pending_) {
      std::optional<std::uint64_t>& later = sima_.stops[pending.stop].later_line;
      const bool gives = (!pending.number.empty() && pending.number == point_number) ||
                         (!pending.name.empty() && pending.name == name);
      if (gives && !later) later = number;
    }
  }

  void Refer(const std::vector<std::string>& fields, std::uint64_t number) {
    if (stopped_) return;
    const std::string point_number = Field(fields, 1);
    const std::string name = Field(fields, 2);
    std::optional<std::size_t> found;
    if (!point_number.empty() && by_number_.count(point_number) != 0) {
      found = by_number_[point_number];
    } else if (!name.empty() && by_name_.count(name) != 0) {
      found = by_name_[name];
    }
    if (found && points_[*found].located) {
      references_.push_back({*found, number});
      return;
    }
    stopped_ = true;
    ++(parcel_ ? sima_.missing_points : sima_.line_missing_points);
    if (sima_.stops.size() == SimaReading::kListedStops) return;
    SimaStop stop;
    stop.block = parcel_ ? SimaBlock::kParcel : SimaBlock::kContinuousLine;
    stop.block_number = block_number_;
    stop.block_name = block_name_;
    stop.point_number = point_number;
    stop.point_name = name;
    stop.line = number;
    if (found) stop.point_line = points_[*found].line;
    if (!found) pending_.push_back({sima_.stops.size(), point_number, name});
    sima_.stops.push_back(stop);
  }

  void Close(std::uint64_t number) {
    if (!open_) return;
    open_ = false;
    if (references_.empty()) return;
    if (parcel_) {
      ++sima_.parcels_drawn;
      if (!stopped_) {
        if (references_.size() >= 2 && references_.back().point == references_.front().point) references_.pop_back();
        if (references_.size() >= 3) references_.push_back(references_.front());
      }
    } else {
      ++sima_.continuous_lines_drawn;
    }
    for (const Reference& reference : references_) {
      const Point& point = points_[reference.point];
      const bool yx = options_.axes == SimaAxes::kYX;
      const std::string& x = yx ? point.y : point.x;
      const std::string& y = yx ? point.x : point.y;
      coordinates_ += x + "," + y;
      std::vector<std::string> read = {x, y};
      if (point.h) {
        coordinates_ += "," + *point.h;
        if (options_.mode == DrawingMode::kVextal3D) read.push_back(*point.h);
      }
      coordinates_ += "\n";
      Drawn drawn{reference.line, number, {}};
      for (const std::string& text : read) {
        bool infinite = false;
        try {
          infinite = std::isinf(reference::ParseNumber(text));
        } catch (const FloatOverflowError&) {
        }
        drawn.infinite.push_back(infinite);
      }
      drawn_lines_.push_back(drawn);
    }
    coordinates_ += "\n";
    drawn_lines_.push_back({0, number, {}});
  }

  SimaOptions options_;
  SimaReading sima_;
  std::vector<Point> points_;
  std::map<std::string, std::size_t> by_number_;
  std::map<std::string, std::size_t> by_name_;
  bool any_located_ = false;
  bool every_height_ = true;
  bool open_ = false;
  bool parcel_ = true;
  bool stopped_ = false;
  std::string block_number_;
  std::string block_name_;
  std::vector<Reference> references_;
  std::vector<Pending> pending_;
  std::string coordinates_;
  std::vector<Drawn> drawn_lines_;
};

}  // namespace detail

// What the core's Convert with the layout AsSima{options.axes} makes of a
// file holding `contents` in code page 932, by the rules step by step.
inline SimaConversion ConvertSima(std::string_view contents, const SimaOptions& options) {
  return detail::SimaConverter(options).Run(contents);
}

// What differs between a conversion, `text` its output, and the model's:
// the output, the stop, the commands and the lines read; after a
// completed conversion the blank lines, the infinite coordinates and every
// SIMA count. Empty when nothing does.
inline std::string SimaDifference(const ConversionResult& result, std::string_view text,
                                  const SimaConversion& expected) {
  const ConversionReport& report = result.report;
  const ConversionReport& model = expected.report;
  if (text != expected.text) return "the output";
  if (result.reason != expected.reason || result.line != expected.line) return "the stop";
  if (report.line_commands != model.line_commands || report.line2d_commands != model.line2d_commands ||
      report.line3d_commands != model.line3d_commands || report.zero_length_segments != model.zero_length_segments) {
    return "the commands counted";
  }
  if (result.reason == StopReason::kOutputFull && result.line == 0) return {};
  if (report.lines_read != model.lines_read) return "the lines read";
  if (!result.Completed()) return {};
  if (report.blank_lines != model.blank_lines) return "the blank lines";
  if (report.infinite_coordinates.count != model.infinite_coordinates.count ||
      report.infinite_coordinates.first_lines != model.infinite_coordinates.first_lines) {
    return "the infinite coordinates";
  }
  if (report.digitless_coordinates.count != 0 || report.ignored_lines.count != 0) return "coordinates without a number";
  const SimaReading* read = report.Sima();
  if (read == nullptr) return "no SIMA reading";
  const SimaReading& sima = *read;
  const SimaReading& modelled = expected.sima;
  if (sima.axes != modelled.axes || sima.points != modelled.points) return "the points";
  if (sima.parcels != modelled.parcels || sima.parcels_drawn != modelled.parcels_drawn ||
      sima.continuous_lines != modelled.continuous_lines ||
      sima.continuous_lines_drawn != modelled.continuous_lines_drawn) {
    return "the blocks";
  }
  if (sima.missing_points != modelled.missing_points || sima.line_missing_points != modelled.line_missing_points ||
      sima.stops.size() != modelled.stops.size()) {
    return "the stops counted";
  }
  for (std::size_t i = 0; i < sima.stops.size(); ++i) {
    const SimaStop& a = sima.stops[i];
    const SimaStop& b = modelled.stops[i];
    if (a.block != b.block || a.block_number != b.block_number || a.block_name != b.block_name ||
        a.point_number != b.point_number || a.point_name != b.point_name || a.line != b.line ||
        a.point_line != b.point_line || a.later_line != b.later_line) {
      return "stop " + std::to_string(i);
    }
  }
  for (const auto& [found, name] : {std::pair{&SimaReading::repeated_points, "the repeated points"},
                                    std::pair{&SimaReading::blocks_left_open, "the blocks left open"},
                                    std::pair{&SimaReading::partial_coordinates, "the partial coordinates"}}) {
    const LinesFound& a = sima.*found;
    const LinesFound& b = modelled.*found;
    if (a.count != b.count || a.lines != b.lines || a.first_lines != b.first_lines) return name;
  }
  if (sima.skipped_records != modelled.skipped_records || sima.lines_without_code != modelled.lines_without_code) {
    return "the records skipped";
  }
  const auto& columns = sima.joining_columns;
  const auto& modelled_columns = modelled.joining_columns;
  if (columns.has_value() != modelled_columns.has_value() ||
      (columns &&
       (columns->x != modelled_columns->x || columns->y != modelled_columns->y || columns->z != modelled_columns->z))) {
    return "the joining columns";
  }
  return {};
}

}  // namespace lintaro::reference
