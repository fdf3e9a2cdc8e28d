// The conversion against the reference conversion of reference/conversion.h
// on random awkward files, byte for byte and stop for stop: both modes, every
// option set, small output capacities, other decimal separators.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "core/conversion.h"
#include "core/output_area.h"
#include "reference/conversion.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::Fixture;
using testing_support::TemporaryFile;

// Builds CSV-like text at random from one seeded mt19937_64, so a given seed yields the same
// sequence of files each run. The text mixes coordinates, repeated points, out-of-range numbers,
// labels, quotes, blanks, stray control bytes and both line end styles.
class AwkwardFiles {
 public:
  explicit AwkwardFiles(std::uint64_t seed) : random_(seed) {}

  // The text has 0 to 24 lines. Every line but the last gets a line end. The last keeps one unless
  // OneIn(3) comes true, and that draw is made only for the last line. One in three line ends is
  // CR LF. One file in eight gets an extra LF, which makes a final empty line. With zero lines the
  // result is either empty or a lone LF.
  std::string File() {
    std::string contents;
    const auto lines = Below(25);
    for (std::uint64_t i = 0; i < lines; ++i) {
      contents += Line();
      if (i + 1 < lines || !OneIn(3)) contents += OneIn(3) ? "\r\n" : "\n";
    }
    if (OneIn(8)) contents += "\n";
    return contents;
  }

