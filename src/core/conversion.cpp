#include "conversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "column_points.h"
#include "decimal_offset.h"
#include "input_file.h"
#include "line_reader.h"
#include "number_cell.h"
#include "number_text.h"
#include "parse_number.h"
#include "plan_view.h"
#include "point_source.h"
#include "sima_points.h"
#include "text_functions.h"

namespace lintaro {
namespace {

// The helpers the rules call for every line are forced inline, as the
// rules themselves are: with a rule of its own for each drawing GCC stopped
// inlining them into the loops, which cost 7 to 10 % of the whole conversion
// of the benchmark files (0.131 -> 0.141 s on the 2D point file, 0.139 ->
// 0.154 s on the 3D one, 13 % more instructions; measured on 2026-12-17).

// Whether two coordinates differ by more than SameTolerance. Infinity minus
// infinity of the same sign has no value: an invalid operation. A number
// read is never NaN, so a NaN difference comes from that alone, and it is
// looked for only where the difference is not already known to be large.
[[gnu::always_inline]] inline bool Differ(double a, double b) {
  const Extended difference = static_cast<Extended>(a) - static_cast<Extended>(b);
  if (std::fabs(difference) > SameTolerance) return true;
  if (std::isnan(difference)) [[unlikely]]
    throw FloatInvalidError();
  return false;
}

// A coordinate as it was read: its value, and its text as it is written.
// Every command writes the texts of its coordinates, and along a polyline
// each point is written twice, as the end of one command and the start of
// the next: the text is made once, when the field is read.
struct Coordinate {
  double value = 0;
  std::uint8_t length = 1;
  char text[kMaxNumberTextLength] = {'0'};  // its first `length` bytes
};

// Whether two coordinates differ by more than SameTolerance.
[[gnu::always_inline]] inline bool Differ(const Coordinate& a, const Coordinate& b) { return Differ(a.value, b.value); }

// Tells the report of the coordinates read from a field that holds no
// number (HoldsNumber), which read as 0, or as infinite when they hold an
// exponent (E6051), of those read as infinite, and of those read as 0 from
// number characters that are no number text (2005-01-02), on the line being
// converted. Only coordinates read as 0 or infinity are handed to Check.
class Findings {
 public:
  // Text coordinates are told when `text_findings`: the line rules' fields
  // are the file's own; the cells of a reading by columns are number texts
  // already, and SIMA's records tell of theirs themselves.
  Findings(ConversionReport& report, const std::uint64_t& line, bool text_findings)
      : report_(&report), line_(&line), text_findings_(text_findings) {}

  // `number` is the field's number characters, `value` what they read as.
  void Check(std::string_view number, double value) const {
    if (std::isinf(value)) {
      report_->infinite_coordinates.Add(*line_);
    } else if (!HoldsNumber(number)) {
      report_->digitless_coordinates.Add(*line_);
    } else if (text_findings_ && KindOfCell(number, DecimalMark::kPoint) != CellKind::kNumber) {
      report_->text_coordinates.Add(*line_);
    }
  }

  // The same for a field whose number characters are fewer than its
  // characters: a number among other characters, unless Check told of it.
  void CheckDropped(std::string_view number, double value) const {
    if (text_findings_ && !std::isinf(value) && KindOfCell(number, DecimalMark::kPoint) == CellKind::kNumber) {
      report_->text_coordinates.Add(*line_);
    }
  }

 private:
  ConversionReport* report_;
  const std::uint64_t* line_;
  bool text_findings_;
};

// A number whose digits the field gives is written from them; every other
// number goes to the number text. Writing the field's digits halves the
// time of the whole conversion: 0.50 -> 0.26 s on the 2D point file, 0.42
// -> 0.20 s on the segment file (measured on 2026-12-16, commit c28153d;
// see "Speed tricks" in the README).
[[gnu::always_inline]] inline char* WriteCoordinate(char* out, double value, const NumberEcho& echo, char separator) {
  if (echo.known) return WriteNumberEcho(out, echo, separator);
  return WriteNumberText(out, value, separator);
}

// Reads a field's number characters into `coordinate`: its value and its
// text, and tells `findings` of a value 0 or infinite. Those are looked for
// through the echo: a number written from its digits is finite, and zero
// when it has none. The findings cost 2.5 % of the instructions of the
// whole conversion of the 2D point file (48.8 -> 50.0 M on 1.2 MB, with
// callgrind), where a test of the value and a count per line cost 4 %
// (measured on 2026-12-17).
// `echo` is the number's, valid as long as `number` is.
[[gnu::always_inline]] inline void ReadCoordinate(std::string_view number, char separator, const Findings& findings,
                                                  Coordinate& coordinate, NumberEcho& echo) {
  coordinate.value = ParseNumber(number, echo);
  coordinate.length =
      static_cast<std::uint8_t>(WriteCoordinate(coordinate.text, coordinate.value, echo, separator) - coordinate.text);
  if (!echo.known || (echo.integer_length | echo.fraction_length) == 0) [[unlikely]]
    findings.Check(number, coordinate.value);
}

// The fields of one line, and coordinate i of it: field k + i, reduced to
// its number characters, read as a number and written as text, worked out
// when asked for. A line of number characters and commas alone, its first
// field free when the first column is passed over, is cut at its commas into
// views of the line; any other line goes to SplitFields and
// FilterNumberChars. The views, where strings would be filled and filtered,
// take 27 % off the time of the whole conversion of the 2D point file, 35 %
// off that of the segment file, and a free first field 32 % off that of the
// labelled file (measured on 2026-12-16, commit c28153d; see "Speed tricks"
// in the README).
class LineFields {
 public:
  // Findings go to `report`, at `line`, the line being converted.
  LineFields(std::size_t offset, char decimal_separator, ConversionReport& report, const std::uint64_t& line)
      : fields_(std::make_unique<FieldArray>()),
        offset_(offset),
        separator_(decimal_separator),
        findings_(report, line, true) {}

  // The number of fields of a line of number characters and commas alone;
  // -1 for any other line.
  std::ptrdiff_t SplitNumberLine(std::string_view line, const NumberLineScanner& scanner) {
    const std::ptrdiff_t count = scanner.Split(line, views_.data(), views_.size());
    numbers_only_ = count >= 0;
    return count;
  }
  // The number of fields of any line; -1 when memory ran out.
  std::ptrdiff_t SplitFields(std::string_view line) {
    numbers_only_ = false;
    return lintaro::SplitFields(line, *fields_);
  }

  // Reads coordinate i into `coordinate`, and its digits into `echo`,
  // valid until the next coordinate is read. A field SplitFields cut is
  // read out of line: inline beside the views, it kept this function from
  // being inlined into the 3D rule, 8 % more instructions on the 3D point
  // file (measured on 2026-12-17 with callgrind).
  [[gnu::always_inline]] void Read(std::size_t i, Coordinate& coordinate, NumberEcho& echo) const {
    const std::size_t k = offset_ + i;
    if (numbers_only_) [[likely]] {
      ReadCoordinate(views_[k], separator_, findings_, coordinate, echo);
    } else {
      ReadField((*fields_)[k], coordinate, echo);
    }
  }

  [[gnu::noinline]] void ReadField(const std::string& field, Coordinate& coordinate, NumberEcho& echo) const {
    const std::string_view number = FilterNumberChars(field, scratch_);
    ReadCoordinate(number, separator_, findings_, coordinate, echo);
    if (number.size() != field.size()) findings_.CheckDropped(number, coordinate.value);
  }

  // Whether a field after the first `used` coordinates of a line of
  // `coordinates` holds something other than a number: a description. A
  // line of number characters alone holds none.
  bool HoldsTextBeyond(std::size_t used, std::ptrdiff_t coordinates) const {
    if (numbers_only_) return false;
    const std::size_t end = std::min(offset_ + static_cast<std::size_t>(coordinates), kFieldArraySize);
    for (std::size_t k = offset_ + used; k < end; ++k) {
      const CellKind kind = KindOfCell((*fields_)[k], DecimalMark::kPoint);
      if (kind == CellKind::kText || kind == CellKind::kMoreThanANumber) return true;
    }
    return false;
  }
  [[gnu::always_inline]] void Read(std::size_t i, Coordinate& coordinate) const {
    NumberEcho echo;
    Read(i, coordinate, echo);
  }

