// The conversion of SIMA files by their records: which files the format
// reads so, what the report and the warnings say, and where stops are told.
// The commands written are checked segment by segment through
// lintaro-convert (tests/cli).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/conversion.h"
#include "core/input_file.h"
#include "core/output_area.h"
#include "core/warnings.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::Fixture;
using testing_support::TemporaryFile;

ConversionResult ConvertFile(const std::string& path, const Layout& layout, OutputArea& area,
                             InputEncoding encoding = InputEncoding::kCp932) {
  ConversionOptions options;
  options.reading.layout = layout;
  options.input_encoding = encoding;
  return Convert(path, options, area);
}

// "　LINE　x0,y0, x1,y1"
std::string Line(const std::string& points) { return "\x81\x40LINE\x81\x40" + points + "\r\n"; }

TEST(SimaConversion, TheFormatChoosesTheReader) {
  struct Case {
    const char* fixture;
    Layout layout;
    bool read_as_sima;
    bool looks_like_sima;  // told when read by the line rules
  };
  const Case cases[] = {
      {"sima_adjacent_parcels.sim", ByLines{}, false, true},
      {"sima_adjacent_parcels.sim", Detected{}, true, false},
      {"sima_adjacent_parcels.sim", AsSima{}, true, false},
      {"survey_a01_names_with_e_cp932.csv", Detected{}, true, false},
      {"mixed_3d.txt", ByLines{}, false, false},
      {"mixed_3d.txt", Detected{}, false, false},
      {"mixed_3d.txt", AsSima{}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " layout " + std::to_string(c.layout.index()));
    OutputArea area;
    const ConversionResult result = ConvertFile(Fixture(c.fixture), c.layout, area);
    ASSERT_TRUE(result.Completed());
    EXPECT_EQ(result.report.Sima() != nullptr, c.read_as_sima);
    EXPECT_EQ(result.report.reading.looks_like_sima, c.looks_like_sima);
    EXPECT_EQ(WarningsOf(result).Has(Warning::kLooksLikeSima), c.looks_like_sima);
  }
}

TEST(SimaConversion, ReportsTheRecordsAndWarnsOfWhatIsNotDrawn) {
  {
    OutputArea area;
    const ConversionResult result = ConvertFile(Fixture("sima_missing_point.sim"), AsSima{}, area);
    ASSERT_TRUE(result.report.Sima());
    const SimaReading& sima = *result.report.Sima();
    EXPECT_EQ(sima.points, 5u);
    EXPECT_EQ(sima.parcels, 3u);
    EXPECT_EQ(sima.parcels_drawn, 2u);
    EXPECT_EQ(sima.missing_points, 2u);
    ASSERT_EQ(sima.stops.size(), 2u);
    EXPECT_EQ(sima.stops[0].point_name, "K-9");
    EXPECT_EQ(sima.stops[0].point_line, std::nullopt);
    EXPECT_EQ(sima.stops[1].point_line, std::optional<std::uint64_t>(7));
    EXPECT_EQ(sima.skipped_records, (std::map<std::string, std::uint64_t, std::less<>>{{"G00", 1}}));
    EXPECT_EQ(result.report.lines_read, 25u);
    EXPECT_EQ(result.report.line2d_commands, 5u);
    Warnings expected;
    expected.Add(Warning::kSimaStopped);
    EXPECT_EQ(WarningsOf(result), expected);
  }
  {
    OutputArea area;
    const ConversionResult result = ConvertFile(Fixture("sima_points_only.sim"), Detected{}, area);
    ASSERT_TRUE(result.report.Sima());
    ASSERT_TRUE(result.report.Sima()->joining_columns);
    EXPECT_EQ(ColumnNumbersText(*result.report.Sima()->joining_columns), "5,4");
    // Points without a parcel are the finding, not "nothing drawn".
    Warnings expected;
    expected.Add(Warning::kSimaPointsOnly);
    expected.Add(Warning::kTryJoiningColumns);
    EXPECT_EQ(WarningsOf(result), expected);
  }
  {
    // A file of coordinates read as SIMA: no record of it is SIMA's.
    OutputArea area;
    const ConversionResult result = ConvertFile(Fixture("mixed_3d.txt"), AsSima{}, area);
    Warnings expected;
    expected.Add(Warning::kNothingDrawn);
    expected.Add(Warning::kTryCoordinates);
    EXPECT_EQ(WarningsOf(result), expected);
  }
  {
    OutputArea area;
    const ConversionResult result = ConvertFile(Fixture("sima_adjacent_parcels.sim"), AsSima{}, area);
    EXPECT_FALSE(WarningsOf(result).Any());
    EXPECT_EQ(result.report.Sima()->skipped_records,
              (std::map<std::string, std::uint64_t, std::less<>>{{"C03", 4}, {"G00", 1}, {"Z00", 2}}));
  }
}