 private:
  // The bound must be positive, since zero would divide by zero; every caller here passes at least
  // 1.
  std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }
  // N is deduced from the array, so a choice can be added to a table without a count.
  template <std::size_t N>
  std::string_view Pick(const std::string_view (&choices)[N]) {
    return choices[Below(N)];
  }

  // Leading zeros and a zero count are both allowed; a count of 0 gives an empty string.
  std::string Digits(std::size_t count) {
    std::string digits(count, '0');
    for (auto& digit : digits) digit = static_cast<char>('0' + Below(10));
    return digits;
  }

  // Returns one numeric-looking field: rarely a value beyond double range, otherwise one of six
  // equally likely shapes.
  std::string Number() {
    static constexpr std::string_view kSpecial[] = {
        "0",
        "-0",
        "1",
        "1.0000000000001",
        "1.000000000002",
        "1e-12",
        "1e-13",
        "2e-12",
        "1e6000",
        "-1e6000",
        "1e-6000",
        "0.00001",
        "0.0001",
        "1e15",
        "999999999999999.5",
        "100000000000000",
        ".",
        "-.",
        "E5",
        "1e",
        "1.2.3",
        "2005-01-02",
        "+",
        "12.5m",
        "x=3",
        "\x82\x50\x82\x51",
        "007",
        "1.5E+2",
        "",
    };
    // Beyond the double range: the conversion stops there.
    static constexpr std::string_view kOverflow[] = {"1e400", "-1e400", "1e5000", "179769313486232e294"};
    // This draw comes before the switch, so every call consumes it whatever shape follows.
    if (OneIn(300)) return std::string(Pick(kOverflow));
    switch (Below(6)) {
      case 0:
        return std::string(Pick(kSpecial));
      case 1: {
        // A coordinate with a few decimals, perhaps padded with zeros.
        std::string text = OneIn(3) ? "-" : "";
        // For example, Digits(3) "042", then "." and Digits(2) "57", then two padding zeros, gives
        // "042.5700".
        text += Digits(1 + Below(7));
        if (!OneIn(4)) text.append(1, '.').append(Digits(Below(6)));
        if (OneIn(6)) text += std::string(Below(4), '0');
        return text;
      }
      case 2: {
        // 15 to 19 significant digits at any place.
        std::string digits = Digits(15 + Below(5));
        // The point may fall anywhere from before the first digit to after the last, so ".123…"
        // and "123…." both occur.
        const auto point = Below(digits.size() + 1);
        std::string text = OneIn(2) ? "-" : "";
        return text.append(digits, 0, point).append(1, '.').append(digits, point);
      }
      case 3:
        // The exponent runs from 0 to 309. A positive exponent such as in "1e309" also leaves the
        // double range, so this branch can stop a conversion too.
        return Digits(1 + Below(4)) + (OneIn(2) ? "e" : "E") + (OneIn(2) ? "-" : "") + std::to_string(Below(310));
      case 4:
        return last_number_;  // the same point again, or nearly
      default:
        return Digits(1 + Below(3));
    }
  }

  // One field in eight comes from a fixed table of quoted, label-like or odd-byte fields. Each
  // other field is a number.
  std::string Field() {
    static constexpr std::string_view kOther[] = {"\"1,5\"", "\"a\"\"b\"", "\"3",  "P1",       "x",   "\x81\x40",
                                                  "\xb1",    "\x81",       "\xff", "\x82\x4f", "a\"b"};
    if (OneIn(8)) return std::string(Pick(kOther));
    std::string number = Number();
    // An empty number is never remembered, so case 4 of Number never yields an empty field by
    // repetition.
    if (!number.empty() && Below(4) != 0) last_number_ = number;
    return number;
  }

  // The plain comma is listed four times, so it is chosen half the time.
  std::string Separator() {
    static constexpr std::string_view kSeparators[] = {",", ",", ",", ",", " , ", "\t", " ", ", "};
    return std::string(Pick(kSeparators));
  }

  // Returns one line without its line end. One line in eight is blank or space-only, one in forty
  // is a single byte, and the rest hold an optional label and then fields.
  std::string Line() {
    static constexpr std::string_view kBlank[] = {"", " ", "\t", "\x81\x40", " \x81\x40 "};
    if (OneIn(8)) return std::string(Pick(kBlank));
    if (OneIn(40)) return "\x1a";
    // A label in the first column, for the option that passes over it.
    static constexpr std::string_view kLabels[] = {"P1", "No.5/x", "#12", "a'b;c", "\"P\"", "P 1", "\x82\xa0"};
    std::string line = OneIn(4) ? std::string(Pick(kLabels)) + Separator() : "";
    // Most lines hold 1 to 7 fields. One in eight holds 1 to 110 fields.
    const auto fields = 1 + Below(OneIn(8) ? 110 : 7);
    for (std::uint64_t i = 0; i < fields; ++i) {
      if (i != 0) line += Separator();
      line += Field();
    }
    if (OneIn(8)) line += OneIn(2) ? "," : ", ";
    // Below(3) picks index 0 to 2 of the three-character literal, so its terminating NUL is never
    // chosen. The insert position may be at either end of the line.
    if (OneIn(20)) line.insert(Below(line.size() + 1), 1, "\r\0\x1a"[Below(3)]);
    return line;
  }

  std::mt19937_64 random_;
  // Starts at "0" so that a repeat before any number is remembered still yields a field.
  std::string last_number_ = "0";
};

// Builds the failure message. PrintToString escapes the contents, so control bytes and CR stay
// visible.
std::string Describe(const std::string& contents, const reference::ConversionOptions& options) {
  return testing::PrintToString(contents) + (options.mode == DrawingMode::kVextal ? " Vextal" : " Vextal3D") +
         (options.skip_first_line ? " skip-line" : "") + (options.skip_first_column ? " skip-column" : "") +
         " separator " + testing::PrintToString(options.decimal_separator) + " capacity " +
         std::to_string(options.capacity);
}

