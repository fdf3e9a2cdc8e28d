#include "sima_points.h"

#include <variant>

#include "cells.h"
#include "extended.h"
#include "parse_number.h"
#include "text_functions.h"

namespace lintaro {
namespace {

bool IsRecordCode(std::string_view field) {
  return field.size() == 3 && field[0] >= 'A' && field[0] <= 'Z' && field[1] >= '0' && field[1] <= '9' &&
         field[2] >= '0' && field[2] <= '9';
}

// Whether two coordinates' texts read as the same number, and so are
// written the same. Only a point given twice has its coordinates read
// before they are drawn; a text beyond the double range is compared as
// text, and its stop left to the drawing.
bool SameCoordinate(std::string_view a, std::string_view b) {
  if (a == b) return true;
  try {
    return ParseNumber(a) == ParseNumber(b);
  } catch (const FloatOverflowError&) {
    return false;
  }
}

// Whether two points are drawn alike: both without coordinates, or at the
// same X, Y and height.
bool SameCoordinates(const SimaCoordinates& a, const SimaCoordinates& b) {
  if (a.located != b.located) return false;
  if (!a.located) return true;
  if (a.h.has_value() != b.h.has_value()) return false;
  return SameCoordinate(a.x, b.x) && SameCoordinate(a.y, b.y) && (!a.h || SameCoordinate(*a.h, *b.h));
}

}  // namespace

SimaPoints::SimaPoints(LineReader& lines, Utf8Lines* utf8, SimaAxes axes, std::uint64_t& line)
    : lines_(lines), utf8_(utf8), axes_(axes), line_(line) {}

PointSource::Step SimaPoints::Next(ConversionReport& report, PointCells& point) {
  SimaReading& reading = std::get<SimaReading>(report.reader);
  for (;;) {
    if (handing_) {
      if (handed_ < polyline_.size()) {
        const Reference& reference = polyline_[handed_++];
        line_ = reference.line;
        const SimaPointTable::Point found = points_.Get(reference.point, texts_);
        const auto [x, y] = Planned(found.coordinates.x, found.coordinates.y, axes_);
        point.x = x;
        point.y = y;
        point.z = found.coordinates.h;
        return Step::kPoint;
      }
      handing_ = false;
      polyline_.clear();
      return Step::kBreak;
    }
    if (ended_) return Step::kEnd;
    line_ = next_line_;
    if (lines_.AtEnd()) {
      ended_ = true;
      // A block still open at the end is kept: a missing D99 loses no
      // drawing a surveyor made.
      Close(reading);
      if (reading.parcels == 0 && reading.continuous_lines == 0 && reading.points != 0) {
        reading.joining_columns = JoiningColumns(axes_, any_located_ && every_height_);
      }
      continue;
    }
    std::string_view text = lines_.ReadLine();
    if (utf8_ != nullptr) {
      text = utf8_->ToCp932(text);
    } else if (next_line_ == 1) {
      text = WithoutByteOrderMark(text);
    }
    const std::uint64_t line_number = next_line_++;
    ++report.lines_read;
    if (IsBlankLine(text)) {
      ++report.blank_lines;
      continue;
    }
    Take(text, line_number, reading);
  }
}

// A SIMA record is one line cut at its commas. It has no quoting, so the
// CSV cells of cells.h, whose quotes may carry a record over a line end, are
// not its rule. The comma, the space and the tab are below 0x40, the lowest
// trail byte, so the byte-wise cut and trim never split a character. No
// record is read past its sixth field, so a line of many commas takes no
// more room than its first six fields.
void SimaPoints::Take(std::string_view text, std::uint64_t line_number, SimaReading& reading) {
  std::size_t cut = 0;
  for (; cut < fields_.size(); ++cut) {
    const std::size_t comma = text.find(',');
    fields_[cut] = WithoutSimaPadding(text.substr(0, comma));
    if (comma == std::string_view::npos) {
      ++cut;
      break;
    }
    text.remove_prefix(comma + 1);
  }
  for (; cut < fields_.size(); ++cut) fields_[cut] = {};

  const std::string_view code = fields_[0];
  if (code == "A01") {
    ReadPoint(line_number, reading);
  } else if (code == "B01" && open_) {
    Refer(line_number, reading);
  } else if (code == "D00") {
    Open(SimaBlock::kParcel, line_number, reading);
  } else if (code == "F00") {
    Open(SimaBlock::kContinuousLine, line_number, reading);
  } else if (open_ && ((code == "D99" && block_ == SimaBlock::kParcel) ||
                       (code == "F99" && block_ == SimaBlock::kContinuousLine))) {
    Close(reading);
  } else if (code != "A00" && code != "A99") {
    Skip(code, reading);
  }
}

void SimaPoints::ReadPoint(std::uint64_t line_number, SimaReading& reading) {
  ++reading.points;
  const std::string_view number = fields_[1];
  const std::string_view name = fields_[2];
  const std::string_view x = FilterNumberChars(fields_[3], scratch_x_);
  const std::string_view y = FilterNumberChars(fields_[4], scratch_y_);
  const std::string_view h = FilterNumberChars(fields_[5], scratch_h_);
  SimaCoordinates coordinates;
  coordinates.located = HoldsNumber(x) && HoldsNumber(y);
  if (HoldsNumber(h)) coordinates.h = h;
  if (coordinates.located) {
    coordinates.x = x;
    coordinates.y = y;
    any_located_ = true;
    every_height_ = every_height_ && coordinates.h.has_value();
    for (const std::string_view field : {fields_[3], fields_[4]}) {
      if (!IsNumberAsWritten(field)) reading.partial_coordinates.Add(line_number);
    }
  }
  if (coordinates.h && !IsNumberAsWritten(fields_[5])) reading.partial_coordinates.Add(line_number);

  const SimaPointTable::Added added = points_.Add(number, name, coordinates, line_number);
  if (added.first && !SameCoordinates(points_.Get(*added.first, first_texts_).coordinates, coordinates)) {
    reading.repeated_points.Add(line_number);
  }
  if (!later_by_number_.empty() && !number.empty()) {
    if (auto found = later_by_number_.find(std::string(number)); found != later_by_number_.end()) {
      NoteLater(found->second, line_number, reading);
      later_by_number_.erase(found);
    }
  }
  if (!later_by_name_.empty() && !name.empty()) {
    if (auto found = later_by_name_.find(std::string(name)); found != later_by_name_.end()) {
      NoteLater(found->second, line_number, reading);
      later_by_name_.erase(found);
    }
  }
}

void SimaPoints::NoteLater(const std::vector<std::size_t>& stops, std::uint64_t line_number, SimaReading& reading) {
  for (const std::size_t stop : stops) {
    if (!reading.stops[stop].later_line) reading.stops[stop].later_line = line_number;
  }
}

void SimaPoints::Open(SimaBlock block, std::uint64_t line_number, SimaReading& reading) {
  if (open_) {
    reading.blocks_left_open.Add(line_number);
    Close(reading);
  }
  open_ = true;
  block_ = block;
  stopped_ = false;
  block_number_ = fields_[1];
  if (block == SimaBlock::kParcel) {
    ++reading.parcels;
    block_name_ = fields_[2];
  } else {
    // An F00 record's fields after the number are a flag, a date and a
    // count, no name.
    ++reading.continuous_lines;
    block_name_.clear();
  }
}

// Each B01 record names the block's next point by number (field 2) and name
// (field 3); a reference that finds no point with coordinates stops the
// block there.
void SimaPoints::Refer(std::uint64_t line_number, SimaReading& reading) {
  if (stopped_) return;
  const std::string_view number = fields_[1];
  const std::string_view name = fields_[2];
  const std::optional<SimaPointTable::Id> found = points_.Find(number, name);
  std::optional<std::uint64_t> point_line;
  if (found) {
    point_line = points_.LineWithoutCoordinates(*found);
    if (!point_line) {
      references_.push_back({*found, line_number});
      return;
    }
  }
  stopped_ = true;
  ++(block_ == SimaBlock::kParcel ? reading.missing_points : reading.line_missing_points);
  if (reading.stops.size() == SimaReading::kListedStops) return;
  if (!found) {
    const std::size_t index = reading.stops.size();
    if (!number.empty()) later_by_number_[std::string(number)].push_back(index);
    if (!name.empty()) later_by_name_[std::string(name)].push_back(index);
  }
  reading.stops.push_back({block_, block_number_, block_name_, std::string(number), std::string(name), line_number,
                           point_line, std::nullopt});
}

void SimaPoints::Close(SimaReading& reading) {
  if (!open_) return;
  open_ = false;
  if (references_.empty()) return;
  // A parcel is a lot: closed back to its first point, unless it stopped at
  // a point without coordinates, when a closing side would cut across it. A
  // last reference to its first point is the closing side written out; one
  // or two points have no area, and two are one side, not a side there and
  // back. A continuous line is drawn as its points are listed: a writer
  // closes one by ending it at its first point.
  if (block_ == SimaBlock::kParcel) {
    ++reading.parcels_drawn;
    if (!stopped_) {
      if (references_.size() >= 2 && references_.back().point == references_.front().point) references_.pop_back();
      if (references_.size() >= 3) references_.push_back(references_.front());
    }
  } else {
    ++reading.continuous_lines_drawn;
  }
  polyline_.swap(references_);
  references_.clear();
  handed_ = 0;
  handing_ = true;
}

void SimaPoints::Skip(std::string_view code, SimaReading& reading) {
  if (!IsRecordCode(code)) {
    ++reading.lines_without_code;
    return;
  }
  auto& skipped = reading.skipped_records;
  if (auto found = skipped.find(code); found != skipped.end()) {
    ++found->second;
  } else {
    skipped.emplace(std::string(code), 1);
  }
}

}  // namespace lintaro
