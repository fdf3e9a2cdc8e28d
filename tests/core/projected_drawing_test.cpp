// Degrees drawn in metres: each fixture's points in the projection library's
// figures, by columns and by lines, in both modes and as marks; what is no
// point in degrees, and points far from the zone drawn in.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/conversion.h"
#include "core/number_text.h"
#include "core/plan_view.h"
#include "projection_figures.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::ExpectFigures;
using testing_support::Fixture;
using testing_support::PolylinePoints;
using testing_support::ReadProjectionFigures;
using testing_support::TemporaryFile;
using Kind = Projection::Kind;
using Point = std::array<double, 3>;
using enum DrawingMode;

constexpr Projection kZoneI{Kind::kJgd2011, 1, false};
constexpr Projection kZoneIX{Kind::kJgd2011, 9, false};
constexpr Projection kUtm30N{Kind::kUtm, 30, false};
constexpr Projection kUtmAuto{Kind::kUtmAuto, 0, false};

struct Drawn {
  ConversionResult result;
  std::vector<Segment> segments;
  std::vector<std::string> lines;  // the output's lines after the header
};

Drawn Draw(const std::string& path, ConversionOptions options) {
  SegmentList segments;
  options.observer = &segments;
  OutputArea area;
  Drawn drawn;
  drawn.result = Convert(path, options, area);
  drawn.segments = segments.TakeSegments();
  const std::string text(area.Text());
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    drawn.lines.emplace_back(text.substr(start, end - start));
  }
  drawn.lines.erase(drawn.lines.begin(), drawn.lines.begin() + (options.mode == kVextal ? 1 : 3));
  return drawn;
}

ConversionOptions Options(DrawingMode mode, Layout layout, Projection projection,
                          InputEncoding encoding = InputEncoding::kAuto) {
  ConversionOptions options;
  options.mode = mode;
  options.reading.layout = std::move(layout);
  options.reading.projection = projection;
  options.input_encoding = encoding;
  return options;
}

ByColumns Columns(const char* choice) { return ByColumns{ParseColumnChoice(choice)}; }

