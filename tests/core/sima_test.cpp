// The reading of SIMA records: the points each block hands to the drawing
// modes, as their cells, and what the reading counts. The commands written
// from them are checked in sima_conversion_test and through lintaro-convert
// (tests/cli).
#include "core/sima.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/conversion_report.h"
#include "core/input_file.h"
#include "core/line_reader.h"
#include "core/sima_points.h"
#include "core/text_functions.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::Fixture;
using testing_support::TemporaryFile;
using Skipped = std::map<std::string, std::uint64_t, std::less<>>;

// A point as a block hands it on: its cells, the number characters of its
// A01 record's fields in the order of the axes, and the line of the B01
// record that names it.
struct HandedPoint {
  std::string x;
  std::string y;
  std::optional<std::string> z;
  std::uint64_t line = 0;
};
using Polyline = std::vector<HandedPoint>;

struct Read {
  std::vector<Polyline> polylines;
  ConversionReport report;

  const SimaReading& Sima() const { return *report.Sima(); }
};

Read ReadFile(const std::string& path, SimaAxes axes = SimaAxes::kYX) {
  InputFile file(path);
  LineReader lines(file);
  std::uint64_t line = 0;
  SimaPoints source(lines, nullptr, axes, line);
  Read read;
  read.report.reader.emplace<SimaReading>().axes = axes;
  PointCells cells;
  Polyline polyline;
  for (;;) {
    const PointSource::Step step = source.Next(read.report, cells);
    if (step == PointSource::Step::kEnd) break;
    if (step == PointSource::Step::kBreak) {
      EXPECT_FALSE(polyline.empty()) << "a break after no point";
      read.polylines.push_back(std::move(polyline));
      polyline.clear();
      continue;
    }
    std::optional<std::string> z;
    if (cells.z) z = std::string(*cells.z);
    polyline.push_back({std::string(cells.x), std::string(cells.y), z, source.Line()});
  }
  EXPECT_TRUE(polyline.empty()) << "points after the last break";
  return read;
}

Read ReadText(std::string_view text, SimaAxes axes = SimaAxes::kYX) {
  const TemporaryFile file(text);
  return ReadFile(file.path(), axes);
}

// A polyline point as the texts of its plan x, y and height.
struct ExpectedPoint {
  const char* x;
  const char* y;
  const char* z;
};

void ExpectPolyline(const Polyline& polyline, const std::vector<ExpectedPoint>& expected) {
  ASSERT_EQ(polyline.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("polyline point " + std::to_string(i));
    EXPECT_EQ(polyline[i].x, expected[i].x);
    EXPECT_EQ(polyline[i].y, expected[i].y);
    EXPECT_EQ(polyline[i].z, expected[i].z != nullptr ? std::optional<std::string>(expected[i].z) : std::nullopt);
  }
}

std::vector<std::uint64_t> LinesOf(const Polyline& polyline) {
  std::vector<std::uint64_t> lines;
  for (const HandedPoint& point : polyline) lines.push_back(point.line);
  return lines;
}

// The points' x texts, which name them in the files below.
std::vector<std::string> XsOf(const Polyline& polyline) {
  std::vector<std::string> xs;
  for (const HandedPoint& point : polyline) xs.push_back(point.x);
  return xs;
}

TEST(SimaPointsOnly, GivesNoPolylineAndTheColumnsThatJoinThePoints) {
  struct Case {
    SimaAxes axes;
    const char* columns;
  };
  // Point 2 has no height: with a third column its record would be passed
  // over.
  for (const Case& c : {Case{SimaAxes::kYX, "5,4"}, Case{SimaAxes::kXY, "4,5"}}) {
    const Read read = ReadFile(Fixture("sima_points_only.sim"), c.axes);
    EXPECT_TRUE(read.polylines.empty());
    const SimaReading& sima = read.Sima();
    EXPECT_EQ(sima.points, 3u);
    EXPECT_EQ(sima.parcels, 0u);
    EXPECT_EQ(sima.skipped_records, (Skipped{{"G00", 1}, {"Z00", 1}}));
    EXPECT_EQ(read.report.lines_read, 7u);
    ASSERT_TRUE(sima.PointsOnly());
    EXPECT_EQ(ColumnNumbersText(*sima.joining_columns), c.columns);
  }
}