// Converts the same bytes twice: with the reference on the string and with the real conversion on
// the file. The result options copy the mode, both skips and the separator, and the capacity goes
// to the OutputArea. The output text is compared first, then the stop reason and line, then each
// report field. ASSERT stops at the first difference, and callers wrap this in
// ASSERT_NO_FATAL_FAILURE so the whole test ends there.
void ExpectSameConversion(const std::string& contents, const TemporaryFile& file,
                          const reference::ConversionOptions& reference_options) {
  const reference::Conversion expected = reference::Convert(contents, reference_options);
  const ConversionOptions options{
      .mode = reference_options.mode,
      .reading = {.skips = {reference_options.skip_first_line, reference_options.skip_first_column}},
      .decimal_separator = reference_options.decimal_separator};
  OutputArea area(reference_options.capacity);
  const ConversionResult result = Convert(file.path(), options, area);
  const std::string what = Describe(contents, reference_options);
  ASSERT_EQ(area.Text(), expected.text) << what;
  ASSERT_EQ(result.reason, expected.reason) << what;
  ASSERT_EQ(result.line, expected.line) << what;
  const ConversionReport& report = result.report;
  const ConversionReport& by_reference = expected.report;
  ASSERT_EQ(report.mode, by_reference.mode) << what;
  ASSERT_EQ(report.lines_read, by_reference.lines_read) << what;
  ASSERT_EQ(report.heading_skipped, by_reference.heading_skipped) << what;
  ASSERT_EQ(report.blank_lines, by_reference.blank_lines) << what;
  ASSERT_EQ(report.ignored_lines.count, by_reference.ignored_lines.count) << what;
  ASSERT_EQ(report.ignored_lines.first_lines, by_reference.ignored_lines.first_lines) << what;
  ASSERT_EQ(report.line_commands, by_reference.line_commands) << what;
  ASSERT_EQ(report.line2d_commands, by_reference.line2d_commands) << what;
  ASSERT_EQ(report.line3d_commands, by_reference.line3d_commands) << what;
  ASSERT_EQ(report.zero_length_segments, by_reference.zero_length_segments) << what;
}

// The mode and the two skips of the eight ways, for `bits` 0 to 7.
reference::ConversionOptions EachOptions(unsigned bits) {
  // Bit 0 picks the mode, bit 1 skips the first line and bit 2 the first column. For example, bits
  // 6 gives Vextal with both skips. The separator and capacity keep their reference defaults.
  reference::ConversionOptions options;
  options.mode = bits & 1 ? DrawingMode::kVextal3D : DrawingMode::kVextal;
  options.skip_first_line = bits & 2;
  options.skip_first_column = bits & 4;
  return options;
}

// Every conversion opens its file, which under wine costs milliseconds: the
// Windows build compares fewer files.
#ifdef _WIN32
constexpr int kFiles = 120;
#else
constexpr int kFiles = 500;
#endif

// Fixed seeds keep the failing case reproducible. The options come from a generator separate from
// the files, so changing option draws does not change the files.
TEST(ConversionDifferential, EqualsTheReferenceConversionOnAwkwardFiles) {
  AwkwardFiles files(11);
  std::mt19937_64 random(12);
  constexpr char kSeparators[] = {'.', ',', '\'', '/'};
  for (int i = 0; i < kFiles; ++i) {
    const std::string contents = files.File();
    const TemporaryFile file(contents);
    for (unsigned options = 0; options < 8; ++options) {
      reference::ConversionOptions reference_options = EachOptions(options);
      reference_options.decimal_separator = kSeparators[random() % 4];
      // A third of the runs get a capacity from 0 to 399 bytes, small enough to force output-full
      // stops, down to no room for a header.
      if (random() % 3 == 0) reference_options.capacity = random() % 400;
      ASSERT_NO_FATAL_FAILURE(ExpectSameConversion(contents, file, reference_options));
    }
  }
}

// SIMA files are read by the line rules unless the format says otherwise:
// the same bytes as ever, whatever they look like.
TEST(ConversionDifferential, ReadsSimaFilesByTheirLinesByDefault) {
  for (const char* name : {"sima_adjacent_parcels.sim", "sima_cp932_names.sim", "sima_missing_point.sim",
                           "sima_points_only.sim", "survey_a01_names_with_e_cp932.csv"}) {
    std::ifstream in(Fixture(name), std::ios::binary);
    const std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fixture that is missing or unreadable yields empty contents, and this catches it before
    // the comparison passes trivially.
    ASSERT_FALSE(contents.empty()) << name;
    const TemporaryFile file(contents);
    for (unsigned options = 0; options < 8; ++options) {
      // Only the eight mode and skip combinations are used here, with the default separator and
      // capacity.
      ASSERT_NO_FATAL_FAILURE(ExpectSameConversion(contents, file, EachOptions(options))) << name;
    }
  }
}

}  // namespace
}  // namespace lintaro
