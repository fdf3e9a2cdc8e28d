// The converter's texts composed from a report: the SIMA sentences of the
// warning line, the note of the skips not applied, the stop line. The rest
// is checked through the built program (this folder's CMakeLists.txt).
#include "cli/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "core/output_area.h"
#include "core/sima.h"

namespace lintaro::cli {
namespace {

// Joins the fixture directory and the name with a forward slash.
std::string Fixture(const std::string& name) { return std::string(LINTARO_FIXTURES) + "/" + name; }

// A conversion of a SIMA fixture.
ConversionResult ReadAsSima(const std::string& fixture, SimaAxes axes) {
  // Every option but the layout keeps its default, so the SIMA axes are the only choice a case
  // makes.
  ConversionOptions options;
  options.reading.layout = AsSima{axes};
  // The area lives only for this call; the returned result, with its report, is all a test looks
  // at.
  OutputArea area;
  return Convert(Fixture(fixture), options, area);
}

TEST(WarningLine, NamesEachSimaParcelStoppedAndThePointsOnly) {
  // Two stopped parcels share one warning line, joined by "; ". One point has no A01 record at
  // all; the other has a record with no number for X or Y.
  EXPECT_EQ(WarningLine(ReadAsSima("sima_missing_point.sim", SimaAxes::kXY)),
            "warning: parcel 2 \"1-2\": point 9 \"K-9\" (line 18) has no coordinates: no A01 record gives it; the "
            "parcel is drawn up to the point before it; parcel 3 \"1-3\": point 5 \"K-5\" (line 22) has no "
            "coordinates: its A01 record (line 7) holds no number for X or Y; the parcel is drawn up to the point "
            "before it");
  // Point 2 has no height: with a third column its record would be passed
  // over.
  EXPECT_EQ(WarningLine(ReadAsSima("sima_points_only.sim", SimaAxes::kYX)),
            "warning: the file holds 3 points and no parcel, so nothing is drawn; its points can be joined in file "
            "order with coordinate columns: --columns=5,4");
  // The same file read with the other axes suggests the columns the other way round, 4,5 instead
  // of 5,4.
  EXPECT_TRUE(WarningLine(ReadAsSima("sima_points_only.sim", SimaAxes::kXY)).ends_with("--columns=4,5"));
  // Adjacent parcels that draw fully give no warning, so the line is empty.
  EXPECT_EQ(WarningLine(ReadAsSima("sima_adjacent_parcels.sim", SimaAxes::kYX)), "");
}

// The SIMA findings that the fixtures above do not give, from a report made
// here: each with its lines, and the stops of the continuous lines after
// those of the parcels.
TEST(WarningLine, TellsOfEachSimaChoiceAndOfTheContinuousLinesStopped) {
  // Adds the numbers in the order given, duplicates included, so a case can show how repeats are
  // counted and listed.
  const auto lines = [](std::initializer_list<std::uint64_t> numbers) {
    LinesFound found;
    for (const std::uint64_t number : numbers) found.Add(number);
    return found;
  };
  // The result is otherwise default, so any text it gets comes from the SIMA findings alone.
  const auto warned = [](const SimaReading& sima) {
    ConversionResult result;
    result.report.reader = sima;
    return WarningLine(result);
  };
  SimaReading repeated;
  // Six lines are found but only five are listed, and the sixth is counted as "1 more".
  repeated.repeated_points = lines({40, 41, 52, 60, 61, 70});
  EXPECT_EQ(warned(repeated),
            "warning: 6 A01 records give a point number again with other coordinates, on lines 40,41,52,60,61 and 1 "
            "more: the first record of a number is the one drawn");
  SimaReading left_open;
  left_open.blocks_left_open = lines({12});
  EXPECT_EQ(warned(left_open),
            "warning: 1 D00 or F00 record opens a block while another is open, on line 12: the open one is ended "
            "there, as if its D99 or F99 stood before");
  SimaReading partial;
  partial.partial_coordinates = lines({4, 4, 9});
  EXPECT_EQ(warned(partial),
            "warning: 3 coordinates are not a number as written, on lines 4,9: read from the number characters alone "
            "(1.2.3 as 0, X1E5 as 100000)");

  SimaReading stops;
  // Seven continuous lines stopped but only one is described, so the line ends with the 6 others
  // as "6 more". The parcel's stop is written first, although it is pushed second.
  stops.missing_points = 1;
  stops.line_missing_points = 7;
  stops.stops.push_back({SimaBlock::kContinuousLine, "3", "", "9", "K-9", 14, std::nullopt, 30});
  stops.stops.push_back({SimaBlock::kParcel, "1", "1-1", "8", "", 20, std::nullopt, std::nullopt});
  EXPECT_EQ(warned(stops),
            "warning: parcel 1 \"1-1\": point 8 (line 20) has no coordinates: no A01 record gives it; the parcel is "
            "drawn up to the point before it; continuous line 3: point 9 \"K-9\" (line 14) has no coordinates: its "
            "A01 record comes only after it (line 30); the line is drawn up to the point before it; 6 more "
            "continuous lines stopped at a point without coordinates");
}

// A lines report with nothing skipped gives no note. Each reading names its own reason, and two
// skips are joined by "and".
TEST(NotAppliedNote, NamesTheSkipsAndWhy) {
  struct Case {
    ReaderReport reader;
    LineSkips not_applied;
    std::string note;
  };
  const Case cases[] = {
      {LinesReport{}, {}, ""},
      {SimaReading{}, {true, false}, "note: the file was read as SIMA, by its records: --skip-first-line did not apply"},
      {SimaReading{},
       {true, true},
       "note: the file was read as SIMA, by its records: --skip-first-line and --skip-first-column did not apply"},
      {ColumnsReport{}, {false, true}, "note: the columns count from the first cell: --skip-first-column did not apply"},
  };
  for (const Case& c : cases) {
    ConversionReport report;
    report.reader = c.reader;
    report.reading.not_applied = c.not_applied;
    EXPECT_EQ(NotAppliedNote(report), c.note);
  }
  // The drawing and the breaks a reading as SIMA has no place for.
  ConversionReport sima;
  sima.reader = SimaReading{};
  sima.reading.not_applied = {true, false};
  // With four names, commas join all but the last pair, which takes "and".
  sima.reading.drawing_not_applied = Drawing::kMarks;
  sima.reading.breaks_not_applied = {true, true};
  EXPECT_EQ(NotAppliedNote(sima),
            "note: the file was read as SIMA, by its records: --skip-first-line, --draw=marks, "
            "--break-at=multisegment and --break-at=nan did not apply");
}

// The spread is a point count and a ratio. The ratio is printed to one decimal, so 2.44 shows as
// 2.4, and 1.9 stays below the point where a note appears.
TEST(NoteLine, TellsOfPointsFarApartOnly) {
  ConversionResult result;
  result.report.spread = {40, 2.44};
  EXPECT_EQ(NoteLine(result),
            "note: the 40 points lie far apart for their number: the median segment is 2.4 times the spacing they "
            "would have spread evenly over their box, as the points of a list do; try --draw=marks");
  result.report.spread = {40, 1.9};
  EXPECT_EQ(NoteLine(result), "");
  result.report.spread = {9, 5};
  EXPECT_EQ(NoteLine(result), "") << "too few points to tell";
  result.report.spread = {40, 2.44};
  result.report.drawing.drawing = Drawing::kClosed;
  EXPECT_EQ(NoteLine(result), "") << "outlines asked for";
}

TEST(StopLine, TellsTheLineAndTheReason) {
  ConversionResult result;
  result.reason = StopReason::kLineTooLong;
  result.line = 3;
  EXPECT_EQ(StopLine(result), "stopped at line 3: line too long");
  result.reason = StopReason::kOutputFull;
  result.line = 0;
  EXPECT_EQ(StopLine(result), "stopped before line 1: output area full");
}

}  // namespace
}  // namespace lintaro::cli
