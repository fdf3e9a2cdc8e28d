// What is drawn of the points (marks, closed outlines) and where polylines
// end (the multi-segment convention, NaN lines, a line-id column), checked
// segment by segment on the fixtures made for each and on tables of lines.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/conversion.h"
#include "core/plan_view.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::Fixture;
using testing_support::TemporaryFile;
using Lines = std::vector<std::string>;
using Point = std::array<double, 3>;
using enum DrawingMode;

struct Drawn {
  Lines lines;  // the output's lines after the header
  ConversionResult result;
  std::vector<Segment> segments;
};

Drawn DrawPath(const std::string& path, ConversionOptions options) {
  SegmentList segments;
  options.observer = &segments;
  OutputArea area;
  Drawn drawn;
  drawn.result = Convert(path, options, area);
  const std::string text(area.Text());
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    drawn.lines.emplace_back(text.substr(start, end - start));
  }
  const std::size_t header = options.mode == kVextal ? 1 : 3;
  drawn.lines.erase(drawn.lines.begin(), drawn.lines.begin() + static_cast<std::ptrdiff_t>(header));
  drawn.segments = segments.TakeSegments();
  return drawn;
}

Drawn DrawText(const std::string& contents, const ConversionOptions& options) {
  TemporaryFile file(contents);
  return DrawPath(file.path(), options);
}

ConversionOptions Options(DrawingMode mode, Drawing drawing, Layout layout = ByLines{}) {
  ConversionOptions options;
  options.mode = mode;
  options.reading.layout = std::move(layout);
  options.reading.drawing = drawing;
  return options;
}

const std::string kIs = "\x81\x40";
std::string Line(const std::string& numbers) { return kIs + "LINE" + kIs + numbers; }
std::string Line2D(const std::string& numbers) { return kIs + "LINE2D" + kIs + "n, " + numbers; }
std::string Line3D(const std::string& numbers) { return kIs + "LINE3D" + kIs + "n, " + numbers; }

// The points the polylines of `segments` pass through, in order.
std::vector<Point> PointsOf(const std::vector<Segment>& segments) {
  std::vector<Point> points;
  for (const Segment& segment : segments) {
    if (segment.starts_polyline) points.push_back(segment.from);
    points.push_back(segment.to);
  }
  return points;
}

// The polylines of `segments`: each a run of segments going on from the one
// before, as its points.
std::vector<std::vector<Point>> PolylinesOf(const std::vector<Segment>& segments) {
  std::vector<std::vector<Point>> polylines;
  for (const Segment& segment : segments) {
    if (segment.starts_polyline) polylines.push_back({segment.from});
    EXPECT_EQ(polylines.back().back(), segment.from) << "a segment that goes on starts where the one before ended";
    polylines.back().push_back(segment.to);
  }
  return polylines;
}

// Every point of `points` drawn as its mark, in order: two segments through
// it of the width `size`, the one across, then the one up, joined to
// nothing.
void ExpectMarks(const std::vector<Segment>& marks, const std::vector<Point>& points, double size, SegmentKind kind) {
  ASSERT_EQ(marks.size(), 2 * points.size());
  const double half = size / 2;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    const Segment& across = marks[2 * i];
    const Segment& up = marks[2 * i + 1];
    SCOPED_TRACE("point " + std::to_string(i + 1));
    for (const Segment* segment : {&across, &up}) {
      EXPECT_TRUE(segment->mark);
      EXPECT_TRUE(segment->starts_polyline);
      EXPECT_EQ(segment->kind, kind);
    }
    EXPECT_EQ(across.from, (Point{p[0] - half, p[1], p[2]}));
    EXPECT_EQ(across.to, (Point{p[0] + half, p[1], p[2]}));
    EXPECT_EQ(up.from, (Point{p[0], p[1] - half, p[2]}));
    EXPECT_EQ(up.to, (Point{p[0], p[1] + half, p[2]}));
  }
}