  // Reads coordinates 0 to N - 1 into `point`.
  template <std::size_t N>
  [[gnu::always_inline]] void Read(std::array<Coordinate, N>& point, std::size_t first = 0) const {
    for (std::size_t i = 0; i < N; ++i) Read(first + i, point[i]);
  }

  // The value of coordinate i alone, without its text or findings.
  double Value(std::size_t i) const {
    const std::size_t k = offset_ + i;
    return ParseNumber(numbers_only_ ? views_[k] : FilterNumberChars((*fields_)[k], scratch_));
  }

  // Whether the fields of a line SplitFields cut into `count` are NaN from
  // the first coordinate's on, empty fields aside, with at least one NaN.
  bool AllNan(std::ptrdiff_t count) const {
    const std::size_t stored = std::min(static_cast<std::size_t>(count), kFieldArraySize);
    bool any = false;
    for (std::size_t k = offset_; k < stored; ++k) {
      const std::string& field = (*fields_)[k];
      if (field.empty()) continue;
      if (!IsNanField(field)) return false;
      any = true;
    }
    return any;
  }

 private:
  // The rules read at most the first column and six coordinates.
  static constexpr std::size_t kMaxFieldsRead = 7;
  static_assert(kMaxFieldsRead <= NumberLineScanner::kMaxFields);

  std::unique_ptr<FieldArray> fields_;
  std::array<std::string_view, kMaxFieldsRead> views_;
  bool numbers_only_ = false;
  std::size_t offset_;
  char separator_;
  Findings findings_;
  mutable std::string scratch_;
};

// The coordinates of one point of a PointSource, read from its cells as a
// line's fields are read.
class PointFields {
 public:
  // Findings go to `report`, at `line`, the point's line. With `watching`,
  // the box of the x and y read is kept while they are longitudes and
  // latitudes (WatchedInto).
  PointFields(char decimal_separator, ConversionReport& report, const std::uint64_t& line, bool watching = false)
      : separator_(decimal_separator), findings_(report, line, false), watching_(watching) {}

  // The box of the x and y read, when watching and every one read was in
  // the degrees' range.
  void WatchedInto(DegreeExtent& extent) const {
    if (!watching_ || !(low_[0] <= high_[0]) || !(low_[1] <= high_[1])) return;
    extent.Add({low_[0], low_[1]});
    extent.Add({high_[0], high_[1]});
  }

  // Takes the point's cells; returns its number of coordinates.
  std::ptrdiff_t Set(const PointCells& point) {
    cells_ = {point.x, point.y, point.z.value_or(std::string_view())};
    number_texts_ = point.number_texts;
    return point.z ? 3 : 2;
  }

  [[gnu::always_inline]] void Read(std::size_t i, Coordinate& coordinate, NumberEcho& echo) const {
    ReadCoordinate(Number(i), separator_, findings_, coordinate, echo);
    if (watching_ && i < 2) [[unlikely]]
      Watch(i, coordinate.value);
  }
  [[gnu::always_inline]] void Read(std::size_t i, Coordinate& coordinate) const {
    NumberEcho echo;
    Read(i, coordinate, echo);
  }

  template <std::size_t N>
  [[gnu::always_inline]] void Read(std::array<Coordinate, N>& point, std::size_t first = 0) const {
    for (std::size_t i = 0; i < N; ++i) Read(first + i, point[i]);
  }

  double Value(std::size_t i) const { return ParseNumber(Number(i)); }

  // A point has no fields beyond its coordinates.
  bool HoldsTextBeyond(std::size_t, std::ptrdiff_t) const { return false; }

 private:
  // The number characters of cell i. A number text is its own (its every
  // character is a number character): no copy of it, 0.25 -> 0.20 s for the
  // whole conversion of the 45 MB 2D point file by --columns=1,2 (measured
  // on 2026-12-17; suggestion_test compares the two on number cells).
  std::string_view Number(std::size_t i) const {
    return number_texts_ ? cells_[i] : FilterNumberChars(cells_[i], scratch_);
  }

  // The first value beyond the degrees' range ends the watch: a file of
  // metres pays for its first point alone. A box of every point cost 0.8 %
  // of the instructions of the whole conversion by columns of the 3D point
  // file, the watch that ends 0.2 % (230.1 and 228.7 M against 228.3 M
  // without a watch, on 3 MB with callgrind; measured on 2026-12-17).
  void Watch(std::size_t i, double value) const {
    if (!(std::fabs(value) <= (i == 0 ? 180.0 : 90.0))) {
      watching_ = false;
      return;
    }
    low_[i] = std::min(low_[i], value);
    high_[i] = std::max(high_[i], value);
  }

  std::array<std::string_view, 3> cells_;
  bool number_texts_ = false;
  char separator_;
  Findings findings_;
  mutable std::string scratch_;
  mutable bool watching_;
  mutable std::array<double, 2> low_ = {HUGE_VAL, HUGE_VAL};
  mutable std::array<double, 2> high_ = {-HUGE_VAL, -HUGE_VAL};
};

// Writes one command line from its pieces straight into the output area.
class CommandWriter {
 public:
  explicit CommandWriter(OutputArea& output) : output_(output) {}

  // Writes the first N coordinates of each point.
  template <std::size_t N>
  [[gnu::always_inline]] void Write(std::string_view head, const Coordinate* from, const Coordinate* to) {
    static_assert(N <= kMaxCoordinates);
    char* out = Copy(output_.LineSpace(kRoom), head);
    out = WritePoint<N>(out, from);
    *out++ = ',';
    *out++ = ' ';
    out = WritePoint<N>(out, to);
    output_.EndLine(out);
  }

 private:
  static constexpr std::size_t kMaxCoordinates = 3;
  static constexpr std::size_t kMaxPointText = kMaxCoordinates * (kMaxNumberTextLength + 1);
  // The longest command, and the room the last text moved whole takes
  // beyond its length.
  static constexpr std::size_t kRoom = 32 + 2 * kMaxPointText + kMaxNumberTextLength;

  static char* Copy(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
  }

  // Each text is moved whole, all kMaxNumberTextLength bytes of it, and the
  // line goes on after its length: a fixed-size move where a call to memcpy
  // with a varying size cost more than the rest of the command, 0.45 -> 0.26
  // s on the 2D point file (measured on 2026-12-16, commit c28153d; see
  // "Speed tricks" in the README).
  template <std::size_t N>
  [[gnu::always_inline]] static char* WritePoint(char* out, const Coordinate* point) {
    for (std::size_t i = 0; i < N; ++i) {
      if (i != 0) *out++ = ',';
      std::memcpy(out, point[i].text, sizeof point[i].text);
      out += point[i].length;
    }
    return out;
  }

