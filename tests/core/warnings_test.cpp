// Which warnings a conversion gives and what they say to try, and the
// coordinates the report finds without a number or infinite.
#include "core/warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "advice_text.h"
#include "core/cells.h"
#include "core/conversion.h"
#include "core/suggestion.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::AdviceText;
using testing_support::Fixture;
using testing_support::TemporaryFile;

struct Way {
  LineSkips skips = {};
  const char* columns = nullptr;  // code page 932
  InputEncoding input_encoding = InputEncoding::kCp932;
  Drawing drawing = Drawing::kLines;
  Breaks breaks = {};
  const char* line_id = nullptr;
  Projection projection = {};
};

// The reading of `way`: by its lines, or by its columns.
Reading ReadingOf(const Way& way) {
  Reading reading;
  reading.skips = way.skips;
  reading.drawing = way.drawing;
  reading.breaks = way.breaks;
  reading.projection = way.projection;
  if (way.columns != nullptr) {
    ByColumns columns{ParseColumnChoice(way.columns)};
    if (way.line_id != nullptr) columns.line_id = ParseColumnRef(way.line_id);
    reading.layout = std::move(columns);
  }
  return reading;
}

ConversionResult ConvertFile(const std::string& path, const Way& way) {
  ConversionOptions options;
  options.reading = ReadingOf(way);
  options.input_encoding = way.input_encoding;
  OutputArea area;
  return Convert(path, options, area);
}

