#include "conversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "column_points.h"
#include "input_file.h"
#include "line_reader.h"
#include "number_cell.h"
#include "number_text.h"
#include "parse_number.h"
#include "point_source.h"
#include "sima_points.h"
#include "text_functions.h"

namespace lintaro {
namespace {

// Whether two coordinates differ by more than SameTolerance. Infinity minus
// infinity of the same sign has no value: an invalid operation. A number
// read is never NaN, so a NaN difference comes from that alone, and it is
// looked for only where the difference is not already known to be large.
inline bool Differ(double a, double b) {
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
bool Differ(const Coordinate& a, const Coordinate& b) { return Differ(a.value, b.value); }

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
inline char* WriteCoordinate(char* out, double value, const NumberEcho& echo, char separator) {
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
[[gnu::always_inline]] inline void ReadCoordinate(std::string_view number, char separator, const Findings& findings,
                                                  Coordinate& coordinate) {
  NumberEcho echo;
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

  // Reads coordinate i into `coordinate`. A field SplitFields cut is read
  // out of line: inline beside the views, it kept this function from being
  // inlined into the 3D rule, 8 % more instructions on the 3D point file
  // (measured on 2026-12-17 with callgrind).
  [[gnu::always_inline]] void Read(std::size_t i, Coordinate& coordinate) const {
    const std::size_t k = offset_ + i;
    if (numbers_only_) [[likely]] {
      ReadCoordinate(views_[k], separator_, findings_, coordinate);
    } else {
      ReadField((*fields_)[k], coordinate);
    }
  }

  [[gnu::noinline]] void ReadField(const std::string& field, Coordinate& coordinate) const {
    const std::string_view number = FilterNumberChars(field, scratch_);
    ReadCoordinate(number, separator_, findings_, coordinate);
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

  // Reads coordinates 0 to N - 1 into `point`.
  template <std::size_t N>
  void Read(std::array<Coordinate, N>& point, std::size_t first = 0) const {
    for (std::size_t i = 0; i < N; ++i) Read(first + i, point[i]);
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
  // Findings go to `report`, at `line`, the point's line.
  PointFields(char decimal_separator, ConversionReport& report, const std::uint64_t& line)
      : separator_(decimal_separator), findings_(report, line, false) {}

  // Takes the point's cells; returns its number of coordinates.
  std::ptrdiff_t Set(const PointCells& point) {
    cells_ = {point.x, point.y, point.z.value_or(std::string_view())};
    return point.z ? 3 : 2;
  }

  void Read(std::size_t i, Coordinate& coordinate) const {
    ReadCoordinate(FilterNumberChars(cells_[i], scratch_), separator_, findings_, coordinate);
  }

  template <std::size_t N>
  void Read(std::array<Coordinate, N>& point, std::size_t first = 0) const {
    for (std::size_t i = 0; i < N; ++i) Read(first + i, point[i]);
  }

  // A point has no fields beyond its coordinates.
  bool HoldsTextBeyond(std::size_t, std::ptrdiff_t) const { return false; }

 private:
  std::array<std::string_view, 3> cells_;
  char separator_;
  Findings findings_;
  mutable std::string scratch_;
};

// Writes one command line from its pieces straight into the output area.
class CommandWriter {
 public:
  explicit CommandWriter(OutputArea& output) : output_(output) {}

  // Writes the first N coordinates of each point.
  template <std::size_t N>
  void Write(std::string_view head, const Coordinate* from, const Coordinate* to) {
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
  static char* WritePoint(char* out, const Coordinate* point) {
    for (std::size_t i = 0; i < N; ++i) {
      if (i != 0) *out++ = ',';
      std::memcpy(out, point[i].text, sizeof point[i].text);
      out += point[i].length;
    }
    return out;
  }

  OutputArea& output_;
};

// Counts what the mode rules decide and tells the observer of each segment
// written.
class Tally {
 public:
  // `line` is the line being converted.
  Tally(ConversionReport& report, SegmentObserver* observer, const std::uint64_t& line)
      : report_(report), observer_(observer), line_(line) {}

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

  template <std::size_t N>
  void Written(SegmentKind kind, const Coordinate* from, const Coordinate* to, bool starts_polyline) {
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
    if (observer_ == nullptr) return;
    Segment segment{{}, {}, kind, starts_polyline};
    for (std::size_t i = 0; i < N; ++i) {
      segment.from[i] = from[i].value;
      segment.to[i] = to[i].value;
    }
    observer_->OnSegment(segment);
  }

  void LeftOut() { ++report_.zero_length_segments; }

 private:
  ConversionReport& report_;
  SegmentObserver* observer_;
  const std::uint64_t& line_;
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

// "　LINE　x0,y0, x1,y1"
class VextalMode {
 public:
  static constexpr DrawingMode kMode = DrawingMode::kVextal;
  static constexpr std::array<SegmentKind, 1> kCommandKinds{SegmentKind::kLine};
  static constexpr std::array<std::string_view, 1> kHeader{"#DRAW"};

  VextalMode(CommandWriter& writer, Tally& tally) : writer_(writer), tally_(tally) {}

  void EndPolyline() { have_point_ = false; }

  // `coordinates` is the field count less the column offset, at least 2;
  // `v` the line's fields (LineFields) or a point's cells (PointFields).
  // Inlined into the loop of the lines, as both modes' rules are: with a
  // second instantiation GCC stopped inlining the 3D rule, which cost 1 %
  // on the 3D point file (measured on 2026-12-17 with callgrind).
  template <class Fields>
  [[gnu::always_inline]] void Accept(std::ptrdiff_t coordinates, const Fields& v) {
    auto& from = points_.From();
    auto& to = points_.To();
    if (coordinates >= 4) {
      v.Read(from);
      v.Read(to, 2);
      tally_.SegmentLine(coordinates, from[0].value, to[0].value, v);
      joined_ = false;
    } else if (!have_point_) {
      v.Read(from);
      have_point_ = true;
      joined_ = false;
      return;
    } else {
      v.Read(to);
    }
    if (Differ(from[0], to[0]) || Differ(from[1], to[1])) {
      writer_.Write<2>(kCommand, from.data(), to.data());
      tally_.Written<2>(SegmentKind::kLine, from.data(), to.data(), !joined_);
      joined_ = true;
    } else {
      tally_.LeftOut();
    }
    points_.MoveOn();
    have_point_ = true;
  }

 private:
  static constexpr std::string_view kCommand = "\x81\x40LINE\x81\x40";

  CommandWriter& writer_;
  Tally& tally_;
  PointPair<2> points_;
  bool have_point_ = false;
  bool joined_ = false;  // the current point ends the last segment written
};

// "　LINE2D　n, x0,y0, x1,y1" and "　LINE3D　n, x0,y0,z0, x1,y1,z1"
class Vextal3DMode {
 public:
  static constexpr DrawingMode kMode = DrawingMode::kVextal3D;
  static constexpr std::array<SegmentKind, 2> kCommandKinds{SegmentKind::kLine2D, SegmentKind::kLine3D};
  static constexpr std::array<std::string_view, 3> kHeader{"#VAR", "\x81\x40n", "#DRAW"};

  Vextal3DMode(CommandWriter& writer, Tally& tally) : writer_(writer), tally_(tally) {}

  void EndPolyline() { have_point_ = false; }

  // Inlined as VextalMode::Accept is.
  template <class Fields>
  [[gnu::always_inline]] void Accept(std::ptrdiff_t coordinates, const Fields& v) {
    auto& from = points_.From();
    auto& to = points_.To();
    if (coordinates >= 6) {
      v.Read(from);
      v.Read(to, 3);
      tally_.SegmentLine(coordinates, from[0].value, to[0].value, v);
      joined_ = false;
      if (Differ(from[0], to[0]) || Differ(from[1], to[1]) || Differ(from[2], to[2])) {
        Write3D(from, to);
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
      if (Differ(from[0], to[0]) || Differ(from[1], to[1])) {
        Write2D(from, to);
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

 private:
  static constexpr std::string_view kCommand2D = "\x81\x40LINE2D\x81\x40n, ";
  static constexpr std::string_view kCommand3D = "\x81\x40LINE3D\x81\x40n, ";
  using Point = std::array<Coordinate, 3>;

  void Write2D(const Point& from, const Point& to) {
    writer_.Write<2>(kCommand2D, from.data(), to.data());
    tally_.Written<2>(SegmentKind::kLine2D, from.data(), to.data(), !joined_);
    joined_ = true;
  }
  void Write3D(const Point& from, const Point& to) {
    writer_.Write<3>(kCommand3D, from.data(), to.data());
    tally_.Written<3>(SegmentKind::kLine3D, from.data(), to.data(), !joined_);
    joined_ = true;
  }

  void MoveOn(bool is_3d) {
    points_.MoveOn();
    current_is_3d_ = is_3d;
    have_point_ = true;
  }

  CommandWriter& writer_;
  Tally& tally_;
  PointPair<3> points_;
  bool have_point_ = false;
  bool current_is_3d_ = false;
  bool joined_ = false;  // the current point ends the last segment written
};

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
// class.
template <class Run>
decltype(auto) InMode(DrawingMode mode, Run&& run) {
  switch (mode) {
    case DrawingMode::kVextal:
      return run.template operator()<VextalMode>();
    case DrawingMode::kVextal3D:
      break;
  }
  return run.template operator()<Vextal3DMode>();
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
  }
}

// The lines of the default reading, after the header lines, each turned
// from UTF-8 into code page 932 first when `utf8` is given. A line the
// scanner looked at and `utf8` changed is cut by SplitNumberLine again,
// since the scanner knows it by its place in the block. One loop for both
// encodings, with a test on each line: two copies of it cost 10 % on the 3D
// point file, since the mode's rule was then no longer inlined into either
// (measured on 2026-12-17 with callgrind).
template <class Mode>
void ConvertLinesOf(LineReader& reader, Utf8Lines* utf8, const LineSkips& skips, const ConversionOptions& options,
                    OutputArea& output, ConversionReport& report, std::uint64_t& current_line) {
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
  CommandWriter writer(output);
  Tally tally(report, options.observer, current_line);
  Mode mode(writer, tally);
  LineFields fields(offset, options.decimal_separator, report, current_line);
  NumberLineScanner scanner(offset != 0);
  for (; !reader.AtEnd(); ++current_line) {
    std::string_view line = reader.ReadLine(scanner);
    if (utf8 != nullptr) line = utf8->ToCp932(line);
    ++report.lines_read;
    std::ptrdiff_t count = fields.SplitNumberLine(line, scanner);
    if (count < 0) {
      if (IsBlankLine(line)) {
        ++report.blank_lines;
        mode.EndPolyline();
        continue;
      }
      count = fields.SplitFields(line);
      // A line the splitter had no memory for is not a line without
      // fields: passing over it would join the points around it with a
      // segment the file does not hold.
      if (count < 0) throw std::bad_alloc();
    }
    if (count < minimum_count) {
      report.ignored_lines.Add(current_line);
      continue;
    }
    mode.Accept(count - static_cast<std::ptrdiff_t>(offset), fields);
  }
}

// Draws the points of `source` into the output, keeping `current_line` at
// the source's line.
template <class Mode>
void DrawPointsOf(PointSource& source, const ConversionOptions& options, OutputArea& output, ConversionReport& report,
                  std::uint64_t& current_line) {
  CommandWriter writer(output);
  Tally tally(report, options.observer, current_line);
  Mode mode(writer, tally);
  PointFields fields(options.decimal_separator, report, current_line);
  PointCells point;
  for (;;) {
    const PointSource::Step step = source.Next(report, point);
    current_line = source.Line();
    if (step == PointSource::Step::kEnd) return;
    if (step == PointSource::Step::kBreak) {
      mode.EndPolyline();
      continue;
    }
    mode.Accept(fields.Set(point), fields);
  }
}

// The file read as `options.reading` settles against its first bytes, after
// the header lines; `open_lines` puts the reader of its lines in place.
template <class Mode, class OpenLines>
ConversionResult ConvertBody(OpenLines&& open_lines, const ConversionOptions& options, OutputArea& output) {
  ConversionResult result;
  ConversionReport& report = result.report;
  report.mode = Mode::kMode;
  std::uint64_t current_line = 1;
  // They outlive the reading, so that a stop is told at the line the
  // columns had come to.
  std::optional<LineReader> reader;
  std::optional<Utf8Lines> utf8;
  std::optional<ColumnPoints> columns;
  RunUntilStopped(
      result,
      [&] {
        open_lines(reader);
        // Room for a whole first block whatever the file's size: the same
        // one allocation for every file.
        result.first_bytes.reserve(LineReader::kFirstBlockSize);
        result.first_bytes = reader->FirstBytes();
        const Settlement settlement = Settle(options.reading, options.input_encoding, result.first_bytes);
        report.reading = settlement.settled;
        if (report.reading.input.encoding == InputEncoding::kUtf8) utf8.emplace();
        Utf8Lines* const decoder = utf8 ? &*utf8 : nullptr;
        switch (settlement.reader) {
          case Reader::kLines:
            report.reader = LinesReport{settlement.skips};
            ConvertLinesOf<Mode>(*reader, decoder, settlement.skips, options, output, report, current_line);
            return;
          case Reader::kColumns:
            report.reader = ColumnsReport{};
            columns.emplace(*reader, std::get<ByColumns>(options.reading.layout), settlement.skips.first_line, decoder,
                            options.max_line_bytes);
            DrawPointsOf<Mode>(*columns, options, output, report, current_line);
            return;
          case Reader::kSima: {
            const SimaAxes axes = std::holds_alternative<AsSima>(options.reading.layout)
                                      ? std::get<AsSima>(options.reading.layout).axes
                                      : std::get<Detected>(options.reading.layout).axes;
            report.reader.emplace<SimaReading>().axes = axes;
            SimaPoints points(*reader, decoder, axes, current_line);
            DrawPointsOf<Mode>(points, options, output, report, current_line);
            return;
          }
        }
      },
      [&] { return columns ? columns->Line() : current_line; });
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
      result, [&] { DrawPointsOf<Mode>(source, options, output, report, current_line); },
      [&] { return source.Line(); });
  return result;
}

template <class Mode>
ConversionResult RunConversion(InputFile& file, const ConversionOptions& options, OutputArea& output) {
  if (!StartOutput<Mode>(output)) return StoppedBeforeFirstLine<Mode>();
  return ConvertBody<Mode>(
      [&](std::optional<LineReader>& reader) {
        reader.emplace(file, LineReader::kDefaultBlockSize, options.max_line_bytes);
      },
      options, output);
}

template <class Mode>
ConversionResult RunConversionOfBytes(std::string_view bytes, const ConversionOptions& options, OutputArea& output) {
  if (!StartOutput<Mode>(output)) return StoppedBeforeFirstLine<Mode>();
  return ConvertBody<Mode>([&](std::optional<LineReader>& reader) { reader.emplace(bytes, options.max_line_bytes); },
                           options, output);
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