TEST(Marks, EachPointOfAPointListIsAMarkOfItsOwn) {
  struct Case {
    const char* fixture;
    DrawingMode mode;
    const char* columns;
    InputEncoding encoding;
    double size;  // found from the box of the points
    SegmentKind kind;
  };
  const Case cases[] = {
      // Easting and northing, 80 m by 60 m: 0.8 rounds down to 0.5.
      {"survey_point_list_pnezd_descriptions.csv", kVextal3D, "3,2,4", InputEncoding::kCp932, 0.5,
       SegmentKind::kLine3D},
      {"survey_point_list_pnezd_descriptions.csv", kVextal, "3,2", InputEncoding::kCp932, 0.5, SegmentKind::kLine},
      // About 0.12 by 0.09 degrees: 0.0012 rounds down to 0.001.
      {"open_data_facilities_utf8_bom_lat_lon.csv", kVextal3D, "\x8C\x6F\x93\x78,\x88\xDC\x93\x78",
       InputEncoding::kAuto, 0.001, SegmentKind::kLine2D},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " " + c.columns);
    ConversionOptions options = Options(c.mode, Drawing::kLines, ByColumns{ParseColumnChoice(c.columns)});
    options.input_encoding = c.encoding;
    const std::vector<Point> points = PointsOf(DrawPath(Fixture(c.fixture), options).segments);
    options.reading.drawing = Drawing::kMarks;
    const Drawn marks = DrawPath(Fixture(c.fixture), options);
    ASSERT_TRUE(marks.result.Completed());
    ExpectMarks(marks.segments, points, c.size, c.kind);
    const DrawingReport& report = marks.result.report.drawing;
    EXPECT_EQ(report.drawing, Drawing::kMarks);
    EXPECT_EQ(report.mark_size, c.size);
    EXPECT_TRUE(report.mark_size_automatic);
    EXPECT_EQ(report.marks, points.size());
    EXPECT_EQ(report.polylines, 0u);
    EXPECT_EQ(marks.lines.size(), marks.segments.size());
  }
}

