// The reading by columns, the points fed to the modes by any PointSource,
// the records a file is cut into, and UTF-8 input in either reading.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/cells.h"
#include "core/column_points.h"
#include "core/conversion.h"
#include "core/line_reader.h"
#include "core/point_source.h"
#include "core/record_reader.h"
#include "reference/conversion.h"
#include "reference/records.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::Fixture;
using testing_support::TemporaryFile;
using Lines = std::vector<std::string>;

// Code page 932 names of the fixtures' headings.
const std::string kLongitude = "\x8C\x6F\x93\x78";  // 経度
const std::string kLatitude = "\x88\xDC\x93\x78";   // 緯度

const std::string kIs = "\x81\x40";
std::string Line(const std::string& numbers) { return kIs + "LINE" + kIs + numbers; }
std::string Line2D(const std::string& numbers) { return kIs + "LINE2D" + kIs + "n, " + numbers; }
std::string Line3D(const std::string& numbers) { return kIs + "LINE3D" + kIs + "n, " + numbers; }

// The command lines after the header.
Lines Commands(std::string_view text, DrawingMode mode) {
  Lines lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) break;
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  const std::size_t header = mode == DrawingMode::kVextal ? 1 : 3;
  EXPECT_GE(lines.size(), header);
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(header, lines.size())));
  return lines;
}

// What a reading by columns did, in one line.
std::string Describe(const ConversionReport& r) {
  std::ostringstream out;
  out << "read " << r.lines_read << " heading " << r.heading_skipped << " blank " << r.blank_lines << " ignored [";
  for (std::size_t i = 0; i < r.ignored_lines.first_lines.size(); ++i)
    out << (i == 0 ? "" : ",") << r.ignored_lines.first_lines[i];
  out << "] segments " << r.SegmentsWritten() << " infinite " << r.infinite_coordinates.count;
  const ColumnsReport* columns = r.Columns();
  if (columns == nullptr) return out.str() + " not read by columns";
  if (columns->columns) {
    out << " columns " << columns->columns->x + 1 << "," << columns->columns->y + 1;
    if (columns->columns->z) out << "," << *columns->columns->z + 1;
  }
  const CellSeparator separator = columns->separator;
  out << (separator == CellSeparator::kComma ? " comma" : separator == CellSeparator::kTab ? " tab" : " blank");
  out << (r.reading.input.encoding == InputEncoding::kUtf8 ? " utf-8" : " cp932");
  return out.str();
}

struct Outcome {
  Lines commands;
  ConversionResult result;
};

// Reads by `columns`, with the separator the options' ByColumns names, if any.
Outcome ConvertWith(const std::string& path, const std::string& columns, ConversionOptions options) {
  ByColumns by_columns;
  if (const auto* given = std::get_if<ByColumns>(&options.reading.layout)) by_columns = *given;
  by_columns.choice = ParseColumnChoice(columns);
  options.reading.layout = std::move(by_columns);
  OutputArea area;
  const ConversionResult result = Convert(path, options, area);
  return {Commands(area.Text(), options.mode), result};
}

Outcome ConvertText(const std::string& contents, const std::string& columns, ConversionOptions options = {}) {
  const TemporaryFile file(contents);
  return ConvertWith(file.path(), columns, options);
}

ConversionOptions InMode(DrawingMode mode) {
  ConversionOptions options;
  options.mode = mode;
  return options;
}

