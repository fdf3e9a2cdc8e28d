// The reading of SIMA records against the plain model of its rules,
// reference/sima.h, on the SIMA fixtures and on random files of records, in
// both modes and axis orders, with small output areas, a line limit and
// other decimal separators: the same output, stop and counts. fuzz_sima
// does the same on files its inputs write.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion.h"
#include "core/output_area.h"
#include "reference/sima.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::TemporaryFile;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Records of every kind the reading knows, from small sets of point numbers,
// names and coordinate texts, so that references find points, numbers
// repeat, blocks open inside each other and coordinates overflow.
std::string RandomRecords(std::mt19937_64& random) {
  static constexpr std::string_view kNumbers[] = {"1", "2", "3", " 4 ", "", "01"};
  static constexpr std::string_view kNames[] = {"", "K-1", "K-2", "\x8d\x59\x83\x5c"};
  static constexpr std::string_view kCoordinates[] = {"0",       "10",    "-39512.301", "1.50", "1e400", "1e6000",
                                                      "-1e6000", "1.2.3", "X1E5",       "",     "E5",    "7"};
  const auto pick = [&random](const auto& choices) { return std::string(choices[random() % std::size(choices)]); };
  std::string file;
  const std::uint64_t records = random() % 30;
  for (std::uint64_t i = 0; i < records; ++i) {
    switch (random() % 10) {
      case 0:
      case 1:
      case 2:
        file += "A01," + pick(kNumbers) + "," + pick(kNames) + "," + pick(kCoordinates) + "," + pick(kCoordinates) +
                "," + pick(kCoordinates) + ",";
        break;
      case 3:
        file += "D00," + pick(kNumbers) + "," + pick(kNames) + ",";
        break;
      case 4:
        file += "F00," + pick(kNumbers) + ",0,20240501,3,";
        break;
      case 5:
      case 6:
        file += "B01," + pick(kNumbers) + "," + pick(kNames) + ",,";
        break;
      case 7:
        file += random() % 2 ? "D99," : "F99,";
        break;
      case 8:
        file += random() % 2 ? "C03, 20.252, 89.2035," : "  ";
        break;
      default:
        file += "Z00," + std::string(random() % 50, 'x');
        break;
    }
    file += random() % 2 ? "\r\n" : "\n";
  }
  return file;
}

void ExpectSameAsModel(const std::string& contents, const std::string& name) {
  const TemporaryFile file(contents);
  for (const DrawingMode mode : {DrawingMode::kVextal, DrawingMode::kVextal3D}) {
    for (const SimaAxes axes : {SimaAxes::kYX, SimaAxes::kXY}) {
      for (const std::size_t capacity : {OutputArea::kDefaultCapacity, std::size_t{120}}) {
        for (const std::size_t max_line_bytes : {std::size_t{0}, std::size_t{40}}) {
          ConversionOptions options;
          options.mode = mode;
          options.reading.layout = AsSima{axes};
          options.max_line_bytes = max_line_bytes;
          options.decimal_separator = capacity == 120 ? ',' : '.';
          OutputArea output(capacity);
          const ConversionResult result = Convert(file.path(), options, output);
          const reference::SimaConversion expected =
              reference::ConvertSima(contents, {mode, axes, options.decimal_separator, capacity, max_line_bytes});
          EXPECT_EQ(reference::SimaDifference(result, output.Text(), expected), "")
              << name << ", mode " << static_cast<int>(mode) << ", axes " << static_cast<int>(axes) << ", capacity "
              << capacity << ", line limit " << max_line_bytes;
        }
      }
    }
  }
}

TEST(SimaDifferential, TheFixturesAsTheModelReadsThem) {
  std::vector<std::string> paths = {std::string(LINTARO_EXAMPLES) + "/lots.sim"};
  for (const auto& entry : std::filesystem::directory_iterator(LINTARO_FIXTURES)) {
    if (entry.path().extension() == ".sim") paths.push_back(entry.path().string());
  }
  ASSERT_GT(paths.size(), 1u) << "no fixture found";
  for (const std::string& path : paths) ExpectSameAsModel(Contents(path), path);
}

TEST(SimaDifferential, RandomRecordsAsTheModelReadsThem) {
  std::mt19937_64 random(20261217);
  for (int i = 0; i < 300; ++i) ExpectSameAsModel(RandomRecords(random), "file " + std::to_string(i));
}

}  // namespace
}  // namespace lintaro