  OutputArea& output_;
};

// Gathers PointSpread from the segments that join two points of a polyline
// among the first PointSpread::kSampled written.
class SpreadSampler {
 public:
  // A segment from (x0, y0) to (x1, y1) joining two points; `starts` when
  // it does not go on from the segment written before it.
  void Add(double x0, double y0, double x1, double y1, bool starts) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    if (squared_lengths_.empty()) {
      squared_lengths_.reserve(PointSpread::kSampled);
      bounds_ = {x0, y0, x0, y0};
    }
    // Its start is a point of its own unless it is the end of the one
    // sampled before.
    points_ += (starts || squared_lengths_.empty() || x0 != last_x_ || y0 != last_y_) ? 2 : 1;
    last_x_ = x1;
    last_y_ = y1;
    for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
      bounds_.min_x = std::min(bounds_.min_x, x);
      bounds_.min_y = std::min(bounds_.min_y, y);
      bounds_.max_x = std::max(bounds_.max_x, x);
      bounds_.max_y = std::max(bounds_.max_y, y);
    }
    squared_lengths_.push_back((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
  }

  PointSpread Result() {
    PointSpread spread;
    spread.points = points_;
    if (squared_lengths_.empty()) return spread;
    const double width = bounds_.max_x - bounds_.min_x;
    const double height = bounds_.max_y - bounds_.min_y;
    const double diagonal = std::hypot(width, height);
    if (!(diagonal > 0) || !std::isfinite(diagonal)) return spread;
    const auto middle = squared_lengths_.begin() + static_cast<std::ptrdiff_t>(squared_lengths_.size() / 2);
    std::nth_element(squared_lengths_.begin(), middle, squared_lengths_.end());
    spread.figure = std::sqrt(*middle) / (diagonal / std::sqrt(static_cast<double>(points_)));
    return spread;
  }

 private:
  std::vector<double> squared_lengths_;
  PlanBounds bounds_{};
  std::uint64_t points_ = 0;
  double last_x_ = 0;
  double last_y_ = 0;
};

// Counts what the mode rules decide and tells the observer of each segment
// written.
class Tally {
 public:
  // `line` is the line being converted. The segments that go on from the
  // one before them are sampled into `spread` when it is given.
  Tally(ConversionReport& report, SegmentObserver* observer, const std::uint64_t& line,
        SpreadSampler* spread = nullptr)
      : report_(report),
        observer_(observer),
        line_(line),
        spread_(spread),
        told_(observer != nullptr || spread != nullptr) {}

  // A line drawn as a whole segment, of `coordinates` fields (after the
  // column offset), from x `first` to x `end_x`: counted, and told when it
  // looks like one point (ConversionReport::numbered_segment_lines,
  // described_segment_lines).
  template <class Fields>
  void SegmentLine(std::ptrdiff_t coordinates, double first, double end_x, const Fields& v) {
    report_.segment_lines.Add(line_);
    const bool numbered = first == last_first_ + 1 && segment_lines_ != 0 && first == std::floor(first) &&
                          first != end_x && first != last_end_x_;
    if (numbered) {
      if (!numbered_run_) report_.numbered_segment_lines.Add(last_line_);
      report_.numbered_segment_lines.Add(line_);
    }
    numbered_run_ = numbered;
    ++segment_lines_;
    last_first_ = first;
    last_end_x_ = end_x;
    last_line_ = line_;
    if ((coordinates == 5 || coordinates >= 7) && v.HoldsTextBeyond(coordinates == 5 ? 4 : 6, coordinates)) {
      report_.described_segment_lines.Add(line_);
    }
  }

  // A segment written; kMark for the segments of a point's mark, which
  // begin no polyline; `whole_segment` for that of a segment line, which
  // joins no two points.
  template <std::size_t N, bool kMark = false>
  [[gnu::always_inline]] void Written(SegmentKind kind, const Coordinate* from, const Coordinate* to,
                                      bool starts_polyline, bool whole_segment = false) {
    switch (kind) {
      case SegmentKind::kLine:
        ++report_.line_commands;
        break;
      case SegmentKind::kLine2D:
        ++report_.line2d_commands;
        break;
      case SegmentKind::kLine3D:
        ++report_.line3d_commands;
        break;
    }
    if constexpr (!kMark) report_.drawing.polylines += starts_polyline;
    if (!told_) return;
    if (spread_ != nullptr) {
      if (!whole_segment && !kMark)
        spread_->Add(from[0].value, from[1].value, to[0].value, to[1].value, starts_polyline);
      if (++sampled_ == PointSpread::kSampled) {
        spread_ = nullptr;
        told_ = observer_ != nullptr;
      }
    }
    if (observer_ == nullptr) return;
    Segment segment{{}, {}, kind, starts_polyline, kMark};
    for (std::size_t i = 0; i < N; ++i) {
      segment.from[i] = from[i].value;
      segment.to[i] = to[i].value;
    }
    observer_->OnSegment(segment);
  }

  void LeftOut() { ++report_.zero_length_segments; }
  void Closed() { ++report_.drawing.closed_polylines; }
  void Marked() { ++report_.drawing.marks; }

 private:
  ConversionReport& report_;
  SegmentObserver* observer_;
  const std::uint64_t& line_;
  SpreadSampler* spread_;  // null after the first PointSpread::kSampled segments
  std::size_t sampled_ = 0;
  bool told_;  // of a segment written: an observer or the spread
  std::uint64_t segment_lines_ = 0;
  double last_first_ = 0;
  double last_end_x_ = 0;
  std::uint64_t last_line_ = 0;
  bool numbered_run_ = false;
};

// The two points of a mode: where the next segment starts, and where it
// ends. Moving on makes the end the start, without copying a coordinate.
template <std::size_t N>
class PointPair {
 public:
  std::array<Coordinate, N>& From() { return points_[from_]; }
  std::array<Coordinate, N>& To() { return points_[from_ ^ 1]; }
  void MoveOn() { from_ ^= 1; }

 private:
  std::array<std::array<Coordinate, N>, 2> points_;
  std::size_t from_ = 0;
};

// The rules of the modes, for each Drawing of ByLines' points: kLines and
// kMarks draw by the rules as they stand (Marks hands each point to them as
// segment lines), kClosed keeps the first point of each polyline and the
// number of its points, to close it where it ends: at a break, at a
// segment line, which begins a polyline of its own, and at the end
// (Finish). Only kLines samples the joined segments' spread.

// "　LINE　x0,y0, x1,y1"
template <Drawing kDrawing>
class VextalMode {
 public:
  static constexpr DrawingMode kMode = DrawingMode::kVextal;

  VextalMode(CommandWriter& writer, Tally& tally) : writer_(writer), tally_(tally) {}

  void EndPolyline() {
    if constexpr (kDrawing == Drawing::kClosed) Close();
    have_point_ = false;
  }
  void Finish() {
    if constexpr (kDrawing == Drawing::kClosed) Close();
  }

  // `coordinates` is the field count less the column offset, at least 2;
  // `v` the line's fields (LineFields) or a point's cells (PointFields).
  // Inlined into the loop of the lines, as both modes' rules are: with a
  // second instantiation GCC stopped inlining the 3D rule, which cost 1 %
  // on the 3D point file (measured on 2026-12-17 with callgrind).
  template <class Fields>
  [[gnu::always_inline]] void Accept(std::ptrdiff_t coordinates, const Fields& v) {
    const bool segment_line = coordinates >= 4;
    // Closing moves the points on: before they are taken.
    if constexpr (kDrawing == Drawing::kClosed) {
      if (segment_line) Close();
    }
    auto& from = points_.From();
    auto& to = points_.To();
    if (segment_line) {
      v.Read(from);
      v.Read(to, 2);
      tally_.SegmentLine(coordinates, from[0].value, to[0].value, v);
      joined_ = false;
      if constexpr (kDrawing == Drawing::kClosed) StartRun(from);
    } else if (!have_point_) {
      v.Read(from);
      have_point_ = true;
      joined_ = false;
      if constexpr (kDrawing == Drawing::kClosed) StartRun(from);
      return;
    } else {
      v.Read(to);
    }
    if (Differ(from[0], to[0]) || Differ(from[1], to[1])) {
      writer_.Write<2>(kCommand, from.data(), to.data());
      tally_.Written<2>(SegmentKind::kLine, from.data(), to.data(), !joined_, segment_line);
      joined_ = true;
      if constexpr (kDrawing == Drawing::kClosed) ++run_points_;
    } else {
      tally_.LeftOut();
    }
    points_.MoveOn();
    have_point_ = true;
  }

  // One segment of a point's mark, written as a whole segment line's is,
  // the current point left as it is.
  void Mark(const std::array<Coordinate, 2>& from, const std::array<Coordinate, 2>& to) {
    if (Differ(from[0], to[0]) || Differ(from[1], to[1])) {
      writer_.Write<2>(kCommand, from.data(), to.data());
      tally_.Written<2, true>(SegmentKind::kLine, from.data(), to.data(), true);
    } else {
      tally_.LeftOut();
    }
  }