// Each kind of file, with its coordinates' columns named, gives the drawing
// its user wants: x east and y north, the descriptions, names, headings and
// units read as nothing.
TEST(ConvertByColumns, EachKindOfFileGivesTheDrawingWanted) {
  struct Case {
    const char* fixture;
    std::string columns;
    ConversionOptions options;
    Lines commands;
    std::string report;
  };
  ConversionOptions auto_encoding;
  auto_encoding.input_encoding = InputEncoding::kAuto;
  const Case cases[] = {
      {"point_northing_easting_elevation_description.csv",
       "3,2,4",
       {},
       {Line3D("1288410.502,412305.118,52.37, 1288415.99,412311.406,52.41"),
        Line3D("1288415.99,412311.406,52.41, 1288409.771,412318.25,52.35"),
        Line3D("1288409.771,412318.25,52.35, 1288404.284,412312.003,52.3"),
        Line3D("1288395.125,412290.5,51.88, 1288401,412296.75,51.9"),
        Line3D("1288401,412296.75,51.9, 1288398.875,412301.125,0")},
       "read 8 heading 0 blank 1 ignored [] segments 5 infinite 0 columns 3,2,4 comma cp932"},
      {"survey_a01_names_with_e_cp932.csv",
       "5,4",
       {},
       {Line2D("60288.117,-39512.301, 60291.402,-39518.65"), Line2D("60291.402,-39518.65, 60283.559,-39521.004"),
        Line2D("60283.559,-39521.004, 60279.993,-39514.87"), Line2D("60279.993,-39514.87, 60288.117,-39512.301")},
       "read 8 heading 0 blank 0 ignored [1,2,8] segments 4 infinite 0 columns 5,4 comma cp932"},
      {"utf8_bom_open_data_lat_lon_in_columns_13_14.csv",
       kLongitude + "," + kLatitude,
       auto_encoding,
       {Line2D("139.767125,35.681236, 139.7649,35.6868"), Line2D("139.7649,35.6868, 139.7526,35.691")},
       "read 5 heading 1 blank 0 ignored [] segments 2 infinite 0 columns 14,13 comma utf-8"},
      {"tab_two_line_heading_empty_cells.txt",
       "easting,northing",
       {},
       {Line2D("100.5,200.25, 110.75,200.3"), Line2D("110.75,200.3, 110.8,215")},
       "read 8 heading 1 blank 1 ignored [2,7] segments 2 infinite 0 columns 2,3 tab cp932"},
      {"tab_two_line_heading_empty_cells.txt",
       "2,3,4",
       {.reading = {.skips = {.first_line = true}}},
       {Line3D("100.5,200.25,10.5, 110.75,200.3,0"), Line3D("110.75,200.3,0, 110.8,215,10.9")},
       "read 8 heading 1 blank 1 ignored [2,7] segments 2 infinite 0 columns 2,3,4 tab cp932"},
      {"xyz_blank_separated.xyz",
       "1,2,3",
       {},
       {Line3D("-39512.301,60288.117,12.5, -39512.296,60288.201,12.52"),
        Line3D("-39512.296,60288.201,12.52, -39512.288,60288.29,12.55"),
        Line3D("-39512.288,60288.29,12.55, -39512.27,60288.377,12.61"),
        Line3D("-39512.27,60288.377,12.61, -39512.255,60288.46,12.66")},
       "read 5 heading 0 blank 0 ignored [] segments 4 infinite 0 columns 1,2,3 blank cp932"},
      {"every_line_ignored.txt",
       "1,2",
       {},
       {},
       "read 4 heading 0 blank 0 ignored [1,2,3,4] segments 0 infinite 0 columns 1,2 blank cp932"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = ConvertWith(Fixture(c.fixture), c.columns, c.options);
    EXPECT_TRUE(outcome.result.Completed()) << c.fixture;
    EXPECT_EQ(outcome.commands, c.commands) << c.fixture << " " << c.columns;
    EXPECT_EQ(Describe(outcome.result.report), c.report) << c.fixture << " " << c.columns;
  }
}

TEST(ConvertByColumns, EveryRecordIsAPointOfThePolyline) {
  struct Case {
    const char* name;
    std::string contents;
    std::string columns;
    ConversionOptions options;
    Lines commands;
    std::string report;
  };
  using enum DrawingMode;
  const Case cases[] = {
      {"a record without a chosen cell or number is ignored and does not end the polyline",
       "1,2\n3\n4,x\n5,6\n",
       "1,2",
       {},
       {Line2D("1,2, 5,6")},
       "read 4 heading 0 blank 0 ignored [2,3] segments 1 infinite 0 columns 1,2 comma cp932"},
      {"a blank line ends it",
       "1,2\n \t\n3,4\n5,6\n",
       "1,2",
       {},
       {Line2D("3,4, 5,6")},
       "read 4 heading 0 blank 1 ignored [] segments 1 infinite 0 columns 1,2 comma cp932"},
      {"four numbers are a point, not a segment",
       "0,0,9,9\n1,1,8,8\n",
       "1,2",
       InMode(kVextal),
       {Line("0,0, 1,1")},
       "read 2 heading 0 blank 0 ignored [] segments 1 infinite 0 columns 1,2 comma cp932"},
      {"a point name with E is no number, not INF",
       "KE6051,5\n1,2\n3,4\n",
       "1,2",
       {},
       {Line2D("1,2, 3,4")},
       "read 3 heading 0 blank 0 ignored [1] segments 1 infinite 0 columns 1,2 comma cp932"},
      {"z makes LINE3D; the 2D mode leaves it out",
       "0,0,1\n1,1,2\n",
       "1,2,3",
       InMode(kVextal),
       {Line("0,0, 1,1")},
       "read 2 heading 0 blank 0 ignored [] segments 1 infinite 0 columns 1,2,3 comma cp932"},
      {"columns in any order",
       "a,1,2,3\nb,4,5,6\n",
       "3,2,4",
       {},
       {Line3D("2,1,3, 5,4,6")},
       "read 2 heading 0 blank 0 ignored [] segments 1 infinite 0 columns 3,2,4 comma cp932"},
      {"the first line skipped whatever it holds",
       "1,1\n2,2\n3,3\n",
       "1,2",
       {.reading = {.skips = {.first_line = true}}},
       {Line2D("2,2, 3,3")},
       "read 3 heading 1 blank 0 ignored [] segments 1 infinite 0 columns 1,2 comma cp932"},
      {"names skip their heading without the option; it may be blank-separated",
       "Point  Northing  Easting\nP1  10.5  20.5\nP2  11  21\n",
       "easting,northing",
       {},
       {Line2D("20.5,10.5, 21,11")},
       "read 3 heading 1 blank 0 ignored [] segments 1 infinite 0 columns 3,2 blank cp932"},
      {"quoted cells keep commas and line breaks",
       "\"fence, north\",0,0\n\"gate\n(old)\",1,1\n",
       "2,3",
       {},
       {Line2D("0,0, 1,1")},
       "read 3 heading 0 blank 0 ignored [] segments 1 infinite 0 columns 2,3 comma cp932"},
      {"a named separator",
       "1,5;2,5\n3,5;4,5\n",
       "1,2",
       {.reading = {.layout = ByColumns{.separator = CellSeparator::kBlank}}},
       {},
       "read 2 heading 0 blank 0 ignored [1,2] segments 0 infinite 0 columns 1,2 blank cp932"},
      {"the decimal separator written",
       "0.5,1\n1.5,2\n",
       "1,2",
       {.decimal_separator = ','},
       {Line2D("0,5,1, 1,5,2")},
       "read 2 heading 0 blank 0 ignored [] segments 1 infinite 0 columns 1,2 comma cp932"},
      {"an infinite cell is a number, written INF and counted",
       "1e6000,0\n1,1\n",
       "1,2",
       {},
       {Line2D("INF,0, 1,1")},
       "read 2 heading 0 blank 0 ignored [] segments 1 infinite 1 columns 1,2 comma cp932"},
      {"the tolerance as everywhere",
       "0,0\n0.0000000000001,0\n1,0\n",
       "1,2",
       {},
       {Line2D("1E-13,0, 1,0")},
       "read 3 heading 0 blank 0 ignored [] segments 1 infinite 0 columns 1,2 comma cp932"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = ConvertText(c.contents, c.columns, c.options);
    EXPECT_TRUE(outcome.result.Completed()) << c.name;
    EXPECT_EQ(outcome.commands, c.commands) << c.name;
    EXPECT_EQ(Describe(outcome.result.report), c.report) << c.name;
  }
}

// A chosen cell that is no number text is no coordinate: the record is
// passed over and counted, as no coordinate beyond the first record, as a
// point the outline is joined past inside a polyline; an empty Z makes a
// point without a height.
TEST(ConvertByColumns, PassesOverWhatIsNoCoordinate) {
  struct Case {
    const char* name;
    std::string contents;
    std::string columns;
    ConversionOptions options;
    Lines commands;
    std::vector<std::uint64_t> not_numbers;
    std::vector<std::uint64_t> dropped;
    std::vector<std::uint64_t> flat;
  };
  ConversionOptions semicolons;
  semicolons.reading.layout = ByColumns{.separator = CellSeparator::kSemicolon, .decimal = DecimalMark::kComma};
  const Case cases[] = {
      {"a date, a name, a unit",
       "x,y\n2024-05-12,1\nS2},2\n1,2\n3,4m\n5,6\n",
       "1,2",
       {},
       {Line2D("1,2, 5,6")},
       {2, 3, 5},
       {},
       {}},
      {"a heading's digits are no finding", "X1,Y1\n1,2\n3,4\n", "1,2", {}, {Line2D("1,2, 3,4")}, {}, {}, {}},
      {"an empty Z",
       "0,0,1\n1,1,\n2,2,3\n",
       "1,2,3",
       {},
       {Line3D("0,0,1, 1,1,0"), Line3D("1,1,0, 2,2,3")},
       {},
       {},
       {2}},
      {"a Z of text", "0,0,1\n1,1,-\n2,2,3\n", "1,2,3", {}, {Line3D("0,0,1, 2,2,3")}, {}, {2}, {}},
      {"passed over inside a polyline, not at its ends",
       ",1\n0,0\n,2\nN/A,N/A\n1,1\n,3\n\n2,2\n",
       "1,2",
       {},
       {Line2D("0,0, 1,1")},
       {},
       {3, 4},
       {}},
      {"decimal commas cut at semicolons",
       "50,5;6,5\n50,6;6,6\n",
       "2,1",
       semicolons,
       {Line2D("6.5,50.5, 6.6,50.6")},
       {},
       {},
       {}},
  };
  for (const Case& c : cases) {
    const Outcome outcome = ConvertText(c.contents, c.columns, c.options);
    EXPECT_TRUE(outcome.result.Completed()) << c.name;
    EXPECT_EQ(outcome.commands, c.commands) << c.name;
    const ColumnsReport& report = *outcome.result.report.Columns();
    EXPECT_EQ(report.not_numbers.first_lines, c.not_numbers) << c.name;
    EXPECT_EQ(report.dropped.first_lines, c.dropped) << c.name;
    EXPECT_EQ(report.flat_points.first_lines, c.flat) << c.name;
  }
}

// A record that goes on over a line break is told by its first line.
TEST(ConvertByColumns, AStopTellsTheRecordsFirstLine) {
  const Outcome overflow = ConvertText("0,0\n1,1e400,\"a\nb\"\n2,2\n", "1,2");
  EXPECT_EQ(overflow.result.reason, StopReason::kNumberOutOfRange);
  EXPECT_EQ(overflow.result.line, 2u);
  EXPECT_EQ(overflow.commands, Lines{});

  // A line over the limit inside an open quote: the lines before it are
  // read first, the quote a character, and the stop is told at that line.
  ConversionOptions limited;
  limited.max_line_bytes = 8;
  limited.reading.layout = ByColumns{.separator = CellSeparator::kComma};
  const Outcome too_long = ConvertText("0,0\n1,\"2\n3,3\n123456789\n4,4\n", "1,2", limited);
  EXPECT_EQ(too_long.result.reason, StopReason::kLineTooLong);
  EXPECT_EQ(too_long.result.line, 4u);
  // The quote's cell "2 is no number: its record is passed over.
  EXPECT_EQ(too_long.commands, (Lines{Line2D("0,0, 3,3")}));
  EXPECT_EQ(too_long.result.report.Columns()->unclosed_quotes.first_lines, std::vector<std::uint64_t>{2});
}

// A stray quote costs its own record alone: its quote is a character, its
// record the line it stands on, and the reading goes on with the next line,
// whether the file ends first or the record would grow past the line limit.
// Every other point is drawn; the one on the quote's line has a cell that
// holds more than a number, and is passed over; the report tells the line.
TEST(ConvertByColumns, AStrayQuoteCostsItsOwnRecordAlone) {
  std::string points;
  Lines commands;
  const auto point = [](int i) { return std::to_string(i) + "," + std::to_string(2 * i); };
  for (int i = 1; i <= 30; ++i) {
    if (i == 10) points += '"';
    points += point(i);
    points += '\n';
    // The point on the quote's line is passed over: its cell "10 is no
    // number.
    if (i > 1 && i != 10) commands.push_back(Line2D(point(i == 11 ? 9 : i - 1) + ", " + point(i)));
  }
  struct Case {
    const char* name;
    std::string contents;
    std::size_t max_line_bytes;
    Lines commands;
    std::vector<std::uint64_t> quote_lines;
  };
  const Case cases[] = {
      {"the file ends first", points, ConversionOptions::kDefaultMaxLineBytes, commands, {10}},
      {"the line limit comes first", points, 40, commands, {10}},
      {"a quote on the first line",
       "\"1,2\n3,4\n5,6\n",
       ConversionOptions::kDefaultMaxLineBytes,
       {Line2D("3,4, 5,6")},
       {1}},
      {"two quotes, each past the limit, a blank line between them",
       "\"1,2\n3,4\n5,6\n\n\"7,8\n9,10\n11,12\n",
       12,
       {Line2D("3,4, 5,6"), Line2D("9,10, 11,12")},
       {1, 5}},
  };
  for (const Case& c : cases) {
    ConversionOptions options;
    options.max_line_bytes = c.max_line_bytes;
    const Outcome outcome = ConvertText(c.contents, "1,2", options);
    EXPECT_TRUE(outcome.result.Completed()) << c.name;
    EXPECT_EQ(outcome.commands, c.commands) << c.name;
    const LinesFound& quotes = outcome.result.report.Columns()->unclosed_quotes;
    EXPECT_EQ(quotes.first_lines, c.quote_lines) << c.name;
    EXPECT_EQ(quotes.count, c.quote_lines.size()) << c.name;
    EXPECT_EQ(outcome.result.report.ignored_lines.first_lines, c.quote_lines) << c.name;
  }
}

TEST(ConvertByColumns, ANameTheHeadingLacksIsRefusedAfterTheHeader) {
  const TemporaryFile file("No,X,Y\n1,2,3\n");
  ConversionOptions options;
  options.mode = DrawingMode::kVextal;
  options.reading.layout = ByColumns{ParseColumnChoice("x,northing")};
  OutputArea area;
  try {
    Convert(file.path(), options, area);
    ADD_FAILURE() << "no HeadingNameError";
  } catch (const HeadingNameError& error) {
    EXPECT_EQ(error.axis(), 'y');
    EXPECT_EQ(error.name(), "northing");
    EXPECT_EQ(error.heading(), (std::vector<std::string>{"No", "X", "Y"}));
  }
  EXPECT_EQ(area.Text(), "#DRAW\r\n");
}

// A UTF-8 file read as code page 932 loses its heading's names: the bytes
// do not match, and the refusal shows them as they are.
TEST(ConvertByColumns, NamesOfAUtf8FileReadAsCodePage932AreNotFound) {
  EXPECT_THROW(
      ConvertWith(Fixture("utf8_bom_open_data_lat_lon_in_columns_13_14.csv"), kLongitude + "," + kLatitude, {}),
      HeadingNameError);
}

// A reader of its own: points and breaks from a list, each told at a line.
class ListedPoints final : public PointSource {
 public:
  struct Item {
    std::uint64_t line;
    std::optional<PointCells> point;  // nothing: a break
  };
  explicit ListedPoints(std::vector<Item> items) : items_(std::move(items)) {}

  Step Next(ConversionReport& report, PointCells& point) override {
    if (next_ == items_.size()) return Step::kEnd;
    const Item& item = items_[next_++];
    line_ = item.line;
    report.lines_read = item.line;
    if (!item.point) return Step::kBreak;
    point = *item.point;
    return Step::kPoint;
  }
  std::uint64_t Line() const override { return line_; }

 private:
  std::vector<Item> items_;
  std::size_t next_ = 0;
  std::uint64_t line_ = 1;
};

TEST(ConvertPoints, FeedsPointsAndBreaksThroughTheModesPointRules) {
  ListedPoints source({{1, PointCells{"0", "0", std::nullopt}},
                       {2, PointCells{"10", "0", std::nullopt}},
                       {3, PointCells{"10", "10", "5"}},
                       {4, std::nullopt},
                       {5, PointCells{"KE6051", "1", std::nullopt}},
                       {6, PointCells{"x", "1", std::nullopt}},
                       {7, PointCells{"2.5m", "1", "0"}}});
  ConversionOptions options;
  OutputArea area;
  const ConversionResult result = ConvertPoints(source, options, area);
  EXPECT_TRUE(result.Completed());
  EXPECT_EQ(Commands(area.Text(), DrawingMode::kVextal3D),
            (Lines{Line2D("0,0, 10,0"), Line3D("10,0,0, 10,10,5"), Line2D("INF,1, 0,1"), Line3D("0,1,0, 2.5,1,0")}));
  EXPECT_EQ(result.report.infinite_coordinates.first_lines, std::vector<std::uint64_t>{5});
  EXPECT_EQ(result.report.digitless_coordinates.first_lines, std::vector<std::uint64_t>{6});
  EXPECT_EQ(result.report.SegmentsWritten(), 4u);
}

TEST(ConvertPoints, StopsAtTheSourcesLine) {
  struct Case {
    const char* name;
    std::vector<ListedPoints::Item> items;
    std::size_t capacity;
    StopReason reason;
    std::uint64_t line;
  };
  const Case cases[] = {
      {"a number out of range",
       {{3, PointCells{"0", "0", std::nullopt}}, {8, PointCells{"1e400", "0", std::nullopt}}},
       OutputArea::kDefaultCapacity,
       StopReason::kNumberOutOfRange,
       8},
      {"infinite coordinates compared",
       {{2, PointCells{"1e6000", "0", std::nullopt}}, {4, PointCells{"1e6000", "0", std::nullopt}}},
       OutputArea::kDefaultCapacity,
       StopReason::kInvalidOperation,
       4},
      {"the output area full",
       {{1, PointCells{"0", "0", std::nullopt}}, {2, PointCells{"1", "1", std::nullopt}}},
       std::size("#DRAW\r\n") - 1,
       StopReason::kOutputFull,
       2},
  };
  for (const Case& c : cases) {
    ListedPoints source(c.items);
    ConversionOptions options;
    options.mode = DrawingMode::kVextal;
    OutputArea area(c.capacity);
    const ConversionResult result = ConvertPoints(source, options, area);
    EXPECT_EQ(result.reason, c.reason) << c.name;
    EXPECT_EQ(result.line, c.line) << c.name;
    EXPECT_EQ(area.Text(), "#DRAW\r\n") << c.name;
  }
}

// A label in UTF-8 whose last byte is a code page 932 lead byte (園 is
// E5 9C 92) swallows the comma after it when read as code page 932; read as
// UTF-8 it is one character, 0x89 0x80.
TEST(DefaultReading, ReadsUtf8LinesAsCodePage932) {
  const TemporaryFile file("\xEF\xBB\xBF\xE5\x8C\x97\xE5\x85\xAC\xE5\x9C\x92,1,2\r\n\xE5\x9C\x92,3,4\r\n");
  struct Case {
    InputEncoding chosen;
    Lines commands;
    InputReading reading;
  };
  const Case cases[] = {
      {InputEncoding::kCp932, {}, {InputEncoding::kCp932, false, true}},
      {InputEncoding::kUtf8, {Line2D("1,2, 3,4")}, {InputEncoding::kUtf8, false, false}},
      {InputEncoding::kAuto, {Line2D("1,2, 3,4")}, {InputEncoding::kUtf8, true, false}},
  };
  for (const Case& c : cases) {
    ConversionOptions options;
    options.reading.skips.first_column = true;
    options.input_encoding = c.chosen;
    OutputArea area;
    const ConversionResult result = Convert(file.path(), options, area);
    EXPECT_EQ(Commands(area.Text(), DrawingMode::kVextal3D), c.commands);
    const InputReading& reading = result.report.reading.input;
    EXPECT_EQ(reading.encoding, c.reading.encoding);
    EXPECT_EQ(reading.detected, c.reading.detected);
    EXPECT_EQ(reading.utf8_read_as_cp932, c.reading.utf8_read_as_cp932);
  }
}

// The first line's mark is dropped before the first-line option looks at
// it, and a skipped first line is still the line the mark stood on.
TEST(DefaultReading, AUtf8MarkIsNoPartOfTheFirstLine) {
  const TemporaryFile file(
      "\xEF\xBB\xBF"
      "1,2\n3,4\n");
  ConversionOptions options;
  options.input_encoding = InputEncoding::kUtf8;
  OutputArea area;
  Convert(file.path(), options, area);
  EXPECT_EQ(Commands(area.Text(), DrawingMode::kVextal3D), Lines{Line2D("1,2, 3,4")});
  options.reading.skips.first_line = true;
  Convert(file.path(), options, area);
  EXPECT_EQ(Commands(area.Text(), DrawingMode::kVextal3D), Lines{});
}

struct Step {
  RecordReader::Step step;
  std::uint64_t line;
  std::vector<std::string> cells;
  friend bool operator==(const Step&, const Step&) = default;
};

std::vector<Step> Steps(const std::string& contents, InputEncoding encoding, std::optional<CellSeparator> separator,
                        CellSeparator* detected = nullptr) {
  const TemporaryFile file(contents);
  InputFile input(file.path());
  LineReader lines(input);
  std::optional<Utf8Lines> utf8;
  if (ReadingOf(encoding, lines.FirstBytes()).encoding == InputEncoding::kUtf8) utf8.emplace();
  RecordReader records(lines, utf8 ? &*utf8 : nullptr, separator, 0);
  std::vector<Step> steps;
  for (;;) {
    const RecordReader::Step step = records.Next();
    if (step == RecordReader::Step::kEnd) break;
    steps.push_back({step, records.Line(), step == RecordReader::Step::kRecord ? records.Cells().Strings() : Lines{}});
  }
  if (detected != nullptr) *detected = records.Separator();
  return steps;
}

TEST(RecordReader, GivesRecordsAndBlankLinesByTheirFirstLine) {
  using enum RecordReader::Step;
  EXPECT_EQ(Steps("x,y\n\"a\nb\",1\n\x81\x40\n2,3", InputEncoding::kCp932, std::nullopt),
            (std::vector<Step>{
                {kRecord, 1, {"x", "y"}}, {kRecord, 2, {"a\nb", "1"}}, {kBlankLine, 4, {}}, {kRecord, 5, {"2", "3"}}}));
  // A quote never closed is a character, and the lines after it are read
  // again.
  EXPECT_EQ(Steps("1,\"a\n\n2", InputEncoding::kCp932, CellSeparator::kComma),
            (std::vector<Step>{{kRecord, 1, {"1", "\"a"}}, {kBlankLine, 2, {}}, {kRecord, 3, {"2"}}}));
}

// The records of files on disk, read through blocks of every size: those of
// the plain cut (reference/records.h) of the file's lines, with CR LF, bare
// CRs and long lines, so that the line's end is found in the block and
// across blocks alike.
TEST(RecordReader, AgreesWithThePlainCutThroughEveryBlock) {
  const std::string_view pieces[] = {"\"", ",",    ",",  "\t", " ",  "12.5",    "-3",
                                     "x",  "\r\n", "\n", "\n", "\r", "\x81\x40"};
  std::mt19937 random(24);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  for (int file = 0; file < 300; ++file) {
    std::string contents;
    for (std::size_t i = file % 60; i > 0; --i) contents += pieces[pick(random)];
    for (int i = file % 3; i > 0; --i) contents += "1234567890,1234567890,1234567890\n";
    const std::vector<std::string> lines = reference::SplitLines(contents);
    const TemporaryFile temporary(contents);
    for (const CellSeparator separator : {CellSeparator::kComma, CellSeparator::kTab}) {
      const std::vector<reference::Record> expected = reference::SplitRecords(lines, separator, 0);
      for (const std::size_t block :
           {std::size_t{1}, std::size_t{7}, std::size_t{16}, std::size_t{40}, LineReader::kDefaultBlockSize}) {
        InputFile input(temporary.path());
        LineReader reader(input, block);
        RecordReader records(reader, nullptr, separator, 0);
        for (const reference::Record& record : expected) {
          const RecordReader::Step step = records.Next();
          ASSERT_EQ(step == RecordReader::Step::kBlankLine, record.blank) << file << " " << block;
          ASSERT_EQ(records.Line(), record.first_line) << file << " " << block;
          if (!record.blank) {
            ASSERT_EQ(records.Cells().Strings(), record.cells) << file << " " << block;
          }
        }
        ASSERT_EQ(records.Next(), RecordReader::Step::kEnd) << file << " " << block;
        EXPECT_EQ(records.LinesRead(), lines.size()) << file << " " << block;
      }
    }
  }
}

// The separator is found in the first lines, which are then cut at it as
// the later ones are; UTF-8 becomes code page 932 before either.
TEST(RecordReader, FindsTheSeparatorInTheLinesItHolds) {
  using enum RecordReader::Step;
  std::string many = "a\tb\n";
  for (int i = 0; i < 25; ++i) many += "1\t2\n";
  many += "3,4\n";
  CellSeparator detected = CellSeparator::kComma;
  const std::vector<Step> steps = Steps(many, InputEncoding::kCp932, std::nullopt, &detected);
  EXPECT_EQ(detected, CellSeparator::kTab) << "a comma after the twentieth line is not looked at";
  ASSERT_EQ(steps.size(), 27u);
  EXPECT_EQ(steps[20], (Step{kRecord, 21, {"1", "2"}}));
  EXPECT_EQ(steps[26], (Step{kRecord, 27, {"3,4"}}));

  const std::string long_first_line(RecordReader::kSeparatorSampleBytes + 1, ' ');
  EXPECT_EQ(Steps(long_first_line + "1\n2,3\n", InputEncoding::kCp932, std::nullopt, &detected).size(), 2u);
  EXPECT_EQ(detected, CellSeparator::kBlank) << "the second line lies beyond the sample's bytes";

  EXPECT_EQ(Steps("\xEF\xBB\xBF\xE7\x82\xB9\xE5\x90\x8D\t1\n", InputEncoding::kAuto, std::nullopt, &detected),
            (std::vector<Step>{{kRecord, 1, {"\x93\x5F\x96\xBC", "1"}}}));
  EXPECT_EQ(detected, CellSeparator::kTab);
}

}  // namespace
}  // namespace lintaro
