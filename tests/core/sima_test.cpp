#include "core/sima.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/extended.h"
#include "core/input_file.h"
#include "core/line_reader.h"
#include "core/parse_number.h"
#include "core/text_functions.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::Fixture;
using testing_support::TemporaryFile;
using Skipped = std::map<std::string, std::uint64_t, std::less<>>;

// Every coordinate is the double the conversion reads from the same text.
double Read(std::string_view text) { return ParseNumber(FilterNumberChars(text)); }

// A point as a surveyor reads it off the file: its coordinates as the texts
// in the record, no x and y for a point without coordinates, no h for one
// without a height.
struct ExpectedPoint {
  std::string number;
  std::string name;
  const char* x;
  const char* y;
  const char* h;
};

void ExpectPoints(const SimaData& data, const std::vector<ExpectedPoint>& expected) {
  ASSERT_EQ(data.points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SimaPoint& point = data.points[i];
    const ExpectedPoint& want = expected[i];
    SCOPED_TRACE("point " + want.number + " " + want.name);
    EXPECT_EQ(point.number, want.number);
    EXPECT_EQ(point.name, want.name);
    EXPECT_EQ(point.located, want.x != nullptr);
    if (want.x != nullptr) {
      EXPECT_EQ(point.x, Read(want.x));
      EXPECT_EQ(point.y, Read(want.y));
    }
    EXPECT_EQ(point.h, want.h != nullptr ? std::optional<double>(Read(want.h)) : std::nullopt);
  }
}

// A polyline point as the texts of its plan x, y and height.
struct ExpectedPlanPoint {
  const char* x;
  const char* y;
  const char* h;
};

void ExpectPolyline(const SimaPolyline& polyline, const std::vector<ExpectedPlanPoint>& expected) {
  ASSERT_EQ(polyline.points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SimaPolylinePoint& point = polyline.points[i];
    SCOPED_TRACE("polyline point " + std::to_string(i));
    EXPECT_EQ(point.x, Read(expected[i].x));
    EXPECT_EQ(point.y, Read(expected[i].y));
    EXPECT_EQ(point.has_height, expected[i].h != nullptr);
    EXPECT_EQ(point.z, expected[i].h != nullptr ? Read(expected[i].h) : 0.0);
  }
}

std::vector<std::string> ReferenceNumbers(const SimaParcel& parcel) {
  std::vector<std::string> numbers;
  for (const SimaPointReference& reference : parcel.points) numbers.push_back(reference.number);
  return numbers;
}

SimaData ReadText(std::string_view text, std::size_t max_line_bytes = 0) {
  const TemporaryFile file(text);
  return ReadSima(file.path(), max_line_bytes);
}

TEST(SimaPointsOnly, GivesItsPointsAndWarnsWithTheColumnsThatJoinThem) {
  const SimaData data = ReadSima(Fixture("sima_points_only.sim"));
  ExpectPoints(data, {
                         {"1", "KE6051", "-39512.301", "60288.117", "12.350"},
                         {"2", "KE6052", "-39498.042", "60281.950", nullptr},
                         {"3", "T.3", "-39490.500", "60301.125", "12.875"},
                     });
  EXPECT_TRUE(data.parcels.empty());
  EXPECT_EQ(data.skipped_records, (Skipped{{"G00", 1}, {"Z00", 1}}));
  EXPECT_EQ(data.lines_read, 7u);

  const SimaDrawing drawing = DrawSima(data);
  EXPECT_TRUE(drawing.polylines.empty());
  EXPECT_TRUE(drawing.points_only);
  // Point 2 has no height: with a third column its record would be passed
  // over.
  const SimaReading reading = SimaReadingOf(data, drawing);
  ASSERT_TRUE(reading.PointsOnly());
  EXPECT_EQ(ColumnNumbersText(*reading.joining_columns), "5,4");
  const SimaReading file_order = SimaReadingOf(data, DrawSima(data, SimaAxes::kXY));
  ASSERT_TRUE(file_order.PointsOnly());
  EXPECT_EQ(ColumnNumbersText(*file_order.joining_columns), "4,5");
}