 private:
  static constexpr std::string_view kCommand = "\x81\x40LINE\x81\x40";
  using Point = std::array<Coordinate, 2>;

  void StartRun(const Point& first) {
    first_ = first;
    run_points_ = 1;
  }

  // The segment from the current point back to the polyline's first, when
  // it has three points or more and ends elsewhere than it began.
  void Close() {
    const bool closable = have_point_ && run_points_ >= 3;
    run_points_ = 0;
    if (!closable) return;
    auto& from = points_.From();
    if (!Differ(from[0], first_[0]) && !Differ(from[1], first_[1])) return;
    auto& to = points_.To();
    to = first_;
    writer_.Write<2>(kCommand, from.data(), to.data());
    tally_.Written<2>(SegmentKind::kLine, from.data(), to.data(), !joined_);
    tally_.Closed();
    joined_ = true;
    points_.MoveOn();
  }

  CommandWriter& writer_;
  Tally& tally_;
  PointPair<2> points_;
  bool have_point_ = false;
  bool joined_ = false;  // the current point ends the last segment written
  // kClosed: the polyline's first point, and how many points it has
  // reached, each written segment's end one more.
  [[no_unique_address]] std::conditional_t<kDrawing == Drawing::kClosed, Point, std::monostate> first_{};
  std::size_t run_points_ = 0;
};

// "　LINE2D　n, x0,y0, x1,y1" and "　LINE3D　n, x0,y0,z0, x1,y1,z1"
template <Drawing kDrawing>
class Vextal3DMode {
 public:
  static constexpr DrawingMode kMode = DrawingMode::kVextal3D;

  Vextal3DMode(CommandWriter& writer, Tally& tally) : writer_(writer), tally_(tally) {}

  void EndPolyline() {
    if constexpr (kDrawing == Drawing::kClosed) Close();
    have_point_ = false;
  }
  void Finish() {
    if constexpr (kDrawing == Drawing::kClosed) Close();
  }

  // Inlined as VextalMode::Accept is.
  template <class Fields>
  [[gnu::always_inline]] void Accept(std::ptrdiff_t coordinates, const Fields& v) {
    // Closing moves the points on: before they are taken.
    if constexpr (kDrawing == Drawing::kClosed) {
      if (coordinates >= 4) Close();
    }
    auto& from = points_.From();
    auto& to = points_.To();
    if (coordinates >= 6) {
      v.Read(from);
      v.Read(to, 3);
      tally_.SegmentLine(coordinates, from[0].value, to[0].value, v);
      joined_ = false;
      if constexpr (kDrawing == Drawing::kClosed) StartRun(from, true);
      if (Differ(from[0], to[0]) || Differ(from[1], to[1]) || Differ(from[2], to[2])) {
        Write3D(from, to, true);
      } else {
        tally_.LeftOut();
      }
      MoveOn(true);
    } else if (coordinates >= 4) {
      v.Read(0, from[0]);
      v.Read(1, from[1]);
      v.Read(2, to[0]);
      v.Read(3, to[1]);
      tally_.SegmentLine(coordinates, from[0].value, to[0].value, v);
      joined_ = false;
      if constexpr (kDrawing == Drawing::kClosed) {
        // The segment's start is flat, as its end becomes.
        from[2] = Coordinate{};
        StartRun(from, false);
      }
      if (Differ(from[0], to[0]) || Differ(from[1], to[1])) {
        Write2D(from, to, true);
      } else {
        tally_.LeftOut();
      }
      to[2] = Coordinate{};
      MoveOn(false);
    } else if (!have_point_) {
      v.Read(0, from[0]);
      v.Read(1, from[1]);
      from[2] = Coordinate{};
      current_is_3d_ = coordinates == 3;
      if (current_is_3d_) v.Read(2, from[2]);
      have_point_ = true;
      joined_ = false;
      if constexpr (kDrawing == Drawing::kClosed) StartRun(from, current_is_3d_);
    } else {
      v.Read(0, to[0]);
      v.Read(1, to[1]);
      to[2] = Coordinate{};
      const bool new_is_3d = coordinates == 3;
      if (new_is_3d) v.Read(2, to[2]);
      if (Differ(from[0], to[0]) || Differ(from[1], to[1]) || Differ(from[2], to[2])) {
        if (current_is_3d_ || new_is_3d) {
          Write3D(from, to);
        } else {
          Write2D(from, to);
        }
      } else {
        tally_.LeftOut();
      }
      MoveOn(new_is_3d);
    }
  }

  // One segment of a point's mark, written as a whole segment line's is:
  // "LINE3D" with the point's height, "LINE2D" without; the current point
  // left as it is.
  template <std::size_t N>
  void Mark(const std::array<Coordinate, N>& from, const std::array<Coordinate, N>& to) {
    bool differ = Differ(from[0], to[0]) || Differ(from[1], to[1]);
    if constexpr (N == 3) differ = differ || Differ(from[2], to[2]);
    if (!differ) {
      tally_.LeftOut();
      return;
    }
    writer_.Write<N>(N == 3 ? kCommand3D : kCommand2D, from.data(), to.data());
    tally_.Written<N, true>(N == 3 ? SegmentKind::kLine3D : SegmentKind::kLine2D, from.data(), to.data(), true);
  }

 private:
  static constexpr std::string_view kCommand2D = "\x81\x40LINE2D\x81\x40n, ";
  static constexpr std::string_view kCommand3D = "\x81\x40LINE3D\x81\x40n, ";
  using Point = std::array<Coordinate, 3>;

  // `whole`: of a segment line.
  [[gnu::always_inline]] void Write2D(const Point& from, const Point& to, bool whole = false) {
    writer_.Write<2>(kCommand2D, from.data(), to.data());
    tally_.Written<2>(SegmentKind::kLine2D, from.data(), to.data(), !joined_, whole);
    joined_ = true;
    if constexpr (kDrawing == Drawing::kClosed) ++run_points_;
  }
  [[gnu::always_inline]] void Write3D(const Point& from, const Point& to, bool whole = false) {
    writer_.Write<3>(kCommand3D, from.data(), to.data());
    tally_.Written<3>(SegmentKind::kLine3D, from.data(), to.data(), !joined_, whole);
    joined_ = true;
    if constexpr (kDrawing == Drawing::kClosed) ++run_points_;
  }

  [[gnu::always_inline]] void MoveOn(bool is_3d) {
    points_.MoveOn();
    current_is_3d_ = is_3d;
    have_point_ = true;
  }

  void StartRun(const Point& first, bool is_3d) {
    first_ = first;
    first_is_3d_ = is_3d;
    run_points_ = 1;
  }

  // As VextalMode::Close, the segment written by the point rule as if the
  // first point's line came again.
  void Close() {
    const bool closable = have_point_ && run_points_ >= 3;
    run_points_ = 0;
    if (!closable) return;
    auto& from = points_.From();
    if (!Differ(from[0], first_[0]) && !Differ(from[1], first_[1]) && !Differ(from[2], first_[2])) return;
    auto& to = points_.To();
    to = first_;
    if (current_is_3d_ || first_is_3d_) {
      Write3D(from, to);
    } else {
      Write2D(from, to);
    }
    tally_.Closed();
    MoveOn(first_is_3d_);
  }

  CommandWriter& writer_;
  Tally& tally_;
  PointPair<3> points_;
  bool have_point_ = false;
  bool current_is_3d_ = false;
  bool joined_ = false;  // the current point ends the last segment written
  [[no_unique_address]] std::conditional_t<kDrawing == Drawing::kClosed, Point, std::monostate> first_{};
  bool first_is_3d_ = false;
  std::size_t run_points_ = 0;
};

// The commands of a mode, and its rules for each Drawing.
struct VextalCommands {
  static constexpr DrawingMode kMode = DrawingMode::kVextal;
  static constexpr std::array<SegmentKind, 1> kCommandKinds{SegmentKind::kLine};
  static constexpr std::array<std::string_view, 1> kHeader{"#DRAW"};
  template <Drawing kDrawing>
  using Rule = VextalMode<kDrawing>;
};

struct Vextal3DCommands {
  static constexpr DrawingMode kMode = DrawingMode::kVextal3D;
  static constexpr std::array<SegmentKind, 2> kCommandKinds{SegmentKind::kLine2D, SegmentKind::kLine3D};
  static constexpr std::array<std::string_view, 3> kHeader{"#VAR", "\x81\x40n", "#DRAW"};
  template <Drawing kDrawing>
  using Rule = Vextal3DMode<kDrawing>;
};

// A coordinate moved by a mark's half width, one way.
class Move {
 public:
  Move(double by, char decimal_separator) : by_(by), digits_(by), separator_(decimal_separator) {}