// Each kind of file read the default way warns of what went wrong, with
// the reading suggested and what else to try where it applies, and read
// with its columns (and encoding) it converts as quietly as a clean file
// does. The counts behind each warning are checked in columns_test.cpp and
// in the command-line tests, the suggestions in suggestion_test.cpp.
TEST(ConversionWarnings, EachKindOfFileBothWays) {
  struct Case {
    const char* fixture;
    const char* way_name;
    Way way;
    std::string warnings;
  };
  const std::string open_data_names = "columns \x8C\x6F\x93\x78,\x88\xDC\x93\x78 auto";
  const Case cases[] = {
      {"point_northing_easting_elevation_description.csv",
       "default",
       {},
       "digitless_coordinates points_as_segments | try: columns 2,3,4 | try skip_first_column"},
      {"point_northing_easting_elevation_description.csv",
       "first column skipped",
       {.skips = {.first_column = true}},
       "digitless_coordinates points_as_segments | try: columns 2,3,4"},
      {"point_northing_easting_elevation_description.csv", "columns", {.columns = "3,2,4"}, "quiet"},
      {"survey_a01_names_with_e_cp932.csv",
       "default",
       {},
       "digitless_coordinates infinite_coordinates text_coordinates looks_like_sima | try: columns 5,4 | try "
       "looks_like_sima"},
      {"survey_a01_names_with_e_cp932.csv",
       "both options",
       {.skips = {true, true}},
       "digitless_coordinates infinite_coordinates text_coordinates points_as_segments looks_like_sima | try: columns "
       "5,4 | try looks_like_sima"},
      {"survey_a01_names_with_e_cp932.csv", "columns", {.columns = "5,4"}, "quiet"},
      {"utf8_bom_open_data_lat_lon_in_columns_13_14.csv",
       "default",
       {},
       "digitless_coordinates segments_under_point_heading utf8_read_as_cp932 | try: " + open_data_names +
           " | try skip_first_column"},
      {"utf8_bom_open_data_lat_lon_in_columns_13_14.csv",
       "both options, as UTF-8",
       {.skips = {true, true}, .input_encoding = InputEncoding::kUtf8},
       "digitless_coordinates segments_under_point_heading | try: " + open_data_names},
      {"utf8_bom_open_data_lat_lon_in_columns_13_14.csv",
       "columns by number, read as code page 932",
       {.columns = "14,13"},
       "utf8_read_as_cp932 degrees_found | try: " + open_data_names},
      {"utf8_bom_open_data_lat_lon_in_columns_13_14.csv",
       "columns by name, detected",
       {.columns = "\x8C\x6F\x93\x78,\x88\xDC\x93\x78", .input_encoding = InputEncoding::kAuto},
       "degrees_found"},
      {"utf8_bom_open_data_lat_lon_in_columns_13_14.csv",
       "columns by name, detected, projected",
       {.columns = "\x8C\x6F\x93\x78,\x88\xDC\x93\x78",
        .input_encoding = InputEncoding::kAuto,
        .projection = {Projection::Kind::kJgd2011, 9, false}},
       "quiet"},
      {"utf8_bom_open_data_lat_lon_in_columns_13_14.csv",
       "columns swapped",
       {.columns = "13,14", .input_encoding = InputEncoding::kAuto},
       "quiet"},
      {"tab_two_line_heading_empty_cells.txt",
       "first line skipped",
       {.skips = {.first_line = true}},
       "digitless_coordinates text_coordinates segments_under_point_heading | try: columns Easting,Northing,Height | "
       "try skip_first_column"},
      {"tab_two_line_heading_empty_cells.txt", "columns", {.columns = "Easting,Northing,Height"}, "quiet"},
      {"xyz_blank_separated.xyz", "default", {}, "quiet"},
      {"xyz_blank_separated.xyz", "columns", {.columns = "1,2,3"}, "quiet"},
      {"every_line_ignored.txt", "default", {}, "nothing_drawn cannot_be_drawn"},
      {"every_line_ignored.txt", "columns", {.columns = "1,2"}, "cells_not_numbers nothing_drawn cannot_be_drawn"},
      // The files of what is drawn: each read as it asks is quiet.
      {"survey_point_list_pnezd_descriptions.csv", "columns", {.columns = "3,2,4"}, "points_far_apart | try marks"},
      {"survey_point_list_pnezd_descriptions.csv",
       "columns, marks",
       {.columns = "3,2,4", .drawing = Drawing::kMarks},
       "quiet"},
      {"open_data_facilities_utf8_bom_lat_lon.csv",
       "columns by name",
       {.columns = "\x8C\x6F\x93\x78,\x88\xDC\x93\x78", .input_encoding = InputEncoding::kAuto},
       "points_far_apart degrees_found | try marks"},
      {"open_data_facilities_utf8_bom_lat_lon.csv",
       "columns by name, marks",
       {.columns = "\x8C\x6F\x93\x78,\x88\xDC\x93\x78",
        .input_encoding = InputEncoding::kAuto,
        .drawing = Drawing::kMarks},
       "degrees_found"},
      {"open_data_facilities_utf8_bom_lat_lon.csv",
       "columns by name, marks, projected",
       {.columns = "\x8C\x6F\x93\x78,\x88\xDC\x93\x78",
        .input_encoding = InputEncoding::kAuto,
        .drawing = Drawing::kMarks,
        .projection = {Projection::Kind::kJgd2011, 9, false}},
       "quiet"},
      // Degrees drawn in metres: what is no point in degrees, and points
      // drawn in a zone far from them.
      {"degrees_latitude_95.csv",
       "columns, projected",
       {.columns = "longitude,latitude", .projection = {Projection::Kind::kJgd2011, 9, false}},
       "not_degrees"},
      {"zone_ix_square_lon_lat.csv",
       "columns, projected to zone I",
       {.columns = "1,2", .input_encoding = InputEncoding::kAuto, .projection = {Projection::Kind::kJgd2011, 1, false}},
       "beyond_zone"},
      {"zone_ix_square_lon_lat.csv",
       "columns, projected to zone IX",
       {.columns = "1,2", .input_encoding = InputEncoding::kAuto, .projection = {Projection::Kind::kJgd2011, 9, false}},
       "quiet"},
      {"gps_track_london_iso_time.csv",
       "columns, utm:auto",
       {.columns = "longitude,latitude,elevation", .projection = {Projection::Kind::kUtmAuto, 0, false}},
       "quiet"},
      {"gps_track_london_iso_time.csv", "columns", {.columns = "longitude,latitude,elevation"}, "degrees_found"},
      // The '>' and '#' lines give coordinates without a number: theirs.
      {"multisegment_three_lines_hash_header.txt",
       "default",
       {},
       "multisegment_lines comment_coordinates | try multisegment"},
      {"multisegment_three_lines_hash_header.txt", "broken", {.breaks = {.multisegment = true}}, "quiet"},
      {"multisegment_three_lines_hash_header.txt",
       "broken at NaN only",
       {.breaks = {.nan = true}},
       "multisegment_lines comment_coordinates | try multisegment"},
      {"coastline_nan_pieces.txt", "default", {}, "nan_lines | try nan"},
      {"coastline_nan_pieces.txt", "broken", {.breaks = {.nan = true}}, "quiet"},
      {"routes_with_route_id.csv", "columns", {.columns = "stop_lon,stop_lat"}, "quiet"},
      {"routes_with_route_id.csv", "columns and line id", {.columns = "3,4", .line_id = "route_id"}, "quiet"},
      {"parcel_outline_first_point_not_repeated.csv",
       "columns, closed",
       {.columns = "3,2", .drawing = Drawing::kClosed},
       "quiet"},
  };
  for (const Case& c : cases) {
    const ConversionResult result = ConvertFile(Fixture(c.fixture), c.way);
    ASSERT_TRUE(result.Completed()) << c.fixture << ", " << c.way_name;
    EXPECT_EQ(AdviceText(AdviceOf(result)), c.warnings) << c.fixture << ", " << c.way_name;
  }
}