TEST(SimaJoiningColumns, NameTheHeightOnlyWhenEveryPointWithCoordinatesHasOne) {
  const auto point = [](bool located, std::optional<double> h) {
    SimaPoint p;
    p.located = located;
    p.h = h;
    return p;
  };
  struct Case {
    const char* name;
    std::vector<SimaPoint> points;
    const char* yx;
    const char* xy;
  };
  const Case cases[] = {
      {"every point has a height", {point(true, 1.5), point(true, 0.0)}, "5,4,6", "4,5,6"},
      {"one has none", {point(true, 1.5), point(true, std::nullopt)}, "5,4", "4,5"},
      {"a point without coordinates counts for nothing",
       {point(true, 1.5), point(false, std::nullopt)},
       "5,4,6",
       "4,5,6"},
      {"no point has coordinates", {point(false, 1.5)}, "5,4", "4,5"},
  };
  for (const Case& c : cases) {
    SimaData data;
    data.points = c.points;
    EXPECT_EQ(ColumnNumbersText(JoiningColumns(data, SimaAxes::kYX)), c.yx) << c.name;
    EXPECT_EQ(ColumnNumbersText(JoiningColumns(data, SimaAxes::kXY)), c.xy) << c.name;
  }
}

TEST(SimaAdjacentParcels, ReadAsTwoLotsSharingASide) {
  const SimaData data = ReadSima(Fixture("sima_adjacent_parcels.sim"));
  ExpectPoints(data, {
                         {"1", "K-1", "-39500.125", "60280.250", "12.350"},
                         {"2", "K-2", "-39500.375", "60300.500", "12.400"},
                         {"3", "K-3", "-39520.625", "60300.750", "12.300"},
                         {"4", "K-4", "-39520.875", "60280.000", nullptr},
                         {"5", "K-5", "-39500.500", "60320.125", nullptr},
                         {"6", "K-6", "-39520.250", "60320.375", nullptr},
                     });
  ASSERT_EQ(data.parcels.size(), 2u);
  EXPECT_EQ(data.parcels[0].number, "1");
  EXPECT_EQ(data.parcels[0].name, "3-12");
  EXPECT_EQ(ReferenceNumbers(data.parcels[0]), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(data.parcels[0].points[1].name, "K-2");
  EXPECT_EQ(data.parcels[0].points[1].line, 15u);
  EXPECT_EQ(data.parcels[1].number, "2");
  EXPECT_EQ(data.parcels[1].name, "3-13");
  EXPECT_EQ(ReferenceNumbers(data.parcels[1]), (std::vector<std::string>{"2", "5", "6", "3"}));
  EXPECT_FALSE(data.parcels[0].open);
  EXPECT_FALSE(data.parcels[1].open);
  // The C03 after each B01 holds a side's length and direction.
  EXPECT_EQ(data.skipped_records, (Skipped{{"C03", 4}, {"G00", 1}, {"Z00", 2}}));
  EXPECT_EQ(data.lines_without_code, 0u);
}

TEST(SimaAdjacentParcels, DrawnClosedInBothAxisOrdersTheSharedSideEachWayRound) {
  const SimaData data = ReadSima(Fixture("sima_adjacent_parcels.sim"));
  struct Case {
    SimaAxes axes;
    std::vector<ExpectedPlanPoint> lot_12;
    std::vector<ExpectedPlanPoint> lot_13;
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
    const SimaDrawing drawing = DrawSima(data, c.axes);
    ASSERT_EQ(drawing.polylines.size(), 2u);
    EXPECT_EQ(drawing.polylines[0].parcel, 0u);
    EXPECT_TRUE(drawing.polylines[0].closed);
    ExpectPolyline(drawing.polylines[0], c.lot_12);
    EXPECT_EQ(drawing.polylines[1].parcel, 1u);
    EXPECT_TRUE(drawing.polylines[1].closed);
    ExpectPolyline(drawing.polylines[1], c.lot_13);
    EXPECT_TRUE(drawing.missing_points.empty());
    EXPECT_FALSE(drawing.points_only);
    const SimaReading reading = SimaReadingOf(data, drawing);
    EXPECT_EQ(reading.missing_points, 0u);
    EXPECT_FALSE(reading.PointsOnly());
  }
}

TEST(SimaMissingPoint, StopsItsParcelWithAWarningAndTheOthersAreDrawn) {
  const SimaData data = ReadSima(Fixture("sima_missing_point.sim"));
  ASSERT_EQ(data.points.size(), 5u);
  EXPECT_FALSE(data.points[4].located);
  ASSERT_EQ(data.parcels.size(), 3u);

  const SimaDrawing drawing = DrawSima(data, SimaAxes::kXY);
  // Parcel 3 stops at its first point and gives no polyline.
  ASSERT_EQ(drawing.polylines.size(), 2u);
  EXPECT_EQ(drawing.polylines[0].parcel, 0u);
  EXPECT_TRUE(drawing.polylines[0].closed);
  ExpectPolyline(drawing.polylines[0], {{"-39500", "60280", nullptr},
                                        {"-39500", "60300", nullptr},
                                        {"-39520", "60300", nullptr},
                                        {"-39520", "60280", nullptr},
                                        {"-39500", "60280", nullptr}});
  // Parcel 2 up to the point before K-9, not closed across the lot.
  EXPECT_EQ(drawing.polylines[1].parcel, 1u);
  EXPECT_FALSE(drawing.polylines[1].closed);
  ExpectPolyline(drawing.polylines[1], {{"-39500", "60280", nullptr}, {"-39500", "60300", nullptr}});

  ASSERT_EQ(drawing.missing_points.size(), 2u);
  EXPECT_EQ(drawing.missing_points[0].parcel, 1u);
  EXPECT_EQ(drawing.missing_points[0].reference, 2u);
  EXPECT_EQ(drawing.missing_points[0].point, std::nullopt);
  EXPECT_EQ(drawing.missing_points[1].parcel, 2u);
  EXPECT_EQ(drawing.missing_points[1].reference, 0u);
  EXPECT_EQ(drawing.missing_points[1].point, std::optional<std::size_t>(4));
  const SimaReading reading = SimaReadingOf(data, drawing);
  EXPECT_EQ(reading.missing_points, 2u);
  ASSERT_EQ(reading.stopped_parcels.size(), 2u);
  const SimaStoppedParcel& first = reading.stopped_parcels[0];
  EXPECT_EQ(first.parcel_number + " " + first.parcel_name + " " + first.point_number + " " + first.point_name,
            "2 1-2 9 K-9");
  EXPECT_EQ(first.line, 18u);
  EXPECT_EQ(first.point_line, std::nullopt);
  const SimaStoppedParcel& second = reading.stopped_parcels[1];
  EXPECT_EQ(second.parcel_number + " " + second.parcel_name + " " + second.point_number + " " + second.point_name,
            "3 1-3 5 K-5");
  EXPECT_EQ(second.line, 22u);
  EXPECT_EQ(second.point_line, std::optional<std::uint64_t>(7));
}

TEST(SimaCodePage932, KeepsTheNamesBytesAndFindsPointsByName) {
  const SimaData data = ReadSima(Fixture("sima_cp932_names.sim"));
  const std::string boundary_a = "\x8b\xab\x8a\x45\x83\x41";  // 境界ア: the trail bytes of 界 and ア are E and A
  const std::string stake_so = "\x8d\x59\x83\x5c";            // 杭ソ: the trail byte of ソ is a backslash
  const std::string kita = "\xb7\xc0";                        // ｷﾀ, half-width
  // The record after the Ctrl-Z is not part of the input.
  ExpectPoints(data, {
                         {"11", boundary_a, "-39512.301", "60288.117", "12.350"},
                         {"12", stake_so, "-39498.042", "60281.950", nullptr},
                         {"13", kita, "-39490.500", "60301.125", nullptr},
                     });
  ASSERT_EQ(data.parcels.size(), 1u);
  EXPECT_EQ(data.parcels[0].name,
            "3\x94\xd4"
            "12");  // 3番12
  EXPECT_EQ(data.skipped_records, (Skipped{{"G00", 1}, {"Z00", 2}}));

  // The second reference has no number, the third one no point has: both
  // are found by name.
  const SimaDrawing drawing = DrawSima(data);
  ASSERT_EQ(drawing.polylines.size(), 1u);
  ExpectPolyline(drawing.polylines[0], {{"60288.117", "-39512.301", "12.350"},
                                        {"60281.950", "-39498.042", nullptr},
                                        {"60301.125", "-39490.500", nullptr},
                                        {"60288.117", "-39512.301", "12.350"}});
}

TEST(SimaRead, TakesLinesAsTheLineReaderCutsThem) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t points;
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
  };
  for (const Case& c : cases) {
    const SimaData data = ReadText(c.text);
    EXPECT_EQ(data.points.size(), c.points) << c.name;
    EXPECT_EQ(data.skipped_records, c.skipped) << c.name;
    EXPECT_EQ(data.lines_without_code, c.without_code) << c.name;
  }
}