  // `coordinate`, of the digits `echo`, moved: the double nearest the sum,
  // in the number text. A finite coordinate moved beyond the doubles is out
  // of range. The text comes from the digits where they tell it
  // (DecimalOffset): the marks of the 2D point file take 0.41 s with it,
  // 0.52 s with WriteNumberText alone, and write the same bytes (measured
  // on 2026-12-17; bench/marks.sh).
  void Apply(const Coordinate& coordinate, const NumberEcho& echo, Coordinate& moved) const {
    moved.value = coordinate.value + by_;
    if (std::isinf(moved.value) && std::isfinite(coordinate.value)) throw FloatOverflowError();
    char* end = digits_.WriteSum(moved.text, echo, separator_, moved.value);
    if (end == nullptr) end = WriteNumberText(moved.text, moved.value, separator_);
    moved.length = static_cast<std::uint8_t>(end - moved.text);
  }

 private:
  double by_;
  DecimalOffset digits_;
  char separator_;
};

// Draws every point as a mark of its own: the segments from (x - h, y) to
// (x + h, y) and from (x, y - h) to (x, y + h), at the point's height when
// it has one, each written by the mode's Mark as a whole segment line is,
// with its command, tolerance and number text. A line that holds a whole
// segment is drawn as that segment, by the rules of kLines.
template <class Mode>
class Marks {
 public:
  Marks(CommandWriter& writer, Tally& tally, double size, char decimal_separator)
      : rule_(writer, tally), tally_(tally), down_(-size / 2, decimal_separator), up_(size / 2, decimal_separator) {}

  void EndPolyline() {}
  void Finish() {}

  template <class Fields>
  void Accept(std::ptrdiff_t coordinates, const Fields& v) {
    if (coordinates >= 4) {
      rule_.Accept(coordinates, v);
      return;
    }
    // A z value is never read in the mode kVextal.
    if constexpr (Mode::kMode == DrawingMode::kVextal3D) {
      if (coordinates == 3) {
        MarkPoint<3>(v);
        return;
      }
    }
    MarkPoint<2>(v);
  }

 private:
  using Rule = typename Mode::template Rule<Drawing::kLines>;

  // The mark of a point of N coordinates, each moved while its digits are
  // at hand.
  template <std::size_t N, class Fields>
  void MarkPoint(const Fields& v) {
    std::array<Coordinate, N> left;
    std::array<Coordinate, N> right;
    std::array<Coordinate, N> below;
    std::array<Coordinate, N> above;
    NumberEcho echo;
    v.Read(0, below[0], echo);
    down_.Apply(below[0], echo, left[0]);
    up_.Apply(below[0], echo, right[0]);
    above[0] = below[0];
    v.Read(1, left[1], echo);
    down_.Apply(left[1], echo, below[1]);
    up_.Apply(left[1], echo, above[1]);
    right[1] = left[1];
    if constexpr (N == 3) {
      v.Read(2, left[2]);
      right[2] = below[2] = above[2] = left[2];
    }
    // Counted first, so that a stop between its two segments counts it.
    tally_.Marked();
    rule_.Mark(left, right);
    rule_.Mark(below, above);
  }

  Rule rule_;
  Tally& tally_;
  Move down_;
  Move up_;
};

// The first pass over the points when the marks' size comes from their box:
// the same rules read the same coordinates, in the same order, and only the
// plan box of the finite points is kept.
template <DrawingMode kMode>
class PlanBox {
 public:
  // The box grows in `bounds`, so that it holds the points read before a
  // stop.
  explicit PlanBox(std::optional<PlanBounds>& bounds) : bounds_(bounds) {}

  void EndPolyline() {}
  void Finish() {}

  template <class Fields>
  void Accept(std::ptrdiff_t coordinates, const Fields& v) {
    if (kMode == DrawingMode::kVextal3D && coordinates >= 6) {
      const double x0 = v.Value(0);
      const double y0 = v.Value(1);
      v.Value(2);
      const double x1 = v.Value(3);
      const double y1 = v.Value(4);
      v.Value(5);
      Add(x0, y0);
      Add(x1, y1);
    } else if (coordinates >= 4) {
      const double x0 = v.Value(0);
      const double y0 = v.Value(1);
      const double x1 = v.Value(2);
      const double y1 = v.Value(3);
      Add(x0, y0);
      Add(x1, y1);
    } else {
      const double x = v.Value(0);
      const double y = v.Value(1);
      if (kMode == DrawingMode::kVextal3D && coordinates == 3) v.Value(2);
      Add(x, y);
    }
  }

  // The larger side of `bounds`; 0 without a finite point.
  static double LargerSide(const std::optional<PlanBounds>& bounds) {
    if (!bounds) return 0;
    return std::max(bounds->max_x - bounds->min_x, bounds->max_y - bounds->min_y);
  }

 private:
  void Add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!bounds_) {
      bounds_ = PlanBounds{x, y, x, y};
      return;
    }
    bounds_->min_x = std::min(bounds_->min_x, x);
    bounds_->min_y = std::min(bounds_->min_y, y);
    bounds_->max_x = std::max(bounds_->max_x, x);
    bounds_->max_y = std::max(bounds_->max_y, y);
  }

  std::optional<PlanBounds>& bounds_;
};

// Where the x, y pairs of a line of `coordinates` stand, by the rules of
// kMode: a point's at 0, a segment line's ends at 0 and 2, a 3D segment
// line's at 0 and 3.
struct PointPairs {
  std::size_t count;
  std::array<std::size_t, 2> first;
};

template <DrawingMode kMode>
constexpr PointPairs PairsOf(std::ptrdiff_t coordinates) {
  if (kMode == DrawingMode::kVextal3D && coordinates >= 6) return {2, {0, 3}};
  if (coordinates >= 4) return {2, {0, 2}};
  return {1, {0, 0}};
}

// The fields of a line whose x, y pairs are projected: a projected
// coordinate is the drawing's metres, written by the number text, and its
// digits are no echo (a mark's ends moved from it are written by the number
// text as well); every other coordinate, a height, is the line's own.
template <class Fields>
class ProjectedFields {
 public:
  explicit ProjectedFields(const Fields& fields) : fields_(fields) {}

  // Coordinate i, projected: to be filled.
  Coordinate& Projected(std::size_t i) {
    projected_[i] = true;
    return coordinates_[i];
  }

  [[gnu::always_inline]] void Read(std::size_t i, Coordinate& coordinate, NumberEcho& echo) const {
    if (i < kCoordinates && projected_[i]) {
      coordinate = coordinates_[i];
      echo = NumberEcho{};
      echo.known = false;
      return;
    }
    fields_.Read(i, coordinate, echo);
  }
  [[gnu::always_inline]] void Read(std::size_t i, Coordinate& coordinate) const {
    NumberEcho echo;
    Read(i, coordinate, echo);
  }
  template <std::size_t N>
  [[gnu::always_inline]] void Read(std::array<Coordinate, N>& point, std::size_t first = 0) const {
    for (std::size_t i = 0; i < N; ++i) Read(first + i, point[i]);
  }

  double Value(std::size_t i) const {
    return i < kCoordinates && projected_[i] ? coordinates_[i].value : fields_.Value(i);
  }
  bool HoldsTextBeyond(std::size_t used, std::ptrdiff_t coordinates) const {
    return fields_.HoldsTextBeyond(used, coordinates);
  }

