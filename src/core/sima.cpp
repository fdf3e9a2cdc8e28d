#include "sima.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "cells.h"
#include "input_encoding.h"
#include "line_reader.h"
#include "parse_number.h"
#include "text_functions.h"

namespace lintaro {
namespace {

bool IsPadding(char c) { return c == ' ' || c == '\t'; }

std::string_view WithoutPadding(std::string_view field) {
  while (!field.empty() && IsPadding(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsPadding(field.back())) field.remove_suffix(1);
  return field;
}

// A SIMA record is one line cut at its commas. It has no quoting, so the
// CSV cells of cells.h, whose quotes may carry a record over a line end, are
// not its rule. The comma, the space and the tab are below 0x40, the lowest
// trail byte, so the byte-wise cut and trim never split a character.
class RecordFields {
 public:
  void Cut(std::string_view line) {
    fields_.clear();
    for (;;) {
      const std::size_t comma = line.find(',');
      fields_.push_back(WithoutPadding(line.substr(0, comma)));
      if (comma == std::string_view::npos) return;
      line.remove_prefix(comma + 1);
    }
  }
  // Empty past the last field.
  std::string_view operator[](std::size_t i) const { return i < fields_.size() ? fields_[i] : std::string_view(); }

 private:
  std::vector<std::string_view> fields_;
};

bool IsRecordCode(std::string_view field) {
  return field.size() == 3 && field[0] >= 'A' && field[0] <= 'Z' && field[1] >= '0' && field[1] <= '9' &&
         field[2] >= '0' && field[2] <= '9';
}

// Every coordinate is read as the conversion reads one, so that the same
// text gives the same double and the same number text.
double ReadCoordinate(std::string_view field, std::string& scratch) {
  return ParseNumber(FilterNumberChars(field, scratch));
}

class Reader {
 public:
  explicit Reader(SimaData& data) : data_(data) {}

  void Take(std::string_view line, std::uint64_t line_number) {
    fields_.Cut(line);
    const std::string_view code = fields_[0];
    if (code == "A01") {
      ReadPoint(line_number);
    } else if (code == "D00") {
      EndParcel();
      in_parcel_ = true;
      parcel_.number = fields_[1];
      parcel_.name = fields_[2];
      parcel_.line = line_number;
    } else if (code == "B01" && in_parcel_) {
      parcel_.points.push_back({std::string(fields_[1]), std::string(fields_[2]), line_number});
    } else if (code == "D99" && in_parcel_) {
      EndParcel();
    } else if (code != "A00" && code != "A99") {
      Skip(code);
    }
  }

  void EndParcel() {
    if (!in_parcel_) return;
    data_.parcels.push_back(std::move(parcel_));
    parcel_ = SimaParcel();
    in_parcel_ = false;
  }

 private:
  void ReadPoint(std::uint64_t line_number) {
    SimaPoint& point = data_.points.emplace_back();
    point.number = fields_[1];
    point.name = fields_[2];
    point.line = line_number;
    const std::string_view x = fields_[3];
    const std::string_view y = fields_[4];
    const std::string_view h = fields_[5];
    point.x_text = x;
    point.y_text = y;
    point.h_text = h;
    if (HoldsNumber(x) && HoldsNumber(y)) {
      point.located = true;
      point.x = ReadCoordinate(x, scratch_);
      point.y = ReadCoordinate(y, scratch_);
    }
    if (HoldsNumber(h)) point.h = ReadCoordinate(h, scratch_);
  }

  void Skip(std::string_view code) {
    if (!IsRecordCode(code)) {
      ++data_.lines_without_code;
      return;
    }
    auto& skipped = data_.skipped_records;
    if (auto found = skipped.find(code); found != skipped.end()) {
      ++found->second;
    } else {
      skipped.emplace(std::string(code), 1);
    }
  }

  SimaData& data_;
  RecordFields fields_;
  SimaParcel parcel_;  // while in_parcel_
  bool in_parcel_ = false;
  std::string scratch_;
};

// The points a reference can find: by number, and by name for a reference
// whose number no point has. The first A01 of a number or a name is the one
// found.
class PointIndex {
 public:
  explicit PointIndex(const std::vector<SimaPoint>& points) {
    by_number_.reserve(points.size());
    by_name_.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (!points[i].number.empty()) by_number_.emplace(points[i].number, i);
      if (!points[i].name.empty()) by_name_.emplace(points[i].name, i);
    }
  }

  std::optional<std::size_t> Find(const SimaPointReference& reference) const {
    if (!reference.number.empty()) {
      if (auto found = by_number_.find(reference.number); found != by_number_.end()) return found->second;
    }
    if (!reference.name.empty()) {
      if (auto found = by_name_.find(reference.name); found != by_name_.end()) return found->second;
    }
    return std::nullopt;
  }

 private:
  std::unordered_map<std::string_view, std::size_t> by_number_;
  std::unordered_map<std::string_view, std::size_t> by_name_;
};

SimaPolylinePoint PlanPoint(const std::vector<SimaPoint>& points, std::size_t index, SimaAxes axes,
                            std::uint64_t line) {
  const SimaPoint& point = points[index];
  SimaPolylinePoint plan;
  plan.point = index;
  plan.line = line;
  const auto [x, y] = Planned(point.x, point.y, axes);
  plan.x = x;
  plan.y = y;
  if (point.h) {
    plan.z = *point.h;
    plan.has_height = true;
  }
  return plan;
}

}  // namespace

SimaData ReadSima(LineReader& lines, Utf8Lines* utf8, std::uint64_t& line) {
  SimaData data;
  Reader reader(data);
  for (line = 1; !lines.AtEnd(); ++line) {
    std::string_view text = lines.ReadLine();
    if (utf8 != nullptr) {
      text = utf8->ToCp932(text);
    } else if (line == 1) {
      text = WithoutByteOrderMark(text);
    }
    ++data.lines_read;
    if (IsBlankLine(text)) {
      ++data.blank_lines;
      continue;
    }
    reader.Take(text, line);
  }
  reader.EndParcel();
  return data;
}

SimaData ReadSima(InputFile& file, std::size_t max_line_bytes, std::uint64_t& line) {
  LineReader lines(file, LineReader::kDefaultBlockSize, max_line_bytes);
  return ReadSima(lines, nullptr, line);
}

SimaData ReadSima(const std::string& path, std::size_t max_line_bytes) {
  InputFile file(path);
  std::uint64_t line = 0;
  return ReadSima(file, max_line_bytes, line);
}

bool LooksLikeSima(std::string_view first_bytes) {
  std::string_view text = WithoutByteOrderMark(first_bytes);
  std::string line;
  while (!text.empty() && text.front() != LineReader::kCtrlZ) {
    const std::size_t end = text.find('\n');
    // The line reader drops every CR.
    line.clear();
    for (const char c : text.substr(0, end)) {
      if (c != '\r') line += c;
    }
    if (!IsBlankLine(line)) {
      const std::string_view code = WithoutPadding(std::string_view(line).substr(0, line.find(',')));
      return code == "G00" || code == "Z00" || code == "A00" || code == "A01";
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return false;
}

SimaDrawing DrawSima(const SimaData& data, SimaAxes axes) {
  SimaDrawing drawing;
  drawing.axes = axes;
  drawing.points_only = data.parcels.empty() && !data.points.empty();
  const PointIndex index(data.points);
  // The parcel's references drawn, each with the point it found.
  struct Drawn {
    std::size_t reference;
    std::size_t point;
  };
  std::vector<Drawn> drawn;
  for (std::size_t p = 0; p < data.parcels.size(); ++p) {
    const SimaParcel& parcel = data.parcels[p];
    drawn.clear();
    bool stopped = false;
    for (std::size_t r = 0; r < parcel.points.size(); ++r) {
      const std::optional<std::size_t> found = index.Find(parcel.points[r]);
      if (!found || !data.points[*found].located) {
        drawing.missing_points.push_back({p, r, found});
        stopped = true;
        break;
      }
      drawn.push_back({r, *found});
    }
    if (drawn.empty()) continue;
    bool closed = !parcel.open && !stopped;
    // A last reference to the first point is the closing side written out.
    if (closed && drawn.size() >= 2 && drawn.back().point == drawn.front().point) drawn.pop_back();
    // One or two points have no area: two are one side, not a side there
    // and back.
    closed = closed && drawn.size() >= 3;
    SimaPolyline& polyline = drawing.polylines.emplace_back();
    polyline.parcel = p;
    polyline.closed = closed;
    polyline.points.reserve(drawn.size() + (closed ? 1 : 0));
    for (const Drawn& d : drawn) {
      polyline.points.push_back(PlanPoint(data.points, d.point, axes, parcel.points[d.reference].line));
    }
    if (closed) polyline.points.push_back(polyline.points.front());
  }
  return drawing;
}

ColumnNumbers JoiningColumns(const SimaData& data, SimaAxes axes) {
  bool located = false;
  bool every_height = true;
  for (const SimaPoint& point : data.points) {
    if (!point.located) continue;
    located = true;
    every_height = every_height && point.h.has_value();
  }
  constexpr std::size_t kX = 3;
  constexpr std::size_t kY = 4;
  constexpr std::size_t kH = 5;
  const auto [x, y] = Planned(kX, kY, axes);
  ColumnNumbers columns{x, y, std::nullopt};
  if (located && every_height) columns.z = kH;
  return columns;
}

SimaReading SimaReadingOf(const SimaData& data, const SimaDrawing& drawing) {
  SimaReading reading;
  reading.axes = drawing.axes;
  reading.points = data.points.size();
  reading.parcels = data.parcels.size();
  reading.parcels_drawn = drawing.polylines.size();
  reading.missing_points = drawing.missing_points.size();
  for (const SimaMissingPoint& missing : drawing.missing_points) {
    if (reading.stopped_parcels.size() == SimaReading::kListedStops) break;
    const SimaParcel& parcel = data.parcels[missing.parcel];
    const SimaPointReference& reference = parcel.points[missing.reference];
    SimaStoppedParcel& stopped = reading.stopped_parcels.emplace_back();
    stopped.parcel_number = parcel.number;
    stopped.parcel_name = parcel.name;
    stopped.point_number = reference.number;
    stopped.point_name = reference.name;
    stopped.line = reference.line;
    if (missing.point) stopped.point_line = data.points[*missing.point].line;
  }
  reading.skipped_records = data.skipped_records;
  reading.lines_without_code = data.lines_without_code;
  if (drawing.points_only) reading.joining_columns = JoiningColumns(data, drawing.axes);
  return reading;
}

}  // namespace lintaro