TEST(SimaJoiningColumns, NameTheHeightOnlyWhenEveryPointWithCoordinatesHasOne) {
  struct Case {
    const char* name;
    const char* points;
    const char* yx;
    const char* xy;
  };
  const Case cases[] = {
      {"every point has a height", "A01,1,P,1,2,3,\nA01,2,Q,4,5,0,\n", "5,4,6", "4,5,6"},
      {"one has none", "A01,1,P,1,2,3,\nA01,2,Q,4,5,,\n", "5,4", "4,5"},
      {"a point without coordinates counts for nothing", "A01,1,P,1,2,3,\nA01,2,Q,,,,\n", "5,4,6", "4,5,6"},
      {"no point has coordinates", "A01,1,P,,,3,\n", "5,4", "4,5"},
  };
  for (const Case& c : cases) {
    for (const auto& [axes, columns] : {std::pair{SimaAxes::kYX, c.yx}, std::pair{SimaAxes::kXY, c.xy}}) {
      const Read read = ReadText(c.points, axes);
      ASSERT_TRUE(read.Sima().PointsOnly()) << c.name;
      EXPECT_EQ(ColumnNumbersText(*read.Sima().joining_columns), columns) << c.name;
    }
  }
  EXPECT_EQ(ColumnNumbersText(JoiningColumns(SimaAxes::kYX, true)), "5,4,6");
  EXPECT_EQ(ColumnNumbersText(JoiningColumns(SimaAxes::kXY, false)), "4,5");
}

