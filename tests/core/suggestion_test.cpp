// The reading suggested after a doubtful conversion, its trial, and what
// else is offered; the look at a file's first lines it starts from: the
// names of a heading's cells and what a number cell is.
#include "core/suggestion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "advice_text.h"
#include "core/file_look.h"
#include "core/line_reader.h"
#include "core/number_cell.h"
#include "core/text_functions.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::AdviceText;
using testing_support::Fixture;
using testing_support::TemporaryFile;

ConversionResult ConvertFile(const std::string& path, const LineSkips& skips = {}) {
  ConversionOptions options;
  options.reading.skips = skips;
  OutputArea area;
  return Convert(path, options, area);
}

// Each kind of file read the default way: what is found, the reading
// proposed (with "try:" when its trial is clean), the other tries. Both
// kinds of X and Y: a heading of its own (X,Y,Z,Intensity) draws X to the
// right, a Japanese survey heading (点名,X,Y,標高) Y.
TEST(Advice, SuggestsTheReadingOfEachKindOfFile) {
  struct Case {
    const char* fixture;
    LineSkips skips;
    std::string advice;
  };
  const Case cases[] = {
      {"lidar_x_y_z_intensity.csv", {}, "digitless_coordinates segments_under_point_heading | try: columns X,Y,Z"},
      {"lidar_x_y_z_intensity.csv", {.first_line = true}, "segments_under_point_heading | try: columns X,Y,Z"},
      {"gps_track_london_iso_time.csv",
       {},
       "digitless_coordinates text_coordinates segments_under_point_heading | try: columns "
       "longitude,latitude,elevation"},
      {"gps_track_london_iso_time.csv",
       {.first_line = true},
       "text_coordinates segments_under_point_heading | try: columns longitude,latitude,elevation"},
      // The comment is a '#' line: the multi-segment breaks skip it.
      {"blank_separated_polylines_comma_in_comment.txt", {}, "comment_coordinates | try multisegment"},
      {"survey_list_one_empty_height.csv",
       {},
       "digitless_coordinates segments_under_point_heading | try: columns Easting,Northing,Elevation | try "
       "skip_first_column"},
      {"keyed_list_name_s2_brace.csv",
       {},
       "digitless_coordinates text_coordinates | try: columns X,Y | try skip_first_column"},
      {"keyed_list_name_s2_brace.csv",
       {.first_line = true},
       "text_coordinates | try: columns X,Y | try skip_first_column"},
      {"tab_lon_lat_code_name_no_heading.txt", {}, "digitless_coordinates points_as_segments | try: columns 1,2"},
      {"survey_heading_point_x_y_height_cp932.csv",
       {},
       "digitless_coordinates text_coordinates segments_under_point_heading | try: columns Y,X,\x95\x57\x8D\x82 | try "
       "skip_first_column"},
      {"utf8_bom_open_data_lat_lon_in_columns_13_14.csv",
       {},
       "digitless_coordinates segments_under_point_heading utf8_read_as_cp932 | try: columns "
       "\x8C\x6F\x93\x78,\x88\xDC\x93\x78 auto | try skip_first_column"},
      {"semicolon_decimal_comma_lat_lon.csv",
       {},
       "digitless_coordinates text_coordinates | try: columns Longitude,Latitude semicolon decimal-comma"},
      {"sima_adjacent_parcels.sim",
       {},
       "digitless_coordinates text_coordinates points_as_segments looks_like_sima | "
       "try: sima | try looks_like_sima"},
      {"label_value_pairs.txt", {}, "digitless_coordinates cannot_be_drawn"},
      {"every_line_ignored.txt", {}, "nothing_drawn cannot_be_drawn"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdviceText(AdviceOf(ConvertFile(Fixture(c.fixture), c.skips))), c.advice) << c.fixture;
  }
}

// A proposal whose trial is not clean is not suggested: the generic tries
// stay. Here the outline would be joined past the record without an E.
TEST(Advice, KeepsAProposalOnlyWhenItsTrialIsClean) {
  const TemporaryFile file("E,N\n1,2\n,3\n4,5\n");
  const Advice advice = AdviceOf(ConvertFile(file.path()));
  EXPECT_EQ(AdviceText(advice), "digitless_coordinates | not clean: columns E,N | try columns");
  EXPECT_EQ(advice.Suggestion(), nullptr);
}

