// The reading of SIMA records against the plain model of its rules
// (reference/sima.h), byte for byte, stop for stop, count for count.
//
// The input is a program that writes a SIMA file: its first byte chooses the
// mode, the axes, the decimal separator, a small output area and a line
// limit; each byte after it writes one record (its low four bits the kind,
// the next byte or two its fields), from small sets of point numbers, names
// and coordinate texts, so that references find points, points repeat,
// parcels and continuous lines open inside each other, and coordinates
// overflow, are infinite or are no number as written. The input's bytes after
// the first are also converted as they stand, as a file of their own.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/conversion.h"
#include "core/output_area.h"
#include "fuzz_support.h"
#include "reference/sima.h"

namespace {

using lintaro::fuzz::Check;
using lintaro::fuzz::MemoryFile;

constexpr std::string_view kNumbers[] = {"1", "2", "3", "4", " 5", "", "01", "9"};
constexpr std::string_view kNames[] = {"", "K-1", "K-2", "P 3", "\x8d\x59\x83\x5c", "KE6051", "K-1 ", "Q"};
constexpr std::string_view kCoordinates[] = {
    "0",     "10",   "-39512.301", " 60288.117 ", "1.50",  "+.5",    "1e400", "-1e6000", "1e6000",
    "1.2.3", "X1E5", "",           "KE6051",      "12.5m", "1e-400", "2",
};
constexpr std::string_view kOthers[] = {"G00,04,TITLE,",
                                        "Z00, /* coordinates */,",
                                        "C03, 20.252, 89.2035,",
                                        "E00,route,",
                                        "1,2,3",
                                        "a01,1,P,1,2,",
                                        "",
                                        "  \t",
                                        "\x81\x40",
                                        "A00,",
                                        "A99,",
                                        "\x1A"
                                        "A01,1,P,1,2,"};

// The SIMA file the input's bytes after the first write.
std::string Generate(std::string_view program) {
  std::string file;
  const auto next = [&program](std::size_t i) {
    return i < program.size() ? static_cast<std::uint8_t>(program[i]) : std::uint8_t{0};
  };
  for (std::size_t i = 0; i < program.size(); ++i) {
    const std::uint8_t op = next(i);
    const std::uint8_t a = next(i + 1);
    const std::uint8_t b = next(i + 2);
    const std::string_view number = kNumbers[a & 7];
    const std::string_view name = kNames[(a >> 3) & 7];
    std::string line;
    switch (op & 15) {
      case 0:
      case 1:
      case 2:
        line = "A01," + std::string(number) + "," + std::string(name) + "," + std::string(kCoordinates[b & 15]) + "," +
               std::string(kCoordinates[b >> 4]) + "," + std::string(kCoordinates[(a >> 6) * 5 % 16]) + ",";
        i += 2;
        break;
      case 3:
        line = "A01," + std::string(number) + "," + std::string(name) + ",1" + std::to_string(b) + "," +
               std::to_string(b >> 3) + ",,";
        i += 2;
        break;
      case 4:
        line = "D00," + std::string(number) + "," + std::string(name) + ",";
        ++i;
        break;
      case 5:
        line = "F00," + std::string(number) + ",0,20240501," + std::to_string(a) + ",";
        ++i;
        break;
      case 6:
      case 7:
      case 8:
        line = "B01," + std::string(number) + "," + std::string(name) + (op & 16 ? ",," : ",");
        ++i;
        break;
      case 9:
        line = "D99,";
        break;
      case 10:
        line = "F99,";
        break;
      case 11:
        line = std::string(kOthers[a % 12]);
        ++i;
        break;
      case 12:
        // A line past a small limit.
        line = "Z00," + std::string(a, 'x');
        ++i;
        break;
      case 13:
        if (file.empty()) file = "\xEF\xBB\xBF";
        line = "A01," + std::string(number) + "," + std::string(name) + ",3,4,5,6," + std::string(b, ',');
        i += 2;
        break;
      default:
        line = (op & 16) ? "D00," + std::string(number) + "," : "B01," + std::string(number) + ",";
        ++i;
        break;
    }
    file += line;
    file += (op & 32) ? "\n" : "\r\n";
  }
  return file;
}

void CheckAgainstModel(std::uint8_t choice, std::string_view contents) {
  lintaro::ConversionOptions options;
  options.mode = choice & 1 ? lintaro::DrawingMode::kVextal : lintaro::DrawingMode::kVextal3D;
  const lintaro::SimaAxes axes = choice & 2 ? lintaro::SimaAxes::kXY : lintaro::SimaAxes::kYX;
  options.reading.layout = lintaro::AsSima{axes};
  options.input_encoding = lintaro::InputEncoding::kCp932;
  options.decimal_separator = ".,'"[(choice >> 2) % 3];
  const std::size_t capacity = choice & 16 ? 40 + 37 * (choice >> 5) : lintaro::OutputArea::kDefaultCapacity;
  options.max_line_bytes = choice & 128 ? 40 : 0;

  const MemoryFile file(contents);
  lintaro::OutputArea output(capacity);
  const lintaro::ConversionResult result = lintaro::Convert(file.Path(), options, output);
  const lintaro::reference::SimaConversion expected =
      lintaro::reference::ConvertSima(contents, {.mode = options.mode,
                                                 .axes = axes,
                                                 .decimal_separator = options.decimal_separator,
                                                 .capacity = capacity,
                                                 .max_line_bytes = options.max_line_bytes});

  Check(lintaro::reference::SimaDifference(result, output.Text(), expected).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckAgainstModel(data[0], Generate(rest));
  CheckAgainstModel(data[0], rest);
  return 0;
}