TEST(SimaConversion, DrawsTheContinuousLinesOfAFileThatHasNoParcel) {
  OutputArea area;
  const ConversionResult result = ConvertFile(Fixture("sima_continuous_lines.sim"), AsSima{}, area);
  ASSERT_TRUE(result.Completed());
  const SimaReading& sima = *result.report.Sima();
  EXPECT_EQ(sima.parcels, 0u);
  EXPECT_EQ(sima.continuous_lines, 3u);
  EXPECT_EQ(sima.continuous_lines_drawn, 3u);
  EXPECT_FALSE(sima.PointsOnly());
  // Three sides of the open line, four of the closed one, one straight line.
  EXPECT_EQ(result.report.SegmentsWritten(), 8u);
  EXPECT_FALSE(WarningsOf(result).Any());
  EXPECT_EQ(sima.skipped_records, (std::map<std::string, std::uint64_t, std::less<>>{{"G00", 1}, {"Z00", 4}}));
}

// A parcel of three points at (X, Y) = (0, 0), (10, 0), (10, 10), drawn in
// the file's order in the mode Vextal, and what comes before and after it.
std::string Parcel(const std::string& points, const std::string& after = "") {
  return "A00,\n" + points +
         "A01,1,P1,0,0,,\nA01,2,P2,10,0,,\nA01,3,P3,10,10,,\nA99,\nD00,1,L,\nB01,1,P1,\nB01,2,P2,\nB01,3,P3,\nD99,\n" +
         after;
}

const std::string kParcelDrawn = Line("0,0, 10,0") + Line("10,0, 10,10") + Line("10,10, 0,0");

struct Outcome {
  ConversionResult result;
  std::string text;
};

Outcome ConvertSima(const std::string& text, std::size_t max_line_bytes = 0, std::size_t capacity = 4096,
                    const std::string& appended = "") {
  const TemporaryFile file(text);
  InputFile input(file.path());
  // Written after the file was opened: it changed while it was read.
  if (!appended.empty()) std::ofstream(file.path(), std::ios::binary | std::ios::app) << appended;
  ConversionOptions options;
  options.mode = DrawingMode::kVextal;
  options.reading.layout = AsSima{SimaAxes::kXY};
  options.max_line_bytes = max_line_bytes;
  OutputArea area(capacity);
  Outcome outcome;
  outcome.result = Convert(input, options, area);
  outcome.text = area.Text();
  return outcome;
}