TEST(SimaRead, ThrowsWhereTheReadingFailsAndNamesTheLine) {
  {
    const TemporaryFile file("G00,04,T,\nA01,1,P,1,2,\nZ00," + std::string(100, 'x') + "\nA01,2,Q,3,4,\n");
    InputFile input(file.path());
    std::uint64_t line = 0;
    EXPECT_THROW(ReadSima(input, 64, line), LineTooLongError);
    EXPECT_EQ(line, 3u);
  }
  {
    const TemporaryFile file("A00,\nA01,1,P,1e400,0,\nA99,\n");
    InputFile input(file.path());
    std::uint64_t line = 0;
    EXPECT_THROW(ReadSima(input, 0, line), FloatOverflowError);
    EXPECT_EQ(line, 2u);
  }
  {
    const TemporaryFile file("A00,\nA01,1,P,1,2,\nA99,\n");
    InputFile input(file.path());
    std::uint64_t line = 0;
    EXPECT_EQ(ReadSima(input, 0, line).points.size(), 1u);
    EXPECT_EQ(line, 4u);
  }
  EXPECT_THROW(ReadSima(Fixture("no_such_file.sim")), FileError);
}

TEST(SimaRead, ReadsCoordinatesAsEveryConversionReadsThem) {
  struct Case {
    const char* field;
    bool holds_number;
  };
  // The number characters of a field that holds a number, read by
  // ParseNumber; a field without a digit before any exponent letter is no
  // coordinate, never 0 or INF.
  const Case cases[] = {
      {" -39512.301", true},
      {"12.5m", true},
      {"1e5", true},
      {"+.5", true},
      {"1.2.3", true},
      {"\x82\x50"
       "7",
       true},
      {"KE6051", false},
      {"E5", false},
      {"", false},
      {" - ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const std::string field = c.field;
    const SimaData data =
        ReadText("A01,1,X," + field + ",2,3,\nA01,2,Y,4," + field + ",5,\nA01,3,H,6,7," + field + ",\n");
    ASSERT_EQ(data.points.size(), 3u);
    EXPECT_EQ(data.points[0].located, c.holds_number);
    EXPECT_EQ(data.points[1].located, c.holds_number);
    if (c.holds_number) {
      EXPECT_EQ(data.points[0].x, Read(field));
      EXPECT_EQ(data.points[1].y, Read(field));
    }
    EXPECT_EQ(data.points[2].h, c.holds_number ? std::optional<double>(Read(field)) : std::nullopt);
  }
}

TEST(SimaRead, ParcelBlocksAndTheRecordsOutsideThem) {
  const SimaData data = ReadText(
      "B01,1,P,\n"  // no parcel open: skipped
      "D99,\n"      // no parcel open: skipped
      "D00,1,A,\n"
      "B01,1,P,\n"
      "D00,2,B,\n"  // ends parcel A
      "B01,2,Q,\n"
      "D99,\n"
      "E00,route,\n"
      "a01,3,R,1,2,\n"  // no record code
      "1,2,3\n"
      "D00,3,C,\n"
      "B01,3,R,\n");  // still open at the end: kept
  ASSERT_EQ(data.parcels.size(), 3u);
  EXPECT_EQ(data.parcels[0].name, "A");
  EXPECT_EQ(ReferenceNumbers(data.parcels[0]), std::vector<std::string>{"1"});
  EXPECT_EQ(data.parcels[1].name, "B");
  EXPECT_EQ(ReferenceNumbers(data.parcels[1]), std::vector<std::string>{"2"});
  EXPECT_EQ(data.parcels[2].name, "C");
  EXPECT_EQ(data.parcels[2].line, 11u);
  EXPECT_EQ(ReferenceNumbers(data.parcels[2]), std::vector<std::string>{"3"});
  EXPECT_TRUE(data.points.empty());
  EXPECT_EQ(data.skipped_records, (Skipped{{"B01", 1}, {"D99", 1}, {"E00", 1}}));
  EXPECT_EQ(data.lines_without_code, 2u);
}

// Points at (X, Y) = (i, 10 i), so that the kXY drawing's x names the point.
SimaData PointsNumbered(const std::vector<std::pair<std::string, std::string>>& numbers_and_names) {
  SimaData data;
  for (std::size_t i = 0; i < numbers_and_names.size(); ++i) {
    SimaPoint& point = data.points.emplace_back();
    point.number = numbers_and_names[i].first;
    point.name = numbers_and_names[i].second;
    point.located = true;
    point.x = static_cast<double>(i);
    point.y = 10.0 * static_cast<double>(i);
  }
  return data;
}

TEST(SimaDraw, FindsAPointByNumberThenByName) {
  SimaData data = PointsNumbered({{"1", "K-1"}, {"2", "K-2"}, {"3", "K-1"}, {"1", "DUP"}, {"", "NAMED"}});
  struct Case {
    const char* name;
    SimaPointReference reference;
    std::optional<double> point;  // its index, which its x is
  };
  const Case cases[] = {
      {"by number", {"2", "", 0}, 1},
      {"by number, the name not looked at", {"2", "K-1", 0}, 1},
      {"by name when the number is empty", {"", "K-2", 0}, 1},
      {"by name when no point has the number", {"7", "K-2", 0}, 1},
      {"the first of two points of one number", {"1", "", 0}, 0},
      {"the first of two points of one name", {"", "K-1", 0}, 0},
      {"a point that has a name and no number", {"", "NAMED", 0}, 4},
      {"an empty number finds no point without one", {"", "", 0}, std::nullopt},
      {"neither found", {"8", "K-8", 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    data.parcels.assign(1, SimaParcel{});
    data.parcels[0].points = {c.reference};
    const SimaDrawing drawing = DrawSima(data, SimaAxes::kXY);
    if (c.point) {
      ASSERT_EQ(drawing.polylines.size(), 1u) << c.name;
      EXPECT_EQ(drawing.polylines[0].points[0].x, *c.point) << c.name;
    } else {
      EXPECT_TRUE(drawing.polylines.empty()) << c.name;
      EXPECT_EQ(drawing.missing_points.size(), 1u) << c.name;
    }
  }
}

TEST(SimaDraw, ClosesAParcelBackToItsFirstPointOnce) {
  SimaData data = PointsNumbered({{"0", "A"}, {"1", "B"}, {"2", "C"}, {"3", "D"}});
  struct Case {
    const char* name;
    std::vector<std::string> references;
    bool open;
    std::vector<double> drawn;  // the points' indices
    bool closed;
  };
  const Case cases[] = {
      {"four corners", {"0", "1", "2", "3"}, false, {0, 1, 2, 3, 0}, true},
      {"the closing corner written out is not drawn twice", {"0", "1", "2", "3", "0"}, false, {0, 1, 2, 3, 0}, true},
      {"a corner met twice on the way is drawn as given", {"0", "1", "0", "2"}, false, {0, 1, 0, 2, 0}, true},
      {"open", {"0", "1", "2", "3"}, true, {0, 1, 2, 3}, false},
      {"open, ending at its first point", {"0", "1", "2", "0"}, true, {0, 1, 2, 0}, false},
      {"two points are one side", {"0", "1"}, false, {0, 1}, false},
      {"two points and the first again: one side", {"0", "1", "0"}, false, {0, 1}, false},
      {"one point", {"2"}, false, {2}, false},
  };
  for (const Case& c : cases) {
    data.parcels.assign(1, SimaParcel{});
    data.parcels[0].open = c.open;
    for (const std::string& number : c.references) data.parcels[0].points.push_back({number, "", 0});
    const SimaDrawing drawing = DrawSima(data, SimaAxes::kXY);
    ASSERT_EQ(drawing.polylines.size(), 1u) << c.name;
    std::vector<double> drawn;
    for (const SimaPolylinePoint& point : drawing.polylines[0].points) drawn.push_back(point.x);
    EXPECT_EQ(drawn, c.drawn) << c.name;
    EXPECT_EQ(drawing.polylines[0].closed, c.closed) << c.name;
  }
  data.parcels.assign(1, SimaParcel{});
  EXPECT_TRUE(DrawSima(data).polylines.empty()) << "a parcel of no point";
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

  const SimaData data = ReadText(text);
  ASSERT_EQ(data.points.size(), static_cast<std::size_t>(kCorners));
  const SimaDrawing drawing = DrawSima(data);
  ASSERT_EQ(drawing.polylines.size(), 2u);
  const std::vector<SimaPolylinePoint>& round = drawing.polylines[0].points;
  const std::vector<SimaPolylinePoint>& backwards = drawing.polylines[1].points;
  ASSERT_EQ(round.size(), static_cast<std::size_t>(kCorners + 1));
  ASSERT_EQ(backwards.size(), static_cast<std::size_t>(kCorners + 1));
  for (int i = 0; i <= kCorners; ++i) {
    const auto& [x, y] = coordinates[static_cast<std::size_t>(i % kCorners)];
    const auto& [back_x, back_y] = coordinates[static_cast<std::size_t>((kCorners - 1 - i % kCorners))];
    ASSERT_EQ(round[static_cast<std::size_t>(i)].x, Read(y)) << i;
    ASSERT_EQ(round[static_cast<std::size_t>(i)].y, Read(x)) << i;
    ASSERT_EQ(backwards[static_cast<std::size_t>(i)].x, Read(back_y)) << i;
    ASSERT_EQ(backwards[static_cast<std::size_t>(i)].y, Read(back_x)) << i;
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