TEST(Marks, CommandsOfEachKindOfLine) {
  struct Case {
    const char* name;
    DrawingMode mode;
    std::string input;
    double size;
    char separator;
    Lines commands;
  };
  const Case cases[] = {
      {"a point, Vextal", kVextal, "1,1\n", 2, '.', {Line("0,1, 2,1"), Line("1,0, 1,2")}},
      {"a z value is never read in Vextal", kVextal, "1,1,9\n", 2, '.', {Line("0,1, 2,1"), Line("1,0, 1,2")}},
      {"flat and with a height",
       kVextal3D,
       "10,20\n10,20,5\n",
       1,
       '.',
       {Line2D("9.5,20, 10.5,20"), Line2D("10,19.5, 10,20.5"), Line3D("9.5,20,5, 10.5,20,5"),
        Line3D("10,19.5,5, 10,20.5,5")}},
      {"no point joined, blank lines or not",
       kVextal3D,
       "0,0\n\n4,0\n",
       2,
       '.',
       {Line2D("-1,0, 1,0"), Line2D("0,-1, 0,1"), Line2D("3,0, 5,0"), Line2D("4,-1, 4,1")}},
      {"a whole segment stays a segment",
       kVextal3D,
       "0,0,5,5\n1,1,1,2,2,2\n",
       2,
       '.',
       {Line2D("0,0, 5,5"), Line3D("1,1,1, 2,2,2")}},
      {"the numbers' separator", kVextal, "1.5,2\n", 1, ',', {Line("1,2, 2,2"), Line("1,5,1,5, 1,5,2,5")}},
      {"a field's digits as the number text writes them",
       kVextal,
       "0.10,-1e2\n",
       0.5,
       '.',
       {Line("-0.15,-100, 0.35,-100"), Line("0.1,-100.25, 0.1,-99.75")}},
      {"a mark narrower than the tolerance is left out", kVextal, "1,1\n", 1e-13, '.', {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConversionOptions options = Options(c.mode, Drawing::kMarks);
    options.reading.mark_size = c.size;
    options.decimal_separator = c.separator;
    const Drawn drawn = DrawText(c.input, options);
    EXPECT_TRUE(drawn.result.Completed());
    EXPECT_EQ(drawn.lines, c.commands);
    EXPECT_FALSE(drawn.result.report.drawing.mark_size_automatic);
  }
  const Drawn narrow = DrawText("1,1\n", [] {
    ConversionOptions options = Options(kVextal, Drawing::kMarks);
    options.reading.mark_size = 1e-13;
    return options;
  }());
  EXPECT_EQ(narrow.result.report.zero_length_segments, 2u);
  EXPECT_EQ(narrow.result.report.drawing.marks, 1u);
}

TEST(Marks, SizeFromTheBoxOfThePoints) {
  struct Case {
    double larger_side;
    double size;
  };
  const Case sizes[] = {{2000, 20},       {731.4, 5}, {0.31, 0.002}, {100, 1},     {99.99, 0.5},
                        {1e-300, 1e-302}, {0, 1},     {-5, 1},       {HUGE_VAL, 1}};
  for (const Case& c : sizes) EXPECT_EQ(AutomaticMarkSize(c.larger_side), c.size) << c.larger_side;

  // The box holds every finite point and segment end, of whatever kind.
  struct Drawing {
    std::string input;
    double size;
  };
  const Drawing drawings[] = {
      {"0,0\n731.4,10\n", 5},
      {"0,0,0,0,0,0\n10,-250\n", 2},
      {"5,5\n", 1},                    // no extent
      {"1e6000,0\n0,0\n1,1\n", 0.01},  // the infinite point stands outside the box
  };
  for (const Drawing& d : drawings) {
    const Drawn drawn = DrawText(d.input, Options(kVextal3D, lintaro::Drawing::kMarks));
    EXPECT_EQ(drawn.result.report.drawing.mark_size, d.size) << d.input;
  }
}

TEST(Marks, TheFirstPassEndsWhereTheConversionStops) {
  // A number beyond the doubles on line 3: the box is that of the two points
  // before it, whose marks are written.
  const Drawn drawn = DrawText("0,0\n10,10\n1e400,0\n20,20\n", Options(kVextal, Drawing::kMarks));
  EXPECT_EQ(drawn.result.reason, StopReason::kNumberOutOfRange);
  EXPECT_EQ(drawn.result.line, 3u);
  EXPECT_EQ(drawn.result.report.drawing.mark_size, 0.1);
  EXPECT_EQ(drawn.lines, (Lines{Line("-0.05,0, 0.05,0"), Line("0,-0.05, 0,0.05"), Line("9.95,10, 10.05,10"),
                                Line("10,9.95, 10,10.05")}));
  // A mark's end beyond the doubles is out of range too.
  ConversionOptions wide = Options(kVextal, Drawing::kMarks);
  wide.reading.mark_size = 1e308;
  EXPECT_EQ(DrawText("1.7e308,0\n", wide).result.reason, StopReason::kNumberOutOfRange);
}

#ifndef _WIN32
TEST(Marks, AFileThatCannotBeReadTwiceStopsBeforeItsFirstLine) {
  const std::string fifo =
      (std::filesystem::temp_directory_path() / ("lintaro_marks_" + std::to_string(::getpid()))).string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&fifo] { std::ofstream(fifo) << "0,0\n1,1\n"; });
  const Drawn drawn = DrawPath(fifo, Options(kVextal, Drawing::kMarks));
  // Nothing is read: the writer sees the pipe closed.
  writer.join();
  std::filesystem::remove(fifo);
  EXPECT_EQ(drawn.result.reason, StopReason::kNotRereadable);
  EXPECT_EQ(drawn.result.line, 0u);
  EXPECT_TRUE(drawn.lines.empty());
}
#endif

