// The converter's texts composed from a report: the SIMA sentences of the
// warning line, the note of the skips not applied, the stop line. The rest
// is checked through the built program (this folder's CMakeLists.txt).
#include "cli/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "core/sima.h"

namespace lintaro::cli {
namespace {

std::string Fixture(const std::string& name) { return std::string(LINTARO_FIXTURES) + "/" + name; }

// A completed conversion of a SIMA fixture, as far as the warning line reads
// it.
ConversionResult ReadAsSima(const std::string& fixture, SimaAxes axes) {
  const SimaData data = ReadSima(Fixture(fixture));
  ConversionResult result;
  result.report.reader = SimaReadingOf(data, DrawSima(data, axes));
  return result;
}

TEST(WarningLine, NamesEachSimaParcelStoppedAndThePointsOnly) {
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
  EXPECT_TRUE(WarningLine(ReadAsSima("sima_points_only.sim", SimaAxes::kXY)).ends_with("--columns=4,5"));
  EXPECT_EQ(WarningLine(ReadAsSima("sima_adjacent_parcels.sim", SimaAxes::kYX)), "");
}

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
  sima.reading.drawing_not_applied = Drawing::kMarks;
  sima.reading.breaks_not_applied = {true, true};
  EXPECT_EQ(NotAppliedNote(sima),
            "note: the file was read as SIMA, by its records: --skip-first-line, --draw=marks, "
            "--break-at=multisegment and --break-at=nan did not apply");
}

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