// Every fixture read as its figures were made, in both modes: the points
// within a millimetre of the library's, each height as the file gives it,
// the records of no point in degrees ignored and counted, the zone drawn in
// reported (utm:auto that of the points' centre).
TEST(ProjectedDrawing, EachFixtureInTheLibrarysFigures) {
  struct Case {
    const char* fixture;
    const char* figures;
    Layout layout;
    Projection projection;
    Projection settled;
    bool heights;
    std::vector<std::uint64_t> beyond_use;
  };
  const Case cases[] = {
      {"utf8_bom_open_data_tokyo_places.csv",
       "utf8_bom_open_data_tokyo_places.expected.jgd2011_9.tsv",
       Columns("3,2"),
       kZoneIX,
       kZoneIX,
       false,
       {}},
      {"gps_track_london_iso_time.csv",
       "gps_track_london_iso_time.expected.utm_30n.tsv",
       Columns("3,2,4"),
       kUtm30N,
       kUtm30N,
       true,
       {}},
      {"gps_track_london_iso_time.csv",
       "gps_track_london_iso_time.expected.utm_30n.tsv",
       Columns("longitude,latitude,elevation"),
       kUtmAuto,
       kUtm30N,
       true,
       {}},
      {"degrees_latitude_95.csv",
       "degrees_latitude_95.expected.jgd2011_9.tsv",
       Columns("3,2"),
       kZoneIX,
       kZoneIX,
       false,
       {}},
      {"degrees_longitude_200.csv",
       "degrees_longitude_200.expected.jgd2011_9.tsv",
       Columns("3,2"),
       kZoneIX,
       kZoneIX,
       false,
       {}},
      {"zone_ix_square_lon_lat.csv",
       "zone_ix_square_lon_lat.expected.jgd2011_9.tsv",
       Columns("1,2"),
       kZoneIX,
       kZoneIX,
       false,
       {}},
      {"zone_ix_square_lon_lat.csv",
       "zone_ix_square_lon_lat.expected.jgd2011_1.tsv",
       Columns("1,2"),
       kZoneI,
       kZoneI,
       false,
       {2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    for (const DrawingMode mode : {kVextal, kVextal3D}) {
      SCOPED_TRACE(std::string(c.figures) + (mode == kVextal ? ", Vextal" : ", Vextal3D"));
      const auto figures = ReadProjectionFigures(Fixture(c.figures));
      const Drawn drawn = Draw(Fixture(c.fixture), Options(mode, c.layout, c.projection));
      ASSERT_TRUE(drawn.result.Completed());
      ExpectFigures(PolylinePoints(drawn.segments), figures, c.heights && mode == kVextal3D);
      const ProjectionReport& report = drawn.result.report.projection;
      EXPECT_EQ(report.asked, c.projection);
      EXPECT_EQ(report.settled, c.settled);
      EXPECT_EQ(report.not_degrees.first_lines, testing_support::NotDegreesLines(figures));
      EXPECT_EQ(report.beyond_use.first_lines, c.beyond_use);
    }
  }
}

// The projected numbers are written by the number text, a height as the
// file gives it; by lines a segment line's two ends are projected, and a
// line with an end that is no point in degrees is ignored without ending
// the polyline.
TEST(ProjectedDrawing, ByLinesEachEndProjectedAndWrittenByTheNumberText) {
  const auto figures = ReadProjectionFigures(Fixture("zone_ix_square_lon_lat.expected.jgd2011_9.tsv"));
  const TemporaryFile file(
      "139.7495,35.6875,139.7595,35.6875\n"
      "139.7495,35.6875,2.5,139.7595,35.6875,-1e-3\n"
      "139.7595,35.6800,12\n"
      "139.7595,95,12\n"
      "139.7495,35.6800\n"
      "200,35.6800,139.7495,35.6875\n");
  const Drawn drawn = Draw(file.path(), Options(kVextal3D, ByLines{}, kZoneIX, InputEncoding::kCp932));
  ASSERT_TRUE(drawn.result.Completed());
  ASSERT_EQ(drawn.segments.size(), 4u);
  const std::vector<Point> expected = {
      {(*figures[0].plane)[0], (*figures[0].plane)[1], 0},   {(*figures[1].plane)[0], (*figures[1].plane)[1], 0},
      {(*figures[0].plane)[0], (*figures[0].plane)[1], 2.5}, {(*figures[1].plane)[0], (*figures[1].plane)[1], -1e-3},
      {(*figures[2].plane)[0], (*figures[2].plane)[1], 12},  {(*figures[3].plane)[0], (*figures[3].plane)[1], 0},
  };
  const std::vector<std::pair<std::size_t, std::size_t>> ends = {{0, 1}, {2, 3}, {3, 4}, {4, 5}};
  for (std::size_t i = 0; i < ends.size(); ++i) {
    SCOPED_TRACE("segment " + std::to_string(i + 1));
    const Segment& segment = drawn.segments[i];
    for (std::size_t axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(segment.from[axis], expected[ends[i].first][axis], testing_support::kMillimetre);
      EXPECT_NEAR(segment.to[axis], expected[ends[i].second][axis], testing_support::kMillimetre);
    }
    const auto text = [](const Point& point, std::size_t n) {
      std::string numbers;
      for (std::size_t axis = 0; axis < n; ++axis) {
        if (axis != 0) numbers += ',';
        AppendNumberText(numbers, point[axis], '.');
      }
      return numbers;
    };
    const std::size_t n = segment.kind == SegmentKind::kLine3D ? 3 : 2;
    EXPECT_EQ(drawn.lines[i], std::string("\x81\x40") + std::string(CommandName(segment.kind)) + "\x81\x40n, " +
                                  text(segment.from, n) + ", " + text(segment.to, n));
  }
  EXPECT_TRUE(drawn.lines[1].ends_with(",-0.001")) << drawn.lines[1];
  EXPECT_EQ(drawn.result.report.projection.not_degrees.first_lines, (std::vector<std::uint64_t>{4, 6}));
  EXPECT_EQ(drawn.result.report.ignored_lines.count, 0u);
}

// Marks and their automatic width in metres, the box of the projected
// points; with utm:auto after the pass that finds the zone.
TEST(ProjectedDrawing, MarksInMetres) {
  struct Case {
    const char* fixture;
    const char* figures;
    const char* columns;
    Projection projection;
    double mark_size;
  };
  const Case cases[] = {
      // The square's box is 905 m wide, the track's 3.39 km.
      {"zone_ix_square_lon_lat.csv", "zone_ix_square_lon_lat.expected.jgd2011_9.tsv", "1,2", kZoneIX, 5},
      {"gps_track_london_iso_time.csv", "gps_track_london_iso_time.expected.utm_30n.tsv", "3,2", kUtmAuto, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    ConversionOptions options = Options(kVextal, Columns(c.columns), c.projection);
    options.reading.drawing = Drawing::kMarks;
    const Drawn drawn = Draw(Fixture(c.fixture), options);
    ASSERT_TRUE(drawn.result.Completed());
    EXPECT_EQ(drawn.result.report.drawing.mark_size, c.mark_size);
    std::vector<Point> centres;
    for (std::size_t i = 0; i + 1 < drawn.segments.size(); i += 2) {
      const Segment& across = drawn.segments[i];
      EXPECT_NEAR(across.to[0] - across.from[0], c.mark_size, 1e-9);
      centres.push_back({(across.from[0] + across.to[0]) / 2, across.from[1], 0});
    }
    ExpectFigures(centres, ReadProjectionFigures(Fixture(c.figures)), false);
  }
}

// As SIMA the projection is not applied: the records are plane already.
TEST(ProjectedDrawing, NotAppliedAsSima) {
  ConversionOptions options = Options(kVextal, Detected{}, kZoneIX, InputEncoding::kCp932);
  const Drawn sima = Draw(Fixture("sima_adjacent_parcels.sim"), options);
  options.reading.projection = {};
  const Drawn plain = Draw(Fixture("sima_adjacent_parcels.sim"), options);
  ASSERT_NE(sima.result.report.Sima(), nullptr);
  EXPECT_EQ(sima.lines, plain.lines);
  EXPECT_EQ(sima.result.report.projection.asked, Projection{});
  EXPECT_EQ(sima.result.report.reading.projection_not_applied, kZoneIX);
}

// The box of the points watched for degrees: by columns without a
// projection every point's, by lines none.
TEST(ProjectedDrawing, TheBoxOfDegreesByColumnsWithoutAProjection) {
  const std::string fixture = Fixture("utf8_bom_open_data_tokyo_places.csv");
  const DegreeExtent by_columns = Draw(fixture, Options(kVextal, Columns("3,2"), {})).result.report.projection.extent;
  EXPECT_TRUE(by_columns.WithinDegrees());
  EXPECT_NEAR(by_columns.Centre().longitude, (139.767125 + 138.943703) / 2, 1e-12);
  EXPECT_NEAR(by_columns.Centre().latitude, (35.625056 + 35.855261) / 2, 1e-12);
  EXPECT_FALSE(Draw(Fixture("degrees_latitude_95.csv"), Options(kVextal, Columns("3,2"), {}))
                   .result.report.projection.extent.WithinDegrees());
  EXPECT_TRUE(Draw(fixture, Options(kVextal, ByLines{}, {})).result.report.projection.extent.Empty());
}

}  // namespace
}  // namespace lintaro