TEST(Closed, EachPolylineOfThreePointsOrMoreEndsWhereItBegan) {
  struct Case {
    const char* name;
    DrawingMode mode;
    std::string input;
    Lines commands;
    std::uint64_t closed;
  };
  const Case cases[] = {
      {"a triangle", kVextal, "0,0\n1,0\n1,1\n", {Line("0,0, 1,0"), Line("1,0, 1,1"), Line("1,1, 0,0")}, 1},
      {"already closed", kVextal, "0,0\n1,0\n1,1\n0,0\n", {Line("0,0, 1,0"), Line("1,0, 1,1"), Line("1,1, 0,0")}, 0},
      {"closed within the tolerance",
       kVextal,
       "0,0\n1,0\n1,1\n1e-13,0\n",
       {Line("0,0, 1,0"), Line("1,0, 1,1"), Line("1,1, 1E-13,0")},
       0},
      {"two points", kVextal, "0,0\n1,0\n", {Line("0,0, 1,0")}, 0},
      {"a repeated point is one point", kVextal, "0,0\n1,0\n1,0\n", {Line("0,0, 1,0")}, 0},
      {"each polyline its own",
       kVextal,
       "0,0\n1,0\n1,1\n\n5,5\n6,5\n6,6\n",
       {Line("0,0, 1,0"), Line("1,0, 1,1"), Line("1,1, 0,0"), Line("5,5, 6,5"), Line("6,5, 6,6"), Line("6,6, 5,5")},
       2},
      {"a segment line begins a polyline",
       kVextal,
       "0,0,1,0\n1,1\n",
       {Line("0,0, 1,0"), Line("1,0, 1,1"), Line("1,1, 0,0")},
       1},
      {"and ends the one before",
       kVextal,
       "0,0\n1,0\n1,1\n5,5,6,6\n",
       {Line("0,0, 1,0"), Line("1,0, 1,1"), Line("1,1, 0,0"), Line("5,5, 6,6")},
       1},
      {"back to a point with a height",
       kVextal3D,
       "0,0,5\n1,0\n1,1\n",
       {Line3D("0,0,5, 1,0,0"), Line2D("1,0, 1,1"), Line3D("1,1,0, 0,0,5")},
       1},
      {"flat all round", kVextal3D, "0,0\n1,0\n1,1\n", {Line2D("0,0, 1,0"), Line2D("1,0, 1,1"), Line2D("1,1, 0,0")}, 1},
      {"differing in height alone",
       kVextal3D,
       "0,0,0\n1,0,0\n1,1,0\n0,0,1\n",
       {Line3D("0,0,0, 1,0,0"), Line3D("1,0,0, 1,1,0"), Line3D("1,1,0, 0,0,1"), Line3D("0,0,1, 0,0,0")},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Drawn drawn = DrawText(c.input, Options(c.mode, Drawing::kClosed));
    EXPECT_EQ(drawn.lines, c.commands);
    EXPECT_EQ(drawn.result.report.drawing.closed_polylines, c.closed);
  }
}

TEST(Closed, AParcelOutlineWhoseFirstPointIsNotRepeated) {
  ConversionOptions options = Options(kVextal3D, Drawing::kClosed, ByColumns{ParseColumnChoice("3,2")});
  const Drawn drawn = DrawPath(Fixture("parcel_outline_first_point_not_repeated.csv"), options);
  const std::vector<std::vector<Point>> polylines = PolylinesOf(drawn.segments);
  ASSERT_EQ(polylines.size(), 1u);
  const std::vector<Point> corners = {
      {-6271.18, -35812.42, 0}, {-6251.04, -35812.96, 0}, {-6250.42, -35830.51, 0}, {-6270.66, -35829.88, 0}};
  std::vector<Point> outline = corners;
  outline.push_back(corners.front());
  EXPECT_EQ(polylines.front(), outline);
  EXPECT_EQ(drawn.result.report.drawing.polylines, 1u);
  EXPECT_EQ(drawn.result.report.drawing.closed_polylines, 1u);
}

// The polylines of a conversion of `fixture`, as the file's points.
std::vector<std::vector<Point>> Polylines(const char* fixture, const ConversionOptions& options) {
  return PolylinesOf(DrawPath(Fixture(fixture), options).segments);
}

TEST(Breaks, EachFixtureDrawsTheFilesPolylinesNoneJoinedAcrossABreak) {
  ConversionOptions multisegment = Options(kVextal3D, Drawing::kLines);
  multisegment.reading.breaks.multisegment = true;
  EXPECT_EQ(Polylines("multisegment_three_lines_hash_header.txt", multisegment),
            (std::vector<std::vector<Point>>{{{0, 0, 0}, {10, 2, 0}, {20, 1, 0}},
                                             {{0, 10, 0}, {10, 12, 0}, {20, 11, 0}},
                                             {{0, 20, 0}, {10, 22, 0}, {20, 21, 0}}}));
  ConversionOptions nan = Options(kVextal3D, Drawing::kLines);
  nan.reading.breaks.nan = true;
  EXPECT_EQ(Polylines("coastline_nan_pieces.txt", nan),
            (std::vector<std::vector<Point>>{{{139.7, 35.6, 0}, {139.72, 35.61, 0}, {139.75, 35.6, 0}},
                                             {{139.8, 35.62, 0}, {139.82, 35.64, 0}, {139.81, 35.66, 0}},
                                             {{139.9, 35.7, 0}, {139.92, 35.71, 0}}}));
  ByColumns routes{ParseColumnChoice("stop_lon,stop_lat")};
  routes.line_id = ParseColumnRef("route_id");
  EXPECT_EQ(Polylines("routes_with_route_id.csv", Options(kVextal3D, Drawing::kLines, routes)),
            (std::vector<std::vector<Point>>{
                {{139.7, 35.68, 0}, {139.705, 35.683, 0}, {139.71, 35.685, 0}, {139.716, 35.684, 0}},
                {{139.69, 35.67, 0}, {139.695, 35.665, 0}, {139.7, 35.662, 0}}}));
}

TEST(Breaks, TheReportCountsThePolylinesAndWhatEndedThem) {
  ConversionOptions multisegment = Options(kVextal3D, Drawing::kLines);
  multisegment.reading.breaks = {true, true};
  const ConversionReport report =
      DrawPath(Fixture("multisegment_three_lines_hash_header.txt"), multisegment).result.report;
  EXPECT_EQ(report.drawing.polylines, 3u);
  EXPECT_EQ(report.multisegment_lines.first_lines, (std::vector<std::uint64_t>{3, 7, 11}));
  EXPECT_EQ(report.comment_lines.first_lines, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(report.nan_lines.count, 0u);
  EXPECT_EQ(report.digitless_coordinates.count, 0u);
  EXPECT_EQ(report.ignored_lines.count, 0u);

  ByColumns routes{ParseColumnChoice("3,4")};
  routes.line_id = std::size_t{0};
  const ConversionReport by_id =
      DrawPath(Fixture("routes_with_route_id.csv"), Options(kVextal3D, Drawing::kLines, routes)).result.report;
  EXPECT_TRUE(by_id.drawing.line_id);
  EXPECT_EQ(by_id.drawing.line_id_breaks, 1u);
  EXPECT_EQ(by_id.drawing.polylines, 2u);
}

TEST(Breaks, WhichLinesEndAPolyline) {
  struct Case {
    const char* name;
    std::string input;
    Breaks breaks;
    LineSkips skips;
    Lines commands;
  };
  const Breaks multisegment{true, false};
  const Breaks nan{false, true};
  const Case cases[] = {
      {"'>' after blanks",
       "0,0\n1,0\n \x81\x40\t> next\n5,5\n6,5\n",
       multisegment,
       {},
       {Line("0,0, 1,0"), Line("5,5, 6,5")}},
      {"'>' alone", "0,0\n1,0\n>\n5,5\n6,5\n", multisegment, {}, {Line("0,0, 1,0"), Line("5,5, 6,5")}},
      {"a comment ends nothing", "0,0\n# 1 2 3\n1,0\n", multisegment, {}, {Line("0,0, 1,0")}},
      {"a '#' in the first field passed over",
       "P1,0,0\n#,1,2\nP2,1,0\n",
       multisegment,
       {false, true},
       {Line("0,0, 1,0")}},
      {"'>' only first", "0,0\n1,>0\n", multisegment, {}, {Line("0,0, 1,0")}},
      {"NaN in any case", "0,0\n1,0\nnan,NAN\n5,5\n6,5\n", nan, {}, {Line("0,0, 1,0"), Line("5,5, 6,5")}},
      {"signed, blank separated", "0 0\n1 0\n-nan +NaN\n5 5\n6 5\n", nan, {}, {Line("0,0, 1,0"), Line("5,5, 6,5")}},
      {"a NaN alone", "0,0\n1,0\nNaN\n5,5\n6,5\n", nan, {}, {Line("0,0, 1,0"), Line("5,5, 6,5")}},
      {"empty fields aside", "0,0\n1,0\nNaN,NaN,\n5,5\n6,5\n", nan, {}, {Line("0,0, 1,0"), Line("5,5, 6,5")}},
      {"after a label passed over",
       "P1,0,0\nP2,1,0\nX,NaN,NaN\nP3,5,5\nP4,6,5\n",
       nan,
       {false, true},
       {Line("0,0, 1,0"), Line("5,5, 6,5")}},
      {"a NaN beside a number is no break", "0,0\n1,NaN\n2,0\n", nan, {}, {Line("0,0, 1,0"), Line("1,0, 2,0")}},
      {"without the breaks, as ever",
       "0,0\n1,0\nNaN,NaN\n2,0\n",
       {},
       {},
       {Line("0,0, 1,0"), Line("1,0, 0,0"), Line("0,0, 2,0")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConversionOptions options = Options(kVextal, Drawing::kLines);
    options.reading.breaks = c.breaks;
    options.reading.skips = c.skips;
    EXPECT_EQ(DrawText(c.input, options).lines, c.commands);
  }
}

TEST(Breaks, ByColumnsTheNaNRecordsAndTheLineId) {
  struct Case {
    const char* name;
    std::string input;
    const char* columns;
    bool nan;
    std::optional<ColumnRef> line_id;
    Lines commands;
  };
  const Case cases[] = {
      {"NaN records",
       "x,y\n0,0\n1,0\nNaN,nan\n5,5\n6,5\n",
       "x,y",
       true,
       std::nullopt,
       {Line("0,0, 1,0"), Line("5,5, 6,5")}},
      {"without the breaks, passed over",
       "x,y\n0,0\n1,0\nNaN,nan\n5,5\n",
       "x,y",
       false,
       std::nullopt,
       {Line("0,0, 1,0"), Line("1,0, 5,5")}},
      {"a line id by name",
       "id,x,y\nA,0,0\nA,1,0\nB,5,5\nB,6,5\n",
       "x,y",
       false,
       "id",
       {Line("0,0, 1,0"), Line("5,5, 6,5")}},
      {"a line id by number, compared as its cell",
       "A,0,0\nA,1,0\n A ,2,0\nb,5,5\nB,6,5\n",
       "2,3",
       false,
       std::size_t{0},
       {Line("0,0, 1,0"), Line("1,0, 2,0")}},
      {"a record passed over keeps the polyline",
       "id,x,y\nA,0,0\nB,x,y\nA,1,0\n",
       "x,y",
       false,
       "id",
       {Line("0,0, 1,0")}},
      {"a missing cell is an empty id",
       "0,0,A\n1,0,A\n2,0\n3,0\n",
       "1,2",
       false,
       std::size_t{2},
       {Line("0,0, 1,0"), Line("2,0, 3,0")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByColumns columns{ParseColumnChoice(c.columns)};
    columns.line_id = c.line_id;
    ConversionOptions options = Options(kVextal, Drawing::kLines, columns);
    options.reading.breaks.nan = c.nan;
    EXPECT_EQ(DrawText(c.input, options).lines, c.commands);
  }
  // A name the heading lacks.
  ByColumns missing{ParseColumnChoice("x,y")};
  missing.line_id = std::string("route");
  try {
    DrawText("x,y\n0,0\n", Options(kVextal, Drawing::kLines, missing));
    ADD_FAILURE() << "no HeadingNameError";
  } catch (const HeadingNameError& error) {
    EXPECT_EQ(error.axis(), kLineIdAxis);
    EXPECT_EQ(error.name(), "route");
  }
}

TEST(Drawing, AsSimaParcelsAreDrawnByTheirRecords) {
  ConversionOptions options = Options(kVextal3D, Drawing::kMarks, AsSima{});
  options.reading.breaks = {true, true};
  const Drawn sima = DrawPath(Fixture("sima_adjacent_parcels.sim"), options);
  ConversionOptions plain = Options(kVextal3D, Drawing::kLines, AsSima{});
  EXPECT_EQ(sima.lines, DrawPath(Fixture("sima_adjacent_parcels.sim"), plain).lines);
  EXPECT_EQ(sima.result.report.reading.drawing_not_applied, Drawing::kMarks);
  EXPECT_EQ(sima.result.report.reading.breaks_not_applied, (Breaks{true, true}));
  EXPECT_EQ(sima.result.report.drawing.drawing, Drawing::kLines);
}

}  // namespace
}  // namespace lintaro