 private:
  static constexpr std::size_t kCoordinates = 6;  // the most the rules read

  const Fields& fields_;
  std::array<Coordinate, kCoordinates> coordinates_;
  std::array<bool, kCoordinates> projected_{};
};

// The projection of one pass over the file, counted in its report at the
// line being converted.
class ProjectionWork {
 public:
  ProjectionWork(const Projection& settled, ProjectionReport& report, const std::uint64_t& line, char decimal_separator)
      : projector_(settled), settled_(settled), report_(report), line_(line), separator_(decimal_separator) {}

  void NotDegrees() { report_.not_degrees.Add(line_); }

  // The drawing's x and y of `point`, which is in the degrees' range.
  void Project(const GeoPoint& point, Coordinate& x, Coordinate& y) {
    const PlanePoint plane = projector_.Project(point);
    Write(plane.x, x);
    Write(plane.y, y);
    report_.extent.Add(point);
    if (!WithinUse(settled_, point)) report_.beyond_use.Add(line_);
  }

 private:
  void Write(double value, Coordinate& coordinate) const {
    coordinate.value = value;
    coordinate.length =
        static_cast<std::uint8_t>(WriteNumberText(coordinate.text, value, separator_) - coordinate.text);
  }

  Projector projector_;
  Projection settled_;
  ProjectionReport& report_;
  const std::uint64_t& line_;
  char separator_;
};

// The drawer `make` makes, handed each line with its x, y pairs projected
// (ProjectedFields). A line with a pair that is no longitude and latitude is
// ignored, as a line with too few fields is, and counted.
template <DrawingMode kMode, class Make>
class Projecting {
 public:
  Projecting(Make& make, CommandWriter& writer, Tally& tally, ProjectionWork& work)
      : drawer_(make(writer, tally)), work_(work) {}

  void EndPolyline() { drawer_.EndPolyline(); }
  void Finish() { drawer_.Finish(); }

  // The pairs are read for the projection first, the rest of the line when
  // the drawer asks for it: each field once.
  template <class Fields>
  void Accept(std::ptrdiff_t coordinates, const Fields& v) {
    ProjectedFields<Fields> projected(v);
    const PointPairs pairs = PairsOf<kMode>(coordinates);
    std::array<GeoPoint, 2> points{};
    for (std::size_t k = 0; k < pairs.count; ++k) {
      Coordinate& x = projected.Projected(pairs.first[k]);
      Coordinate& y = projected.Projected(pairs.first[k] + 1);
      v.Read(pairs.first[k], x);
      v.Read(pairs.first[k] + 1, y);
      points[k] = {x.value, y.value};
    }
    for (std::size_t k = 0; k < pairs.count; ++k) {
      if (!InDegreeRange(points[k])) {
        work_.NotDegrees();
        return;
      }
    }
    for (std::size_t k = 0; k < pairs.count; ++k) {
      work_.Project(points[k], projected.Projected(pairs.first[k]), projected.Projected(pairs.first[k] + 1));
    }
    drawer_.Accept(coordinates, projected);
  }

 private:
  std::invoke_result_t<Make&, CommandWriter&, Tally&> drawer_;
  ProjectionWork& work_;
};

// The first pass over the points when utm:auto takes the zone of their
// centre: the box of the longitudes and latitudes of the lines the drawing
// projects.
template <DrawingMode kMode>
class CentrePass {
 public:
  explicit CentrePass(DegreeExtent& extent) : extent_(extent) {}

  void EndPolyline() {}
  void Finish() {}

  template <class Fields>
  void Accept(std::ptrdiff_t coordinates, const Fields& v) {
    const PointPairs pairs = PairsOf<kMode>(coordinates);
    std::array<GeoPoint, 2> points{};
    for (std::size_t k = 0; k < pairs.count; ++k) {
      points[k] = {v.Value(pairs.first[k]), v.Value(pairs.first[k] + 1)};
      if (!InDegreeRange(points[k])) return;
    }
    for (std::size_t k = 0; k < pairs.count; ++k) extent_.Add(points[k]);
  }

 private:
  DegreeExtent& extent_;
};

// Where the drawers of a reading write, and what they tell.
struct DrawTo {
  OutputArea& output;
  SegmentObserver* observer;
  SpreadSampler* spread;  // kLines: the sampler of the joined segments
  char decimal_separator;
};

// Calls `run` with what makes the drawer of `drawing` in the mode of
// `Mode`, from the command writer and the tally: the loops of the readers
// make it themselves, so that it is theirs alone and its state stays in
// registers (through a reference it cost 0.5 % of the instructions on the
// 2D point file, 204.7 -> 205.7 M on 5 MB with callgrind, on 2026-12-17).
template <class Mode, class Run>
void WithDrawer(Drawing drawing, double mark_size, char decimal_separator, Run&& run) {
  switch (drawing) {
    case Drawing::kLines:
      run([](CommandWriter& writer, Tally& tally) {
        return typename Mode::template Rule<Drawing::kLines>(writer, tally);
      });
      return;
    case Drawing::kClosed:
      run([](CommandWriter& writer, Tally& tally) {
        return typename Mode::template Rule<Drawing::kClosed>(writer, tally);
      });
      return;
    case Drawing::kMarks:
      break;
  }
  run([mark_size, decimal_separator](CommandWriter& writer, Tally& tally) {
    return Marks<Mode>(writer, tally, mark_size, decimal_separator);
  });
}

// Clears the output and writes the mode's header lines; false when they do
// not fit.
template <class Mode>
bool StartOutput(OutputArea& output) {
  output.Clear();
  try {
    for (std::string_view header : Mode::kHeader) output.AppendLine(header);
  } catch (const OutputAreaFullError&) {
    return false;
  }
  return true;
}

// The one place a drawing mode picks its rules: `run` called with the mode's
// commands (VextalCommands, Vextal3DCommands).
template <class Run>
decltype(auto) InMode(DrawingMode mode, Run&& run) {
  switch (mode) {
    case DrawingMode::kVextal:
      return run.template operator()<VextalCommands>();
    case DrawingMode::kVextal3D:
      break;
  }
  return run.template operator()<Vextal3DCommands>();
}

template <class Mode>
ConversionResult StoppedBeforeFirstLine() {
  ConversionResult result;
  result.reason = StopReason::kOutputFull;
  result.report.mode = Mode::kMode;
  return result;
}

// A file that cannot be opened leaves the header lines in the output area.
template <class Mode>
ConversionResult RunUnopened(const FileError& open_error, OutputArea& output) {
  if (!StartOutput<Mode>(output)) return StoppedBeforeFirstLine<Mode>();
  throw InOutError(InOutError::kFileNotOpen, open_error.system_error());
}

// A file that is no regular one cannot be read a second time.
class NotRereadableError : public std::runtime_error {
 public:
  NotRereadableError() : std::runtime_error("the file cannot be read twice") {}
};

// The frame's stops: runs `body`, turning each exception that stops a
// conversion into `result`'s reason, at the line `line_now` gives then.
// Every other exception leaves the conversion.
template <class Body, class LineNow>
void RunUntilStopped(ConversionResult& result, Body&& body, LineNow&& line_now) {
  auto stop = [&](StopReason reason) {
    result.reason = reason;
    result.line = line_now();
  };
  try {
    body();
  } catch (const FileError& error) {
    stop(StopReason::kReadError);
    result.system_error = error.system_error();
  } catch (const FileChangedError&) {
    stop(StopReason::kFileChanged);
  } catch (const LineTooLongError&) {
    stop(StopReason::kLineTooLong);
  } catch (const FloatOverflowError&) {
    stop(StopReason::kNumberOutOfRange);
  } catch (const FloatInvalidError&) {
    stop(StopReason::kInvalidOperation);
  } catch (const OutputAreaFullError&) {
    stop(StopReason::kOutputFull);
  } catch (const std::bad_alloc&) {
    stop(StopReason::kOutOfMemory);
  } catch (const NotRereadableError&) {
    result.reason = StopReason::kNotRereadable;
    result.line = 0;
  }
}