// The faults a reading of the whole file before any drawing had: a stop
// anywhere lost the whole drawing, and a coordinate beyond the double range
// stopped the conversion even in a point no block uses. Each parcel is now
// drawn as its D99 closes it, and a stop keeps what was drawn before it.
TEST(SimaConversion, AStopKeepsWhatWasDrawnBeforeItAtTheLineWhereItHappened) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t max_line_bytes;
    std::string appended;
    StopReason reason;
    std::uint64_t line;
    std::string drawn;
  };
  const std::string too_far = "A01,4,P4,1e400,10,,\n";
  const std::string full = "#DRAW\r\n" + Line("0,0, 10,0");
  const Case cases[] = {
      {"1e400 in a point no parcel uses", Parcel(too_far), 0, "", StopReason::kNone, 0, kParcelDrawn},
      {"1e400 in a point a parcel draws: where it is drawn, at its B01 record",
       Parcel(too_far, "D00,2,M,\nB01,1,\nB01,4,\nD99,\n"), 0, "", StopReason::kNumberOutOfRange, 14, kParcelDrawn},
#ifndef _WIN32
      // Windows lets no other program write to a file that is being read.
      {"the file changing after its last line", Parcel(""), 0, "Z00,added,\n", StopReason::kFileChanged, 12,
       kParcelDrawn},
#endif
      {"a line too long after a parcel", Parcel("", "Z00," + std::string(100, 'x') + "\nD00,2,M,\n"), 64, "",
       StopReason::kLineTooLong, 11, kParcelDrawn},
      {"the output full at the second side", Parcel(""), 0, "", StopReason::kOutputFull, 9, Line("0,0, 10,0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The output area holds the header and the first side.
    const std::size_t capacity = c.reason == StopReason::kOutputFull ? full.size() + 5 : 4096;
    const Outcome outcome = ConvertSima(c.text, c.max_line_bytes, capacity, c.appended);
    EXPECT_EQ(outcome.result.reason, c.reason);
    EXPECT_EQ(outcome.result.line, c.line);
    EXPECT_EQ(outcome.text, "#DRAW\r\n" + c.drawn);
    EXPECT_NE(outcome.result.report.Sima(), nullptr);
  }

  // A full output area stops at the B01 record of the point being drawn.
  OutputArea small(60);
  const ConversionResult result = ConvertFile(Fixture("sima_adjacent_parcels.sim"), AsSima{}, small);
  EXPECT_EQ(result.reason, StopReason::kOutputFull);
  EXPECT_EQ(result.line, 15u);  // K-2, the end of the first side
}

// The choices a reading makes that the file leaves open, each warned of
// with its lines: which of two records of a point number is drawn, where a
// parcel left open ends, and a coordinate that is read from its number
// characters alone.
TEST(SimaConversion, WarnsOfTheChoicesItMakes) {
  struct Case {
    const char* name;
    std::string text;
    Warning warning;
    std::vector<std::uint64_t> lines;
    std::string drawn;
  };
  const Case cases[] = {
      {"a point number given again with other coordinates",
       Parcel("", "A01,2,P2,20,0,,\nA01,2,P2,10,0,,\n"),
       Warning::kSimaRepeatedPoints,
       {11},
       kParcelDrawn},
      {"a D00 inside an open parcel",
       "A01,1,P1,0,0,,\nA01,2,P2,10,0,,\nD00,1,L,\nB01,1,\nB01,2,\nD00,2,M,\nB01,2,\nB01,1,\nD99,\n",
       Warning::kSimaBlocksLeftOpen,
       {6},
       Line("0,0, 10,0") + Line("10,0, 0,0")},
      {"1.2.3, read as 0",
       Parcel("").replace(Parcel("").find("10,10,,"), 7, "1.2.3,10,,"),
       Warning::kSimaPartialCoordinates,
       {4},
       Line("0,0, 10,0") + Line("10,0, 0,10") + Line("0,10, 0,0")},
      {"X1E5, read as 100000",
       Parcel("").replace(Parcel("").find("10,10,,"), 7, "X1E5,10,,"),
       Warning::kSimaPartialCoordinates,
       {4},
       Line("0,0, 10,0") + Line("10,0, 100000,10") + Line("100000,10, 0,0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = ConvertSima(c.text);
    ASSERT_TRUE(outcome.result.Completed());
    EXPECT_EQ(outcome.text, "#DRAW\r\n" + c.drawn);
    Warnings expected;
    expected.Add(c.warning);
    EXPECT_EQ(WarningsOf(outcome.result), expected);
    const SimaReading& sima = *outcome.result.report.Sima();
    const LinesFound& found = c.warning == Warning::kSimaRepeatedPoints   ? sima.repeated_points
                              : c.warning == Warning::kSimaBlocksLeftOpen ? sima.blocks_left_open
                                                                          : sima.partial_coordinates;
    EXPECT_EQ(found.first_lines, c.lines);
  }
}

TEST(SimaConversion, ReadsUtf8NamesAsCodePage932) {
  const TemporaryFile file(
      "\xEF\xBB\xBFG00,04,\xE8\xAA\xBF\xE6\x9F\xBB,\nA00,\nA01, 1,\xE6\x9D\xAD"
      "1, 0, 0,,\nA99,\n"
      "D00, 1,\xE7\x94\xBB\xE5\x9C\xB0,\nB01, 1,\xE6\x9D\xAD"
      "1,\nB01, 2,\xE6\x9D\xAD"
      "2,\nD99,\n");
  OutputArea area;
  const ConversionResult result = ConvertFile(file.path(), Detected{}, area, InputEncoding::kAuto);
  ASSERT_TRUE(result.report.Sima());
  EXPECT_EQ(result.report.reading.input.encoding, InputEncoding::kUtf8);
  const SimaReading& sima = *result.report.Sima();
  ASSERT_EQ(sima.stops.size(), 1u);
  EXPECT_EQ(sima.stops[0].block_name, "\x89\xe6\x92\x6e");  // 画地
  EXPECT_EQ(sima.stops[0].point_name,
            "\x8d\x59"
            "2");  // 杭2
}

}  // namespace
}  // namespace lintaro