// Columns beyond a heading's cells are given by number.
TEST(Advice, NumbersTheColumnsAHeadingDoesNotName) {
  const TemporaryFile file("a,b\nP,Q,1.5,2.5\nR,S,3.5,4.5\n");
  EXPECT_EQ(AdviceText(AdviceOf(ConvertFile(file.path()))),
            "digitless_coordinates | try: columns 3,4 | try skip_first_column");
}

// Nothing to suggest after a clean conversion, nor after a stop.
TEST(Advice, NoneWithoutAWarning) {
  EXPECT_EQ(AdviceText(AdviceOf(ConvertFile(std::string(LINTARO_EXAMPLES) + "/polyline_3d.csv"))), "quiet");
  EXPECT_EQ(AdviceText(AdviceOf(ConvertFile(Fixture("overflow.csv")))), "quiet");
}

TEST(FileLook, NamesTheCellsOfAHeading) {
  struct Case {
    std::string cell;
    CellName name;
  };
  const Case cases[] = {
      {"x", CellName::kX},
      {" Y ", CellName::kY},
      {"Easting", CellName::kEasting},
      {"N", CellName::kNorthing},
      {"\x93\x8C", CellName::kEasting},  // 東
      {"Height (m)", CellName::kHeight},
      {"\x95\x57\x8D\x82", CellName::kHeight},  // 標高
      {"schema:longitude", CellName::kLongitude},
      {"LAT", CellName::kLatitude},
      {"\x88\xDC\x93\x78", CellName::kLatitude},           // 緯度
      {"\x93\x5F\x94\xD4\x8D\x86", CellName::kPointName},  // 点番号
      {"Intensity", CellName::kNone},
      {"X1", CellName::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(NameOfCell(c.cell), c.name) << c.cell;
}

// The cutting judged on the lines that hold numbers, a comment's comma
// left out of it; the heading, the kinds of the columns.
TEST(FileLook, JudgesTheSeparatorOnTheLinesOfNumbers) {
  const FileLook comment = LookAt("# a, b\n1.5 2.5\n3.5 4.5\n");
  EXPECT_EQ(comment.separator, CellSeparator::kBlank);
  EXPECT_EQ(comment.detected_separator, CellSeparator::kComma);
  EXPECT_TRUE(comment.first_line_not_data);
  EXPECT_FALSE(comment.heading);
  EXPECT_EQ(comment.records[0].line, 2u);
  // A heading after a comment does not stand on line 1, where names are
  // looked up.
  const FileLook below = LookAt("# survey\nE,N\n1.5,2.5\n3.5,4.5\n");
  ASSERT_TRUE(below.heading);
  EXPECT_FALSE(below.HeadingOnFirstLine());

  const FileLook semicolons = LookAt("Name;Lat;Lon\nA;50,5;6,5\nB;50,6;6,6\n");
  EXPECT_EQ(semicolons.separator, CellSeparator::kSemicolon);
  EXPECT_EQ(semicolons.decimal, DecimalMark::kComma);
  ASSERT_TRUE(semicolons.HeadingOnFirstLine());
  ASSERT_EQ(semicolons.columns.size(), 3u);
  EXPECT_EQ(semicolons.columns[0].kind, ColumnKind::kText);
  EXPECT_EQ(semicolons.columns[1].kind, ColumnKind::kNumbers);
  EXPECT_TRUE(semicolons.columns[1].fractions);

  const FileLook track = LookAt("time,lat\n2024-05-12T07:30:00Z,51.5\n2024-05-12T07:32:00Z,51.6\n");
  EXPECT_EQ(track.columns[0].kind, ColumnKind::kTimes);
  EXPECT_FALSE(track.first_field_labels) << "a time stamp is no name";

  const FileLook numbered = LookAt("1,10.5,20.5,1.5\n2,11.5,21.5,1.6\n3,12.5,22.5,1.7\n");
  EXPECT_TRUE(numbered.columns[0].rising_by_one);
  EXPECT_TRUE(numbered.first_field_labels);
  EXPECT_EQ(numbered.shape, FileShape::kCoordinates);
}

TEST(FileLook, TellsAFileThatCannotBeDrawn) {
  struct Case {
    const char* contents;
    FileShape shape;
  };
  const Case cases[] = {
      {"SURVEY\n12.5\nEND\n", FileShape::kOneValuePerLine},
      {"Easting = 10.5\nNorthing: 20.5\n", FileShape::kLabelValuePairs},
      {"fence,3\ngate,5\n", FileShape::kNoCoordinates},
      {"1,2\n", FileShape::kCoordinates},
  };
  for (const Case& c : cases) EXPECT_EQ(LookAt(c.contents).shape, c.shape) << c.contents;
}

// Only the first kLookedLines lines, or those a full block holds whole.
TEST(FileLook, LooksAtTheFirstLinesOnly) {
  std::string lines;
  for (int i = 0; i < 150; ++i) lines += "1,2\n";
  EXPECT_EQ(HeadOf(lines).size(), 4 * kLookedLines);
  const std::string block(LineReader::kFirstBlockSize - 2, 'x');
  EXPECT_EQ(HeadOf("1,2\n" + block), "1,2\n") << "the last line of a full block may be cut";
  EXPECT_EQ(HeadOf("1,2\n3,4"), "1,2\n3,4") << "a file shorter than a block is whole";
}

// A number cell is a whole number text: anything else in a chosen cell is
// no coordinate.
TEST(NumberCell, IsAWholeNumberText) {
  struct Case {
    std::string cell;
    DecimalMark mark;
    CellKind kind;
  };
  using enum CellKind;
  const Case cases[] = {
      {" -12.5 ", DecimalMark::kPoint, kNumber},
      {"1e5", DecimalMark::kPoint, kNumber},
      {".5", DecimalMark::kPoint, kNumber},
      {"5.", DecimalMark::kPoint, kNumber},
      {"+7", DecimalMark::kPoint, kNumber},
      {"50,937417", DecimalMark::kComma, kNumber},
      {"50,937417", DecimalMark::kPoint, kMoreThanANumber},
      {"50.9", DecimalMark::kComma, kMoreThanANumber},
      {"12.5m", DecimalMark::kPoint, kMoreThanANumber},
      {"S2}", DecimalMark::kPoint, kMoreThanANumber},
      {"2024-05-12", DecimalMark::kPoint, kMoreThanANumber},
      {"1e", DecimalMark::kPoint, kMoreThanANumber},
      {"X", DecimalMark::kPoint, kText},
      {"-", DecimalMark::kPoint, kText},
      {"E", DecimalMark::kPoint, kText},
      {"\x82\x50", DecimalMark::kPoint, kText},  // a full-width digit is no digit
      {" \t", DecimalMark::kPoint, kEmpty},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOfCell(c.cell, c.mark), c.kind) << c.cell;
  std::string scratch;
  EXPECT_EQ(NumberTextOf(" 50,9 ", DecimalMark::kComma, scratch), "50.9");
  EXPECT_EQ(NumberTextOf(" 50.9 ", DecimalMark::kPoint, scratch), "50.9");
}

// The conversion reads a number cell's text as it stands, where it filters
// any other cell: the two agree on every number cell. Cells of the bytes a
// number text may hold, and some others, every one up to four bytes long.
TEST(NumberCell, ItsTextIsItsNumberCharacters) {
  const std::string bytes = "0 9.,+-eE x";
  std::string cell;
  std::string scratch;
  std::string filtered;
  std::size_t numbers = 0;
  const auto check = [&](const std::string& text) {
    for (const DecimalMark mark : {DecimalMark::kPoint, DecimalMark::kComma}) {
      if (KindOfCell(text, mark) != CellKind::kNumber) continue;
      ++numbers;
      const std::string number(NumberTextOf(text, mark, scratch));
      EXPECT_EQ(FilterNumberChars(number, filtered), number) << text;
    }
  };
  for (std::size_t length = 1; length <= 4; ++length) {
    std::vector<std::size_t> at(length, 0);
    for (;;) {
      cell.clear();
      for (const std::size_t i : at) cell += bytes[i];
      check(cell);
      std::size_t k = 0;
      while (k < length && ++at[k] == bytes.size()) at[k++] = 0;
      if (k == length) break;
    }
  }
  EXPECT_GT(numbers, 1000u);
}

}  // namespace
}  // namespace lintaro