// The lines of the default reading, after the header lines, each turned
// from UTF-8 into code page 932 first when `utf8` is given, drawn by
// `drawer`. A line the scanner looked at and `utf8` changed is cut by
// SplitNumberLine again, since the scanner knows it by its place in the
// block. One loop for both encodings, with a test on each line: two copies
// of it cost 10 % on the 3D point file, since the mode's rule was then no
// longer inlined into either (measured on 2026-12-17 with callgrind).
//
// The lines of a multi-segment file ('>' and '#' first) and of NaN are
// looked for on the lines SplitNumberLine does not take: they end
// polylines, or are skipped, with `breaks`, and are counted in the report
// either way ('#' lines without the breaks only where they gave
// coordinates). A number line holds neither, unless its first field is
// free: with the multi-segment breaks it is not, and without them such a
// line ('#,1,2' with the first column passed over) is read as it stands,
// unnoted, so that the labelled lines' path costs nothing more.
template <class Make>
void ConvertLinesOf(LineReader& reader, Utf8Lines* utf8, const LineSkips& skips, const Breaks& breaks,
                    const DrawTo& draw_to, ConversionReport& report, std::uint64_t& current_line, Make&& make) {
  if (skips.first_line) {
    const bool heading = !reader.AtEnd();
    const std::string_view first = reader.ReadLine();
    // Read through, so that only the first line loses a byte-order mark.
    if (utf8 != nullptr) utf8->ToCp932(first);
    report.heading_skipped = heading;
    report.lines_read += heading;
    ++current_line;
  }
  const std::size_t offset = skips.first_column ? 1 : 0;
  const auto minimum_count = static_cast<std::ptrdiff_t>(offset + 2);
  CommandWriter writer(draw_to.output);
  Tally tally(report, draw_to.observer, current_line, draw_to.spread);
  auto drawer = make(writer, tally);
  LineFields fields(offset, draw_to.decimal_separator, report, current_line);
  // A free first field could begin with '>' or '#': with the multi-segment
  // breaks, every line that is not of numbers alone goes the other way.
  NumberLineScanner scanner(offset != 0 && !breaks.multisegment);
  for (; !reader.AtEnd(); ++current_line) {
    std::string_view line = reader.ReadLine(scanner);
    if (utf8 != nullptr) line = utf8->ToCp932(line);
    ++report.lines_read;
    std::ptrdiff_t count = fields.SplitNumberLine(line, scanner);
    // The line's first character that is not blank, where it may be '>' or
    // '#': a number line begins with neither, since its first field is
    // free only without the multi-segment breaks.
    char lead = 0;
    if (count < 0) {
      const std::string_view first = FirstNonBlank(line);
      if (first.empty()) {
        ++report.blank_lines;
        drawer.EndPolyline();
        continue;
      }
      lead = first.front();
    }
    bool comment = false;
    if (lead == '>' || lead == '#') [[unlikely]] {
      if (breaks.multisegment) {
        if (lead == '>') {
          report.multisegment_lines.Add(current_line);
          drawer.EndPolyline();
        } else {
          report.comment_lines.Add(current_line);
        }
        continue;
      }
      if (lead == '>') {
        report.multisegment_lines.Add(current_line);
      } else {
        comment = true;
      }
    }
    if (count < 0) {
      count = fields.SplitFields(line);
      // A line the splitter had no memory for is not a line without
      // fields: passing over it would join the points around it with a
      // segment the file does not hold.
      if (count < 0) throw std::bad_alloc();
      if (fields.AllNan(count)) [[unlikely]] {
        report.nan_lines.Add(current_line);
        if (breaks.nan) {
          drawer.EndPolyline();
          continue;
        }
      }
    }
    if (count < minimum_count) {
      report.ignored_lines.Add(current_line);
      continue;
    }
    if (comment) [[unlikely]]
      report.comment_lines.Add(current_line);
    drawer.Accept(count - static_cast<std::ptrdiff_t>(offset), fields);
  }
  drawer.Finish();
}

// Draws the points of `source` by `drawer`, keeping `current_line` at the
// source's line. A point whose line id differs from the point's before it
// in its polyline begins a new polyline. The box of the points' x and y
// goes into `watched`, when it is given, while they are longitudes and
// latitudes (PointFields), also when the drawing stops.
template <class Make>
void DrawPointsOf(PointSource& source, const DrawTo& draw_to, ConversionReport& report, std::uint64_t& current_line,
                  Make&& make, DegreeExtent* watched = nullptr) {
  CommandWriter writer(draw_to.output);
  Tally tally(report, draw_to.observer, current_line, draw_to.spread);
  auto drawer = make(writer, tally);
  PointFields fields(draw_to.decimal_separator, report, current_line, watched != nullptr);
  struct Watch {
    const PointFields& fields;
    DegreeExtent* extent;
    ~Watch() {
      if (extent != nullptr) fields.WatchedInto(*extent);
    }
  } watch{fields, watched};
  PointCells point;
  std::string line_id;
  bool have_line_id = false;
  for (;;) {
    const PointSource::Step step = source.Next(report, point);
    current_line = source.Line();
    if (step == PointSource::Step::kEnd) break;
    if (step == PointSource::Step::kBreak) {
      drawer.EndPolyline();
      have_line_id = false;
      continue;
    }
    if (point.line_id) [[unlikely]] {
      if (have_line_id && *point.line_id != line_id) {
        drawer.EndPolyline();
        ++report.drawing.line_id_breaks;
      }
      line_id.assign(*point.line_id);
      have_line_id = true;
    }
    drawer.Accept(fields.Set(point), fields);
  }
  drawer.Finish();
}

