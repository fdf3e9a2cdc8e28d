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
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::Fixture;
using testing_support::TemporaryFile;

ConversionResult ConvertFile(const std::string& path, InputFormat format, OutputArea& area,
                             InputEncoding encoding = InputEncoding::kCp932) {
  ConversionOptions options;
  options.format = format;
  options.input_encoding = encoding;
  return Convert(path, options, area);
}

TEST(SimaConversion, TheFormatChoosesTheReader) {
  struct Case {
    const char* fixture;
    InputFormat format;
    bool read_as_sima;
    bool looks_like_sima;  // told when read by the line rules
  };
  const Case cases[] = {
      {"sima_adjacent_parcels.sim", InputFormat::kCoordinates, false, true},
      {"sima_adjacent_parcels.sim", InputFormat::kAuto, true, false},
      {"sima_adjacent_parcels.sim", InputFormat::kSima, true, false},
      {"survey_a01_names_with_e_cp932.csv", InputFormat::kAuto, true, false},
      {"mixed_3d.txt", InputFormat::kCoordinates, false, false},
      {"mixed_3d.txt", InputFormat::kAuto, false, false},
      {"mixed_3d.txt", InputFormat::kSima, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " format " + std::to_string(static_cast<int>(c.format)));
    OutputArea area;
    const ConversionResult result = ConvertFile(Fixture(c.fixture), c.format, area);
    ASSERT_TRUE(result.Completed());
    EXPECT_EQ(result.report.sima.has_value(), c.read_as_sima);
    EXPECT_EQ(result.report.looks_like_sima, c.looks_like_sima);
    EXPECT_EQ(WarningsOf(result).try_sima, c.looks_like_sima);
  }
}

TEST(SimaConversion, ReportsTheRecordsAndWarnsOfWhatIsNotDrawn) {
  {
    OutputArea area;
    const ConversionResult result = ConvertFile(Fixture("sima_missing_point.sim"), InputFormat::kSima, area);
    ASSERT_TRUE(result.report.sima);
    const SimaReading& sima = *result.report.sima;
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
    const ConversionWarnings warnings = WarningsOf(result);
    EXPECT_TRUE(warnings.sima_parcels_stopped);
    EXPECT_FALSE(warnings.sima_points_only || warnings.nothing_drawn || warnings.try_columns ||
                 warnings.try_skip_first_column || warnings.try_sima || warnings.try_coordinates);
  }
  {
    OutputArea area;
    const ConversionResult result = ConvertFile(Fixture("sima_points_only.sim"), InputFormat::kAuto, area);
    ASSERT_TRUE(result.report.sima);
    ASSERT_TRUE(result.report.sima->joining_columns);
    EXPECT_EQ(ColumnNumbersText(*result.report.sima->joining_columns), "5,4");
    const ConversionWarnings warnings = WarningsOf(result);
    // Points without a parcel are the finding, not "nothing drawn".
    EXPECT_TRUE(warnings.sima_points_only);
    EXPECT_FALSE(warnings.nothing_drawn || warnings.sima_parcels_stopped || warnings.try_columns ||
                 warnings.try_coordinates);
  }
  {
    // A file of coordinates read as SIMA: no record of it is SIMA's.
    OutputArea area;
    const ConversionResult result = ConvertFile(Fixture("mixed_3d.txt"), InputFormat::kSima, area);
    const ConversionWarnings warnings = WarningsOf(result);
    EXPECT_TRUE(warnings.nothing_drawn && warnings.try_coordinates);
    EXPECT_FALSE(warnings.try_columns || warnings.sima_points_only);
  }
  {
    OutputArea area;
    const ConversionResult result = ConvertFile(Fixture("sima_adjacent_parcels.sim"), InputFormat::kSima, area);
    EXPECT_FALSE(WarningsOf(result).Any());
    EXPECT_EQ(result.report.sima->skipped_records,
              (std::map<std::string, std::uint64_t, std::less<>>{{"C03", 4}, {"G00", 1}, {"Z00", 2}}));
  }
}

TEST(SimaConversion, StopsAreToldAtTheirLine) {
  // A coordinate beyond the double range stops the reading of the records,
  // before anything is drawn.
  const TemporaryFile overflow(
      "A00,\r\nA01, 1,P1, 1.0, 2.0,,\r\nA01, 2,P2, 1e999, 2.0,,\r\nA99,\r\nD00,1,L,\r\nB01,1,P1,\r\nB01,2,P2,\r\nD99,\r\n");
  OutputArea area;
  ConversionResult result = ConvertFile(overflow.path(), InputFormat::kSima, area);
  EXPECT_EQ(result.reason, StopReason::kNumberOutOfRange);
  EXPECT_EQ(result.line, 3u);
  EXPECT_EQ(area.Text(), "#VAR\r\n\x81\x40n\r\n#DRAW\r\n");
  EXPECT_TRUE(result.report.sima.has_value());

  // A full output area stops at the B01 record of the point being drawn.
  OutputArea small(60);
  result = ConvertFile(Fixture("sima_adjacent_parcels.sim"), InputFormat::kSima, small);
  EXPECT_EQ(result.reason, StopReason::kOutputFull);
  EXPECT_EQ(result.line, 15u);  // K-2, the end of the first side
}

TEST(SimaConversion, ReadsUtf8NamesAsCodePage932) {
  const TemporaryFile file(
      "\xEF\xBB\xBFG00,04,\xE8\xAA\xBF\xE6\x9F\xBB,\nA00,\nA01, 1,\xE6\x9D\xAD" "1, 0, 0,,\nA99,\n"
      "D00, 1,\xE7\x94\xBB\xE5\x9C\xB0,\nB01, 1,\xE6\x9D\xAD" "1,\nB01, 2,\xE6\x9D\xAD" "2,\nD99,\n");
  OutputArea area;
  const ConversionResult result = ConvertFile(file.path(), InputFormat::kAuto, area, InputEncoding::kAuto);
  ASSERT_TRUE(result.report.sima);
  EXPECT_EQ(result.report.input.encoding, InputEncoding::kUtf8);
  ASSERT_EQ(result.report.sima->stopped_parcels.size(), 1u);
  EXPECT_EQ(result.report.sima->stopped_parcels[0].parcel_name, "\x89\xe6\x92\x6e");  // 画地
  EXPECT_EQ(result.report.sima->stopped_parcels[0].point_name, "\x8d\x59" "2");      // 杭2
}

}  // namespace
}  // namespace lintaro