// The zone the warnings name from the points' centre: of the kind drawn in,
// a UTM zone where no plane rectangular zone's use holds it, nothing for
// the zone drawn in itself; without a projection, either kind.
TEST(SuggestedZone, OfTheKindDrawnInFromThePointsCentre) {
  using Kind = Projection::Kind;
  const GeoPoint tokyo{139.767125, 35.681236};
  const GeoPoint london{-0.1246, 51.5007};
  struct Case {
    const char* what;
    Projection settled;
    std::vector<GeoPoint> points;
    std::optional<Projection> expected;
  };
  const Case cases[] = {
      {"Tokyo, drawn as read", {}, {tokyo}, Projection{Kind::kJgd2011, 9, false}},
      {"London, drawn as read", {}, {london}, Projection{Kind::kUtm, 30, false}},
      {"Tokyo in zone I", {Kind::kJgd2011, 1, false}, {tokyo}, Projection{Kind::kJgd2011, 9, false}},
      {"London in zone IX", {Kind::kJgd2011, 9, false}, {london}, Projection{Kind::kUtm, 30, false}},
      {"Tokyo in UTM 30N", {Kind::kUtm, 30, false}, {tokyo}, Projection{Kind::kUtm, 54, false}},
      {"spread beyond zone IX around its centre", {Kind::kJgd2011, 9, false}, {{134, 36}, {145.6, 36}}, std::nullopt},
      {"no point", {Kind::kJgd2011, 9, false}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    ConversionReport report;
    report.projection.asked = report.projection.settled = c.settled;
    for (const GeoPoint& point : c.points) report.projection.extent.Add(point);
    EXPECT_EQ(SuggestedZone(report), c.expected) << c.what;
  }
}

// The examples, and the fixtures of clean files, with the options they are
// meant for: no warning.
TEST(ConversionWarnings, CleanFilesAreQuiet) {
  struct Case {
    std::string path;
    Way way;
  };
  const std::string examples = LINTARO_EXAMPLES;
  const Case cases[] = {
      {examples + "/polyline_2d.csv", {}},
      {examples + "/polyline_3d.csv", {}},
      {examples + "/site_plan.csv", {.skips = {true, true}}},
      {examples + "/survey_points.csv", {.skips = {true, true}}},
      {Fixture("crlf_line_ends.txt"), {}},
      {Fixture("mixed_3d.txt"), {}},
      {Fixture("every_kind_of_line.csv"), {}},
      {Fixture("every_kind_labelled.csv"), {.skips = {true, true}}},
      {Fixture("cp932_labels.csv"), {.skips = {true, true}}},
      {Fixture("empty.txt"), {}},
      {Fixture("empty.txt"), {.columns = "1,2"}},
  };
  for (const Case& c : cases) {
    const ConversionResult result = ConvertFile(c.path, c.way);
    EXPECT_TRUE(result.Completed()) << c.path;
    EXPECT_EQ(AdviceText(AdviceOf(result)), "quiet") << c.path;
  }
}

// The figure of how far apart the points lie for their number, on each
// fixture read the default way or by its columns: a list's points stand
// above kFarApartFigure, a line's below it; files of fewer than
// kFarApartPoints points are passed over.
TEST(ConversionWarnings, PointSpreadOfTheFixtures) {
  struct Case {
    const char* fixture;
    Way way;
    double at_least;
    double below;
  };
  const Case cases[] = {
      {"survey_point_list_pnezd_descriptions.csv", {.columns = "3,2,4"}, 2.5, 2.6},
      {"open_data_facilities_utf8_bom_lat_lon.csv",
       {.columns = "\x8C\x6F\x93\x78,\x88\xDC\x93\x78", .input_encoding = InputEncoding::kAuto},
       2.4,
       2.5},
      {"multisegment_three_lines_hash_header.txt", {.breaks = {.multisegment = true}}, 1.0, 1.1},
      {"coastline_nan_pieces.txt", {.breaks = {.nan = true}}, 0.2, 0.3},
      {"routes_with_route_id.csv", {.columns = "3,4", .line_id = "route_id"}, 0.4, 0.5},
      {"parcel_outline_first_point_not_repeated.csv", {.columns = "3,2"}, 1.4, 1.5},
      {"point_northing_easting_elevation_description.csv", {.columns = "3,2,4"}, 0.6, 0.7},
  };
  for (const Case& c : cases) {
    const PointSpread spread = ConvertFile(Fixture(c.fixture), c.way).report.spread;
    EXPECT_GE(spread.figure, c.at_least) << c.fixture;
    EXPECT_LT(spread.figure, c.below) << c.fixture;
  }
}

// A stopped conversion is told by its stop: its findings stay in the
// report only.
TEST(ConversionWarnings, NoneAfterAStop) {
  const ConversionResult result = ConvertFile(Fixture("overflow.csv"), {});
  EXPECT_EQ(result.reason, StopReason::kNumberOutOfRange);
  EXPECT_EQ(result.report.digitless_coordinates.count, 2u) << "the heading x,y";
  EXPECT_FALSE(WarningsOf(result).Any());
}

TEST(ConversionWarnings, NothingDrawnWantsLinesThatCouldHoldPoints) {
  struct Case {
    const char* contents;
    Way way;
    bool nothing_drawn;
  };
  const Case cases[] = {
      {"", {}, false},
      {"\n  \n\t\n", {}, false},
      {"x,y\n", {.skips = {.first_line = true}}, false},
      {"x,y\n\n", {.skips = {.first_line = true}}, false},
      {"5,5\n", {}, true},
      {"5,5\n5,5\n", {}, true},
      {"word\n", {}, true},
  };
  for (const Case& c : cases) {
    const TemporaryFile file(c.contents);
    EXPECT_EQ(WarningsOf(ConvertFile(file.path(), c.way)).Has(Warning::kNothingDrawn), c.nothing_drawn) << c.contents;
  }
}

// Only the coordinates a rule reads count, each on its line.
TEST(ConversionReport, FindsCoordinatesWithoutANumberAndInfiniteOnes) {
  struct Case {
    const char* name;
    std::string contents;
    Way way;
    std::uint64_t digitless;
    std::vector<std::uint64_t> digitless_lines;
    std::uint64_t infinite;
    std::vector<std::uint64_t> infinite_lines;
  };
  const Case cases[] = {
      {"a heading", "x,y\n1,2\n", {}, 2, {1}, 0, {}},
      {"a heading skipped", "x,y\n1,2\n", {.skips = {.first_line = true}}, 0, {}, 0, {}},
      {"an empty z after a trailing comma", "1,2,\n", {}, 1, {1}, 0, {}},
      {"signs, points and exponents alone", "-,.\nE5,1\n", {}, 3, {1, 2}, 0, {}},
      {"full-width digits", "\x82\x50,2\n", {}, 1, {1}, 0, {}},
      {"zeros are numbers", "0,-0.0\n.0,0e5\n", {}, 0, {}, 0, {}},
      {"a label in the first column", "P,1,2\n", {}, 1, {1}, 0, {}},
      {"the first column skipped", "P,1,2\n", {.skips = {.first_column = true}}, 0, {}, 0, {}},
      {"a name with E is infinite, not digitless", "KE6051,1\n", {}, 0, {}, 1, {1}},
      {"an infinite number", "1,1\n1e6000,-1e9999\n", {}, 0, {}, 2, {2}},
      {"a field no rule reads", "1,2,3,4,TOP\n", {}, 0, {}, 0, {}},
      {"lines in order, each once", "a,b\n1,2\n\nc,1\n", {}, 3, {1, 4}, 0, {}},
  };
  for (const Case& c : cases) {
    const TemporaryFile file(c.contents);
    const ConversionReport report = ConvertFile(file.path(), c.way).report;
    EXPECT_EQ(report.digitless_coordinates.count, c.digitless) << c.name;
    EXPECT_EQ(report.digitless_coordinates.first_lines, c.digitless_lines) << c.name;
    EXPECT_EQ(report.digitless_coordinates.lines, c.digitless_lines.size()) << c.name;
    EXPECT_EQ(report.infinite_coordinates.count, c.infinite) << c.name;
    EXPECT_EQ(report.infinite_coordinates.first_lines, c.infinite_lines) << c.name;
  }
}

// By the line rules, fields read that hold more than a number, and
// segment lines that look like one point each; not a grid of segments, nor
// a chain of them, nor a fifth field that is a number.
TEST(ConversionReport, FindsFieldsOfMoreThanANumberAndSegmentsThatArePoints) {
  struct Case {
    const char* name;
    std::string contents;
    std::vector<std::uint64_t> text;
    std::vector<std::uint64_t> numbered;
    std::vector<std::uint64_t> described;
  };
  const Case cases[] = {
      {"a name with a digit", "S2},1,2\n", {1}, {}, {}},
      {"a unit", "12.5m,1\n", {1}, {}, {}},
      {"a date, read as 0", "2005-01-02,1\n", {1}, {}, {}},
      {"no number text on a line of number characters", "1-2,3\n", {1}, {}, {}},
      {"a quoted decimal comma", "\"1,5\",2\n", {1}, {}, {}},
      {"numbers alone", "1.5,2.5\n-3,4e2\n", {}, {}, {}},
      {"infinite, not more than a number", "KE6051,1\n", {}, {}, {}},
      {"without a number, not more than one", "E12,1\n", {}, {}, {}},
      {"point numbers", "1,10.5,20.5,1.5\n2,11.5,21.5,1.6\n\n3,12.5,22.5,1.7\n", {}, {1, 2, 4}, {}},
      {"a grid of segments", "0,0,0,10\n1,0,1,10\n2,0,2,10\n", {}, {}, {}},
      {"a chain of segments", "0,0,1,1\n1,1,2,2\n", {}, {}, {}},
      {"a description", "7,4210.55,18822.10,35.40,FENCE\n", {}, {}, {1}},
      {"a fifth number", "4,4,5,5,9\n", {}, {}, {}},
      {"beyond six", "1,2,3,4,5,6,EDGE\n1,2,3,4,5,6\n", {}, {}, {1}},
  };
  for (const Case& c : cases) {
    const TemporaryFile file(c.contents);
    const ConversionReport report = ConvertFile(file.path(), {}).report;
    EXPECT_EQ(report.text_coordinates.first_lines, c.text) << c.name;
    EXPECT_EQ(report.numbered_segment_lines.first_lines, c.numbered) << c.name;
    EXPECT_EQ(report.described_segment_lines.first_lines, c.described) << c.name;
  }
}

TEST(ConversionReport, ListsTheFirstLinesOfFindingsAndCountsTheRest) {
  std::string contents;
  for (std::size_t i = 0; i <= LinesFound::kListedLines; ++i) contents += "x,y\n";
  const TemporaryFile file(contents);
  const LinesFound& found = ConvertFile(file.path(), {}).report.digitless_coordinates;
  EXPECT_EQ(found.count, 2 * (LinesFound::kListedLines + 1));
  EXPECT_EQ(found.lines, LinesFound::kListedLines + 1);
  ASSERT_EQ(found.first_lines.size(), LinesFound::kListedLines);
  EXPECT_EQ(found.first_lines.back(), LinesFound::kListedLines);
}

}  // namespace
}  // namespace lintaro