TEST(SimaAdjacentParcels, DrawnClosedInBothAxisOrdersTheSharedSideEachWayRound) {
  struct Case {
    SimaAxes axes;
    std::vector<ExpectedPoint> lot_12;
    std::vector<ExpectedPoint> lot_13;
  };
  // x = Y (east), y = X (north) by default.
  const Case cases[] = {
      {SimaAxes::kYX,
       {{"60280.250", "-39500.125", "12.350"},
        {"60300.500", "-39500.375", "12.400"},
        {"60300.750", "-39520.625", "12.300"},
        {"60280.000", "-39520.875", nullptr},
        {"60280.250", "-39500.125", "12.350"}},
       {{"60300.500", "-39500.375", "12.400"},
        {"60320.125", "-39500.500", nullptr},
        {"60320.375", "-39520.250", nullptr},
        {"60300.750", "-39520.625", "12.300"},
        {"60300.500", "-39500.375", "12.400"}}},
      {SimaAxes::kXY,
       {{"-39500.125", "60280.250", "12.350"},
        {"-39500.375", "60300.500", "12.400"},
        {"-39520.625", "60300.750", "12.300"},
        {"-39520.875", "60280.000", nullptr},
        {"-39500.125", "60280.250", "12.350"}},
       {{"-39500.375", "60300.500", "12.400"},
        {"-39500.500", "60320.125", nullptr},
        {"-39520.250", "60320.375", nullptr},
        {"-39520.625", "60300.750", "12.300"},
        {"-39500.375", "60300.500", "12.400"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axes == SimaAxes::kYX ? "yx" : "xy");
    const Read read = ReadFile(Fixture("sima_adjacent_parcels.sim"), c.axes);
    ASSERT_EQ(read.polylines.size(), 2u);
    ExpectPolyline(read.polylines[0], c.lot_12);
    ExpectPolyline(read.polylines[1], c.lot_13);
    // Each point is told at its B01 record, the closing one at the first's.
    EXPECT_EQ(LinesOf(read.polylines[0]), (std::vector<std::uint64_t>{13, 15, 17, 19, 13}));
    EXPECT_EQ(LinesOf(read.polylines[1]), (std::vector<std::uint64_t>{23, 24, 25, 26, 23}));
    const SimaReading& sima = read.Sima();
    EXPECT_EQ(sima.points, 6u);
    EXPECT_EQ(sima.parcels, 2u);
    EXPECT_EQ(sima.parcels_drawn, 2u);
    EXPECT_EQ(sima.missing_points, 0u);
    EXPECT_TRUE(sima.stops.empty());
    EXPECT_FALSE(sima.PointsOnly());
    // The C03 after each B01 holds a side's length and direction.
    EXPECT_EQ(sima.skipped_records, (Skipped{{"C03", 4}, {"G00", 1}, {"Z00", 2}}));
    EXPECT_EQ(sima.lines_without_code, 0u);
  }
}

TEST(SimaMissingPoint, StopsItsParcelWithAWarningAndTheOthersAreDrawn) {
  const Read read = ReadFile(Fixture("sima_missing_point.sim"), SimaAxes::kXY);
  // Parcel 3 stops at its first point and gives no polyline.
  ASSERT_EQ(read.polylines.size(), 2u);
  ExpectPolyline(read.polylines[0], {{"-39500.000", "60280.000", nullptr},
                                     {"-39500.000", "60300.000", nullptr},
                                     {"-39520.000", "60300.000", nullptr},
                                     {"-39520.000", "60280.000", nullptr},
                                     {"-39500.000", "60280.000", nullptr}});
  // Parcel 2 up to the point before K-9, not closed across the lot.
  ExpectPolyline(read.polylines[1], {{"-39500.000", "60280.000", nullptr}, {"-39500.000", "60300.000", nullptr}});

  const SimaReading& sima = read.Sima();
  EXPECT_EQ(sima.points, 5u);
  EXPECT_EQ(sima.parcels, 3u);
  EXPECT_EQ(sima.parcels_drawn, 2u);
  EXPECT_EQ(sima.missing_points, 2u);
  ASSERT_EQ(sima.stops.size(), 2u);
  const SimaStop& first = sima.stops[0];
  EXPECT_EQ(first.block_number + " " + first.block_name + " " + first.point_number + " " + first.point_name,
            "2 1-2 9 K-9");
  EXPECT_EQ(first.line, 18u);
  EXPECT_EQ(first.point_line, std::nullopt);
  EXPECT_EQ(first.later_line, std::nullopt);
  const SimaStop& second = sima.stops[1];
  EXPECT_EQ(second.block_number + " " + second.block_name + " " + second.point_number + " " + second.point_name,
            "3 1-3 5 K-5");
  EXPECT_EQ(second.line, 22u);
  EXPECT_EQ(second.point_line, std::optional<std::uint64_t>(7));
}

TEST(SimaCodePage932, KeepsTheNamesBytesAndFindsPointsByName) {
  const Read read = ReadFile(Fixture("sima_cp932_names.sim"));
  // The record after the Ctrl-Z is not part of the input. The second
  // reference has no number, the third one no point has: both are found by
  // their names, 杭ソ (whose trail byte is a backslash) and ｷﾀ.
  ASSERT_EQ(read.polylines.size(), 1u);
  ExpectPolyline(read.polylines[0], {{"60288.117", "-39512.301", "12.350"},
                                     {"60281.950", "-39498.042", nullptr},
                                     {"60301.125", "-39490.500", nullptr},
                                     {"60288.117", "-39512.301", "12.350"}});
  const SimaReading& sima = read.Sima();
  EXPECT_EQ(sima.points, 3u);
  EXPECT_EQ(sima.skipped_records, (Skipped{{"G00", 1}, {"Z00", 2}}));

  const Read unknown = ReadFile(Fixture("sima_cp932_unknown_point.sim"));
  ASSERT_EQ(unknown.Sima().stops.size(), 1u);
  const SimaStop& stop = unknown.Sima().stops[0];
  EXPECT_EQ(stop.block_name,
            "3\x94\xd4"
            "12");                         // 3番12
  EXPECT_EQ(stop.point_name, "\xb7\xc0");  // ｷﾀ, half-width
}

TEST(SimaRead, TakesLinesAsTheLineReaderCutsThem) {
  struct Case {
    const char* name;
    std::string text;
    std::uint64_t points;
    Skipped skipped;
    std::uint64_t without_code;
  };
  const Case cases[] = {
      {"a byte-order mark before the header", "\xEF\xBB\xBFG00,04,T,\nA01,1,P,1,2,\n", 1, {{"G00", 1}}, 0},
      {"a byte-order mark anywhere else is text",
       "G00,04,T,\n\xEF\xBB\xBF"
       "A01,1,P,1,2,\n",
       0,
       {{"G00", 1}},
       1},
      {"CR LF, LF and no end on the last line", "A01,1,P,1,2,\r\nA01,2,Q,3,4,\nA01,3,R,5,6,", 3, {}, 0},
      {"a Ctrl-Z where a line begins ends the input",
       "A01,1,P,1,2,\n\x1A"
       "A01,2,Q,3,4,\n",
       1,
       {},
       0},
      {"a Ctrl-Z inside a line is a byte of it", "A01,1,P\x1A,1,2,\n", 1, {}, 0},
      {"blank lines are no records", "\n  \t\n\x81\x40\nA01,1,P,1,2,\n\n", 1, {}, 0},
      {"fields past the sixth are not read", "A01,1,P,1,2,3," + std::string(100000, ',') + "\n", 1, {}, 0},
  };
  for (const Case& c : cases) {
    const Read read = ReadText(c.text);
    EXPECT_EQ(read.Sima().points, c.points) << c.name;
    EXPECT_EQ(read.Sima().skipped_records, c.skipped) << c.name;
    EXPECT_EQ(read.Sima().lines_without_code, c.without_code) << c.name;
  }
}

TEST(SimaRead, ThrowsWhereTheReadingFailsAndNamesTheLine) {
  const TemporaryFile file("G00,04,T,\nA01,1,P,1,2,\nZ00," + std::string(100, 'x') + "\nA01,2,Q,3,4,\n");
  InputFile input(file.path());
  LineReader lines(input, LineReader::kDefaultBlockSize, 64);
  std::uint64_t line = 0;
  SimaPoints source(lines, nullptr, SimaAxes::kYX, line);
  ConversionReport report;
  report.reader = SimaReading{};
  PointCells cells;
  EXPECT_THROW(source.Next(report, cells), LineTooLongError);
  EXPECT_EQ(line, 3u);
  EXPECT_EQ(report.lines_read, 2u);
  EXPECT_EQ(report.Sima()->points, 1u);
}

TEST(SimaRead, ReadsCoordinatesAsEveryConversionReadsThem) {
  struct Case {
    const char* field;
    bool holds_number;
    bool as_written;
  };
  // The number characters of a field that holds a number, which the drawing
  // reads with ParseNumber as every field; a field without a digit before
  // any exponent letter is no coordinate, never 0 or INF. A field that is
  // not a number as written is warned of.
  const Case cases[] = {
      {" -39512.301", true, true},
      {"1e5", true, true},
      {"+.5", true, true},
      {"1e400", true, true},
      {"12.5m", true, false},
      {"1.2.3", true, false},
      {"X1E5", true, false},
      {"\x82\x50"
       "7",
       true, false},
      {"KE6051", false, false},
      {"E5", false, false},
      {"", false, false},
      {" - ", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const std::string field = c.field;
    const Read read = ReadText("A01,1,X," + field + ",2,3,\nA01,2,Y,4," + field + ",5,\nA01,3,H,6,7," + field +
                                   ",\nD00,1,L,\nB01,1,\nD99,\nD00,2,L,\nB01,2,\nD99,\nD00,3,L,\nB01,3,\nD99,\n",
                               SimaAxes::kXY);
    const std::string number = FilterNumberChars(field);
    if (c.holds_number) {
      ASSERT_EQ(read.polylines.size(), 3u);
      EXPECT_EQ(read.polylines[0][0].x, number);
      EXPECT_EQ(read.polylines[1][0].y, number);
      EXPECT_EQ(read.polylines[2][0].z, number);
    } else {
      // Points 1 and 2 have no coordinates, point 3 no height.
      ASSERT_EQ(read.polylines.size(), 1u);
      EXPECT_EQ(read.polylines[0][0].z, std::nullopt);
      EXPECT_EQ(read.Sima().missing_points, 2u);
    }
    const std::uint64_t partial = c.holds_number && !c.as_written ? 3 : 0;
    EXPECT_EQ(read.Sima().partial_coordinates.count, partial);
    EXPECT_EQ(read.Sima().partial_coordinates.lines, partial);
  }
}

TEST(SimaRead, IsNumberAsWrittenTakesTheSyntaxParseNumberReads) {
  for (const char* field :
       {"0", "-0", "007", "1.", ".5", "-.5", "+1", "1e5", "1e+05", "1E-3", "2.5E+2", "-39512.301"}) {
    EXPECT_TRUE(IsNumberAsWritten(field)) << field;
  }
  for (const char* field :
       {"-", "+", "--1", "+-1", "1e", "1e+", "1+2", "1-2", "1.2.3", "X1E5", "12.5m", " 1", "1 ", "1,5", "\x82\x50"}) {
    EXPECT_FALSE(IsNumberAsWritten(field)) << field;
  }
}

TEST(SimaRead, BlocksAndTheRecordsOutsideThem) {
  const Read read = ReadText(
      "B01,1,P,\n"  // no block open: skipped
      "D99,\n"      // no parcel open: skipped
      "D00,1,A,\n"
      "B01,1,P,\n"
      "D00,2,B,\n"  // ends parcel A
      "B01,2,Q,\n"
      "F99,\n"  // closes no parcel: skipped
      "D99,\n"
      "E00,route,\n"
      "a01,3,R,1,2,\n"  // no record code
      "1,2,3\n"
      "F00,7,0,20240501,1,\n"
      "D99,\n"  // closes no line: skipped
      "B01,4,S,,\n"
      "D00,3,C,\n"    // ends line 7
      "B01,3,R,\n");  // still open at the end: kept
  const SimaReading& sima = read.Sima();
  EXPECT_EQ(sima.parcels, 3u);
  EXPECT_EQ(sima.continuous_lines, 1u);
  // No point is given: each block stops at its first reference.
  ASSERT_EQ(sima.stops.size(), 4u);
  const auto named = [](const SimaStop& stop) {
    return std::string(stop.block == SimaBlock::kParcel ? "parcel " : "line ") + stop.block_number + " " +
           stop.block_name + ": " + stop.point_number + " " + stop.point_name;
  };
  EXPECT_EQ(named(sima.stops[0]), "parcel 1 A: 1 P");
  EXPECT_EQ(named(sima.stops[1]), "parcel 2 B: 2 Q");
  EXPECT_EQ(named(sima.stops[2]), "line 7 : 4 S");
  EXPECT_EQ(named(sima.stops[3]), "parcel 3 C: 3 R");
  EXPECT_EQ(sima.missing_points, 3u);
  EXPECT_EQ(sima.line_missing_points, 1u);
  EXPECT_EQ(sima.skipped_records, (Skipped{{"B01", 1}, {"D99", 2}, {"E00", 1}, {"F99", 1}}));
  EXPECT_EQ(sima.lines_without_code, 2u);
  EXPECT_EQ(sima.blocks_left_open.first_lines, (std::vector<std::uint64_t>{5, 15}));
}

TEST(SimaRead, FindsAPointByNumberThenByNameAmongThoseBeforeIt) {
  const std::string points =
      "A01,1,K-1,0,0,\n"
      "A01,2,K-2,1,0,\n"
      "A01,3,K-1,2,0,\n"
      "A01,1,DUP,3,0,\n"
      "A01,,NAMED,4,0,\n";
  struct Case {
    const char* name;
    const char* reference;
    const char* x;  // of the point found, or nothing
  };
  const Case cases[] = {
      {"by number", "B01,2,,", "1"},
      {"by number, the name not looked at", "B01,2,K-1,", "1"},
      {"by name when the number is empty", "B01,,K-2,", "1"},
      {"by name when no point has the number", "B01,7,K-2,", "1"},
      {"the first of two points of one number", "B01,1,,", "0"},
      {"the first of two points of one name", "B01,,K-1,", "0"},
      {"a point that has a name and no number", "B01,,NAMED,", "4"},
      {"an empty number finds no point without one", "B01,,,", nullptr},
      {"neither found", "B01,8,K-8,", nullptr},
  };
  for (const Case& c : cases) {
    const Read read = ReadText(points + "D00,1,L,\n" + c.reference + "\nD99,\n", SimaAxes::kXY);
    if (c.x != nullptr) {
      ASSERT_EQ(read.polylines.size(), 1u) << c.name;
      EXPECT_EQ(read.polylines[0][0].x, c.x) << c.name;
    } else {
      EXPECT_TRUE(read.polylines.empty()) << c.name;
      EXPECT_EQ(read.Sima().missing_points, 1u) << c.name;
    }
  }
}

TEST(SimaRead, DrawsEachBlockAsItIsClosed) {
  // The points of four corners, named by their x, and blocks through them:
  // a parcel closed back to its first point, a continuous line as listed.
  const std::string points = "A01,0,A,0,0,\nA01,1,B,1,0,\nA01,2,C,2,0,\nA01,3,D,3,0,\n";
  struct Case {
    const char* name;
    const char* open;
    const char* close;
    std::vector<const char*> references;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      {"four corners", "D00,1,P,", "D99,", {"0", "1", "2", "3"}, {"0", "1", "2", "3", "0"}},
      {"the closing corner written out is not drawn twice",
       "D00,1,P,",
       "D99,",
       {"0", "1", "2", "3", "0"},
       {"0", "1", "2", "3", "0"}},
      {"a corner met twice on the way is drawn as given",
       "D00,1,P,",
       "D99,",
       {"0", "1", "0", "2"},
       {"0", "1", "0", "2", "0"}},
      {"two points are one side", "D00,1,P,", "D99,", {"0", "1"}, {"0", "1"}},
      {"two points and the first again: one side", "D00,1,P,", "D99,", {"0", "1", "0"}, {"0", "1"}},
      {"one point", "D00,1,P,", "D99,", {"2"}, {"2"}},
      {"a line is open", "F00,1,0,20240501,4,", "F99,", {"0", "1", "2", "3"}, {"0", "1", "2", "3"}},
      {"a line ending at its first point is closed",
       "F00,1,0,20240501,4,",
       "F99,",
       {"0", "1", "2", "0"},
       {"0", "1", "2", "0"}},
      {"a line of two points", "F00,1,", "F99,", {"3", "1"}, {"3", "1"}},
  };
  for (const Case& c : cases) {
    std::string text = points + c.open + "\n";
    for (const char* reference : c.references) text += std::string("B01,") + reference + ",,,\n";
    text += std::string(c.close) + "\n";
    const Read read = ReadText(text, SimaAxes::kXY);
    ASSERT_EQ(read.polylines.size(), 1u) << c.name;
    EXPECT_EQ(XsOf(read.polylines[0]), c.drawn) << c.name;
  }
  EXPECT_TRUE(ReadText(points + "D00,1,P,\nD99,\nF00,1,\nF99,\n").polylines.empty()) << "blocks of no point";
}

TEST(SimaRead, TellsOfAPointGivenOnlyAfterTheBlockThatNamesIt) {
  const Read read = ReadText(
      "A01,1,K-1,0,0,\n"
      "D00,1,L,\n"
      "B01,1,K-1,\n"
      "B01,2,K-2,\n"  // given on line 8
      "B01,1,K-1,\n"
      "D99,\n"
      "F00,1,\n"
      "A01,2,K-2,1,0,\n"
      "B01,3,K-3,,\n"  // named K-3 on line 11
      "F99,\n"
      "A01,9,K-3,2,0,\n",
      SimaAxes::kXY);
  ASSERT_EQ(read.polylines.size(), 1u);
  EXPECT_EQ(XsOf(read.polylines[0]), std::vector<std::string>{"0"});
  const SimaReading& sima = read.Sima();
  ASSERT_EQ(sima.stops.size(), 2u);
  EXPECT_EQ(sima.stops[0].later_line, std::optional<std::uint64_t>(8));
  EXPECT_EQ(sima.stops[1].block, SimaBlock::kContinuousLine);
  EXPECT_EQ(sima.stops[1].later_line, std::optional<std::uint64_t>(11));
}

TEST(SimaRead, WarnsOfAPointNumberGivenAgainWithOtherCoordinates) {
  struct Case {
    const char* name;
    const char* again;
    bool warned;
  };
  const Case cases[] = {
      {"the same texts", "A01,1,P,1.5,2,3,", false},
      {"the same numbers, written otherwise", "A01,1,Q, 1.50 ,2.0,3e0,", false},
      {"another X", "A01,1,P,1.6,2,3,", true},
      {"no height", "A01,1,P,1.5,2,,", true},
      {"no coordinates", "A01,1,P,,,,", true},
      {"beyond the double range", "A01,1,P,1e400,2,3,", true},
  };
  for (const Case& c : cases) {
    const Read read =
        ReadText(std::string("A01,1,P,1.5,2,3,\n") + c.again + "\nD00,1,L,\nB01,1,\nD99,\n", SimaAxes::kXY);
    EXPECT_EQ(read.Sima().repeated_points.count, c.warned ? 1u : 0u) << c.name;
    if (c.warned) {
      EXPECT_EQ(read.Sima().repeated_points.first_lines, std::vector<std::uint64_t>{2}) << c.name;
    }
    // The first is the one drawn.
    ASSERT_EQ(read.polylines.size(), 1u) << c.name;
    EXPECT_EQ(read.polylines[0][0].x, "1.5") << c.name;
  }
}

// The table keeps its records in chunks of 16 MiB; a point whose record is
// larger takes a chunk of its own, and the points after it go on in the next.
TEST(SimaRead, KeepsAPointLargerThanAChunkOfTheTable) {
  const std::string long_name(std::size_t{17} << 20, 'N');
  const Read read = ReadText("A01,1,P,1,2,\nA01,2," + long_name + ",3,4,\nA01,3,Q,5,6,\nD00,1,L,\nB01,1,\nB01,," +
                                 long_name + ",\nB01,3,\nD99,\n",
                             SimaAxes::kXY);
  ASSERT_EQ(read.polylines.size(), 1u);
  EXPECT_EQ(XsOf(read.polylines[0]), (std::vector<std::string>{"1", "3", "5", "1"}));
}

TEST(SimaLargeParcel, OfOverAThousandPointsIsDrawnWholeEachWayRound) {
  // 1500 corners of a polygon, and the same corners listed backwards as a
  // second parcel.
  constexpr int kCorners = 1500;
  std::string text = "G00,04,LARGE,\nA00,\n";
  std::vector<std::pair<std::string, std::string>> coordinates;
  char buffer[128];
  for (int i = 0; i < kCorners; ++i) {
    const double angle = 6.283185307179586 * i / kCorners;
    std::snprintf(buffer, sizeof buffer, "%.3f", -39500.0 + 250.0 * std::cos(angle));
    const std::string x = buffer;
    std::snprintf(buffer, sizeof buffer, "%.3f", 60300.0 + 250.0 * std::sin(angle));
    coordinates.emplace_back(x, buffer);
    text += "A01," + std::to_string(i + 1) + ",P" + std::to_string(i + 1) + "," + x + "," + buffer + ",,\n";
  }
  text += "A99,\nD00,1,ROUND,\n";
  for (int i = 0; i < kCorners; ++i) text += "B01," + std::to_string(i + 1) + ",\n";
  text += "D99,\nD00,2,BACKWARDS,\n";
  for (int i = kCorners; i > 0; --i) text += "B01," + std::to_string(i) + ",\n";
  text += "D99,\n";

  const Read read = ReadText(text);
  ASSERT_EQ(read.Sima().points, static_cast<std::uint64_t>(kCorners));
  ASSERT_EQ(read.polylines.size(), 2u);
  const Polyline& round = read.polylines[0];
  const Polyline& backwards = read.polylines[1];
  ASSERT_EQ(round.size(), static_cast<std::size_t>(kCorners + 1));
  ASSERT_EQ(backwards.size(), static_cast<std::size_t>(kCorners + 1));
  for (int i = 0; i <= kCorners; ++i) {
    const auto& [x, y] = coordinates[static_cast<std::size_t>(i % kCorners)];
    const auto& [back_x, back_y] = coordinates[static_cast<std::size_t>((kCorners - 1 - i % kCorners))];
    ASSERT_EQ(round[static_cast<std::size_t>(i)].x, y) << i;
    ASSERT_EQ(round[static_cast<std::size_t>(i)].y, x) << i;
    ASSERT_EQ(backwards[static_cast<std::size_t>(i)].x, back_y) << i;
    ASSERT_EQ(backwards[static_cast<std::size_t>(i)].y, back_x) << i;
  }
}

TEST(SimaLooksLikeSima, TellsByTheFirstRecordAfterAByteOrderMarkAndBlankLines) {
  struct Case {
    const char* name;
    std::string first_bytes;
    bool sima;
  };
  const Case cases[] = {
      {"header", "G00,04,T,\r\nZ00,x,\r\n", true},
      {"title", "Z00, /* coordinates */,\n", true},
      {"coordinate block", "A00,\nA01,1,P,1,2,\n", true},
      {"a point first", "A01,    1,K-1 , -39512.301,  60288.117,,", true},
      {"a code alone on its line", "A00\r\n", true},
      {"padding around the code", "  A01 ,1,P,1,2,\n", true},
      {"after a byte-order mark and blank lines", "\xEF\xBB\xBF\r\n \t\n\x81\x40\nG00,04,T,", true},
      {"a parcel first", "D00,1,3-12,\n", false},
      {"a coordinate line", "1,-39512.301,60288.117\nA01,1,P,1,2,\n", false},
      {"a heading that starts like a code", "A01X,Y\n", false},
      {"lower case", "a01,1,P,1,2,\n", false},
      {"nothing", "", false},
      {"blank lines only", "\n\r\n  \n", false},
      {"a Ctrl-Z before the first record",
       "\n\x1A"
       "G00,04,T,\n",
       false},
      {"a byte-order mark on the second line", "\n\xEF\xBB\xBFG00,04,T,\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeSima(c.first_bytes), c.sima) << c.name;
}

}  // namespace
}  // namespace lintaro