// The file read as `options.reading` settles against its first bytes, after
// the header lines. Marks whose size comes from the box of the points take
// a first pass over the file, by the same reader, and the file is read
// again from its start; so does utm:auto, for the centre of the points
// (before the marks' pass, whose box is then in the zone's metres): a file
// that cannot be read twice (a pipe, a device) stops the conversion before
// its first line.
// `open_lines(reader, again)` puts the reader of the file's lines in place,
// `again` for the second pass, and answers whether it could; a file that is
// not `rereadable` is not given a first pass.
template <class Mode, class OpenLines>
ConversionResult ConvertBody(OpenLines&& open_lines, bool rereadable, const ConversionOptions& options,
                             OutputArea& output) {
  ConversionResult result;
  ConversionReport& report = result.report;
  report.mode = Mode::kMode;
  std::uint64_t current_line = 1;
  // They outlive the reading, so that a stop is told at the line the
  // columns had come to.
  std::optional<LineReader> reader;
  std::optional<Utf8Lines> utf8;
  std::optional<ColumnPoints> columns;
  SpreadSampler spread;
  const char separator = options.decimal_separator;
  RunUntilStopped(
      result,
      [&] {
        open_lines(reader, false);
        // Room for a whole first block whatever the file's size: the same
        // one allocation for every file.
        result.first_bytes.reserve(LineReader::kFirstBlockSize);
        result.first_bytes = reader->FirstBytes();
        const Settlement settlement = Settle(options.reading, options.input_encoding, result.first_bytes);
        report.reading = settlement.settled;
        report.drawing.drawing = settlement.drawing;
        report.drawing.breaks = settlement.breaks;
        const bool utf8_input = report.reading.input.encoding == InputEncoding::kUtf8;
        if (utf8_input) utf8.emplace();
        if (settlement.reader == Reader::kSima) {
          const SimaAxes axes = std::holds_alternative<AsSima>(options.reading.layout)
                                    ? std::get<AsSima>(options.reading.layout).axes
                                    : std::get<Detected>(options.reading.layout).axes;
          report.reader.emplace<SimaReading>().axes = axes;
          SimaPoints points(*reader, utf8 ? &*utf8 : nullptr, axes, current_line);
          DrawPointsOf(points, {output, options.observer, nullptr, separator}, report, current_line,
                       [](CommandWriter& writer, Tally& tally) {
                         return typename Mode::template Rule<Drawing::kLines>(writer, tally);
                       });
          return;
        }
        const auto* by_columns = std::get_if<ByColumns>(&options.reading.layout);
        report.drawing.line_id = by_columns != nullptr && by_columns->line_id.has_value();
        report.projection.asked = settlement.projection;
        // The projection drawn in, once settled: utm:auto after a first
        // pass over the points.
        std::optional<Projection> settled;
        // The points of the file, by its reader, drawn by the drawer `make`
        // makes, counted in `into`.
        auto read_as_read = [&](const DrawTo& draw_to, ConversionReport& into, std::uint64_t& line, auto&& make) {
          Utf8Lines* const decoder = utf8 ? &*utf8 : nullptr;
          if (settlement.reader == Reader::kLines) {
            into.reader = LinesReport{settlement.skips};
            ConvertLinesOf(*reader, decoder, settlement.skips, settlement.breaks, draw_to, into, line, make);
          } else {
            into.reader = ColumnsReport{};
            columns.emplace(*reader, *by_columns, settlement.skips.first_line, decoder, options.max_line_bytes,
                            settlement.breaks.nan);
            DrawPointsOf(*columns, draw_to, into, line, make,
                         settlement.projection.kind == Projection::Kind::kNone ? &into.projection.extent : nullptr);
          }
        };
        // The same, the points projected once the projection is settled.
        auto read = [&](const DrawTo& draw_to, ConversionReport& into, std::uint64_t& line, auto&& make) {
          if (!settled || settled->kind == Projection::Kind::kNone) {
            read_as_read(draw_to, into, line, make);
            return;
          }
          ProjectionWork work(*settled, into.projection, line, separator);
          read_as_read(draw_to, into, line, [&](CommandWriter& writer, Tally& tally) {
            return Projecting<Mode::kMode, std::remove_reference_t<decltype(make)>>(make, writer, tally, work);
          });
        };
        // A first pass over the file; what stops it stops the drawing where
        // it is drawn, and what it found is that of the points before.
        auto first_pass = [&](auto&& make) {
          if (!rereadable) throw NotRereadableError();
          ConversionResult pass;
          std::uint64_t pass_line = 1;
          RunUntilStopped(
              pass,
              [&] {
                read({output, nullptr, nullptr, separator}, pass.report, pass_line, make);
              },
              [] { return 0; });
          columns.reset();
          if (!open_lines(reader, true)) throw NotRereadableError();
          if (utf8_input) utf8.emplace();
        };
        if (settlement.projection.kind == Projection::Kind::kUtmAuto) {
          DegreeExtent extent;
          first_pass([&extent](CommandWriter&, Tally&) { return CentrePass<Mode::kMode>(extent); });
          settled = SettleProjection(settlement.projection, extent.Centre());
        } else {
          settled = settlement.projection;
        }
        report.projection.settled = *settled;
        double mark_size = options.reading.mark_size.value_or(1);
        if (settlement.drawing == Drawing::kMarks && !options.reading.mark_size) {
          report.drawing.mark_size_automatic = true;
          std::optional<PlanBounds> bounds;
          first_pass([&bounds](CommandWriter&, Tally&) { return PlanBox<Mode::kMode>(bounds); });
          mark_size = AutomaticMarkSize(PlanBox<Mode::kMode>::LargerSide(bounds));
        }
        if (settlement.drawing == Drawing::kMarks) report.drawing.mark_size = mark_size;
        const DrawTo draw_to{output, options.observer, settlement.drawing == Drawing::kLines ? &spread : nullptr,
                             separator};
        WithDrawer<Mode>(settlement.drawing, mark_size, separator,
                         [&](auto&& make) { read(draw_to, report, current_line, make); });
      },
      [&] { return columns ? columns->Line() : current_line; });
  report.spread = spread.Result();
  return result;
}

// The points of `source`, after the header lines.
template <class Mode>
ConversionResult DrawPoints(PointSource& source, const ConversionOptions& options, OutputArea& output) {
  ConversionResult result;
  ConversionReport& report = result.report;
  report.mode = Mode::kMode;
  std::uint64_t current_line = 1;
  RunUntilStopped(
      result,
      [&] {
        DrawPointsOf(source, {output, options.observer, nullptr, options.decimal_separator}, report, current_line,
                     [](CommandWriter& writer, Tally& tally) {
                       return typename Mode::template Rule<Drawing::kLines>(writer, tally);
                     });
      },
      [&] { return source.Line(); });
  return result;
}

template <class Mode>
ConversionResult RunConversion(InputFile& file, const ConversionOptions& options, OutputArea& output) {
  if (!StartOutput<Mode>(output)) return StoppedBeforeFirstLine<Mode>();
  return ConvertBody<Mode>(
      [&](std::optional<LineReader>& reader, bool again) {
        if (again && !file.Rewind()) return false;
        reader.emplace(file, LineReader::kDefaultBlockSize, options.max_line_bytes);
        return true;
      },
      file.StatusAtOpen().regular, options, output);
}

template <class Mode>
ConversionResult RunConversionOfBytes(std::string_view bytes, const ConversionOptions& options, OutputArea& output) {
  if (!StartOutput<Mode>(output)) return StoppedBeforeFirstLine<Mode>();
  return ConvertBody<Mode>(
      [&](std::optional<LineReader>& reader, bool) {
        reader.emplace(bytes, options.max_line_bytes);
        return true;
      },
      true, options, output);
}

template <class Mode>
ConversionResult RunConversion(const std::string& path, const ConversionOptions& options, OutputArea& output) {
  std::optional<InputFile> file;
  try {
    file.emplace(path);
  } catch (const FileError& error) {
    return RunUnopened<Mode>(error, output);
  }
  return RunConversion<Mode>(*file, options, output);
}

}  // namespace

std::span<const SegmentKind> CommandKinds(DrawingMode mode) {
  return InMode(mode, []<class Mode>() { return std::span<const SegmentKind>(Mode::kCommandKinds); });
}

std::string_view CommandName(SegmentKind kind) {
  switch (kind) {
    case SegmentKind::kLine:
      return "LINE";
    case SegmentKind::kLine2D:
      return "LINE2D";
    case SegmentKind::kLine3D:
      break;
  }
  return "LINE3D";
}

InOutError::InOutError(int code, int system_error)
    : std::runtime_error("I/O error (" + std::to_string(code) + ")"), code_(code), system_error_(system_error) {}

ConversionResult ConvertPoints(PointSource& source, const ConversionOptions& options, OutputArea& output) {
  return InMode(options.mode, [&]<class Mode>() {
    if (!StartOutput<Mode>(output)) return StoppedBeforeFirstLine<Mode>();
    return DrawPoints<Mode>(source, options, output);
  });
}

ConversionResult Convert(const std::string& path, const ConversionOptions& options, OutputArea& output) {
  return InMode(options.mode, [&]<class Mode>() { return RunConversion<Mode>(path, options, output); });
}

ConversionResult Convert(InputFile& input, const ConversionOptions& options, OutputArea& output) {
  return InMode(options.mode, [&]<class Mode>() { return RunConversion<Mode>(input, options, output); });
}

ConversionResult ConvertBytes(std::string_view bytes, const ConversionOptions& options, OutputArea& output) {
  return InMode(options.mode, [&]<class Mode>() { return RunConversionOfBytes<Mode>(bytes, options, output); });
}

ConversionResult Convert(const FileError& open_error, const ConversionOptions& options, OutputArea& output) {
  return InMode(options.mode, [&]<class Mode>() { return RunUnopened<Mode>(open_error, output); });
}

ConversionResult ConvertLines(const std::string& path, const ConversionOptions& options, OutputArea& output) {
  ConversionOptions vextal = options;
  vextal.mode = DrawingMode::kVextal;
  return Convert(path, vextal, output);
}

ConversionResult ConvertLines3D(const std::string& path, const ConversionOptions& options, OutputArea& output) {
  ConversionOptions vextal_3d = options;
  vextal_3d.mode = DrawingMode::kVextal3D;
  return Convert(path, vextal_3d, output);
}

}  // namespace lintaro
