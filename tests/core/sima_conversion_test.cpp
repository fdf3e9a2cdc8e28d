// The conversion of SIMA files by their records: which files the format
// reads so, what the report and the warnings say, and where stops are told.
// The commands written are checked segment by segment through
// lintaro-convert (tests/cli).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/conversion.h"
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
    ASSERT_EQ(sima.stopped_parcels.size(), 2u);
    EXPECT_EQ(sima.stopped_parcels[0].point_name, "K-9");
    EXPECT_EQ(sima.stopped_parcels[0].point_line, std::nullopt);
    EXPECT_EQ(sima.stopped_parcels[1].point_line, std::optional<std::uint64_t>(7));
    EXPECT_EQ(sima.skipped_records, (std::map<std::string, std::uint64_t, std::less<>>{{"G00", 1}}));
    EXPECT_EQ(result.report.lines_read, 25u);
    EXPECT_EQ(result.report.line2d_commands, 5u);
    Warnings expected;
    expected.Add(Warning::kSimaParcelsStopped);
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

TEST(SimaConversion, StopsAreToldAtTheirLine) {
  // A coordinate beyond the double range stops the reading of the records,
  // before anything is drawn.
  const TemporaryFile overflow(
      "A00,\r\nA01, 1,P1, 1.0, 2.0,,\r\nA01, 2,P2, 1e999, "
      "2.0,,\r\nA99,\r\nD00,1,L,\r\nB01,1,P1,\r\nB01,2,P2,\r\nD99,\r\n");
  OutputArea area;
  ConversionResult result = ConvertFile(overflow.path(), AsSima{}, area);
  EXPECT_EQ(result.reason, StopReason::kNumberOutOfRange);
  EXPECT_EQ(result.line, 3u);
  EXPECT_EQ(area.Text(), "#VAR\r\n\x81\x40n\r\n#DRAW\r\n");
  EXPECT_NE(result.report.Sima(), nullptr);

  // A full output area stops at the B01 record of the point being drawn.
  OutputArea small(60);
  result = ConvertFile(Fixture("sima_adjacent_parcels.sim"), AsSima{}, small);
  EXPECT_EQ(result.reason, StopReason::kOutputFull);
  EXPECT_EQ(result.line, 15u);  // K-2, the end of the first side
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
  ASSERT_EQ(sima.stopped_parcels.size(), 1u);
  EXPECT_EQ(sima.stopped_parcels[0].parcel_name, "\x89\xe6\x92\x6e");  // 画地
  EXPECT_EQ(sima.stopped_parcels[0].point_name,
            "\x8d\x59"
            "2");  // 杭2
}

}  // namespace
}  // namespace lintaro
