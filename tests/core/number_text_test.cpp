#include "core/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "core/parse_number.h"

namespace lintaro {
namespace {

struct TextCase {
  double value;
  const char* expected;
};

TEST(NumberText, GeneralForm) {
  using limits = std::numeric_limits<double>;
  const TextCase cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-1.5, "-1.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {1e14, "100000000000000"},
      {1e15, "1E15"},
      {1.234567890123456e15, "1.23456789012346E15"},
      {std::nextafter(1e15, 0), "1E15"},
      {1e14 + 0.5, "100000000000001"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {0.000015, "1.5E-5"},
      {123.456, "123.456"},
      {-0.125, "-0.125"},
      {limits::max(), "1.79769313486232E308"},
      {limits::denorm_min(), "4.94065645841247E-324"},
      {limits::min(), "2.2250738585072E-308"},
      {limits::infinity(), "INF"},
      {-limits::infinity(), "-INF"},
      {999999999999999, "999999999999999"},
      {123456789012345.6, "123456789012346"},
      {0.00012345, "0.00012345"},
      {-1e-5, "-1E-5"},
      {1e100, "1E100"},
      {1e-100, "1E-100"},
      {12345.678, "12345.678"},
      {100, "100"},
      {1e21, "1E21"},
      {0.5, "0.5"},
      {9.5, "9.5"},
      {0.99999999999999994, "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value, '.'), c.expected) << std::hexfloat << c.value;
}

// The longest texts of each form, written into the room the header names
// with marked bytes after it: the text ends where it says, and nothing past
// the room, nor past the text's end within it, is written. The echo of a
// number read writes the same bytes.
TEST(NumberText, LongestTextsFitTheirRoom) {
  const TextCase cases[] = {
      {-0.000123456789012345, "-0.000123456789012345"},    // fixed, 21 bytes
      {-1.23456789012345e-100, "-1.23456789012345E-100"},  // scientific, 22 bytes
      {-12345678901234.5, "-12345678901234.5"},            // fixed, the point last but one
      {-1.5e-5, "-1.5E-5"},                                // scientific, short
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  constexpr char kMark = '\x7f';
  for (const TextCase& c : cases) {
    std::string expected = c.expected;
    std::replace(expected.begin(), expected.end(), '.', ',');
    for (const bool echoed : {false, true}) {
      const std::string what = std::string(c.expected) + (echoed ? " echoed" : "");
      char room[kMaxNumberTextLength + 8];
      std::fill(std::begin(room), std::end(room), kMark);
      NumberEcho echo;
      // Only a text read back to its value has an echo to write: not one
      // with an exponent, nor INF.
      const double read = ParseNumber(c.expected, echo);
      if (echoed && (!echo.known || read != c.value)) continue;
      const char* const end = echoed ? WriteNumberEcho(room, echo, ',') : WriteNumberText(room, c.value, ',');
      EXPECT_EQ(std::string(room, static_cast<std::size_t>(end - room)), expected) << what;
      EXPECT_TRUE(std::all_of(end, std::cend(room), [&](char byte) { return byte == kMark; }))
          << what << ": written past its end";
    }
  }
}

TEST(NumberText, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(NumberText(1.5, ','), "1,5");
  EXPECT_EQ(NumberText(-0.00025, ','), "-0,00025");
  EXPECT_EQ(NumberText(1.25e-7, ','), "1,25E-7");
  EXPECT_EQ(NumberText(3, ','), "3");
}

TEST(NumberText, AppendsToWhatIsThere) {
  std::string text = "x=";
  AppendNumberText(text, 2.5, '.');
  EXPECT_EQ(text, "x=2.5");
}

// Over many doubles of every magnitude: at most 15 significant digits, and
// reading the text back gives a value within one unit of the 15th digit.
TEST(NumberText, RoundTripsWithinFifteenDigits) {
  std::mt19937_64 random(20261215);
  for (int i = 0; i < 200000; ++i) {
    double value;
    do {
      const std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
    } while (!std::isfinite(value));
    const std::string text = NumberText(value, '.');
    std::size_t digits = 0;
    bool leading = true;
    const std::size_t mantissa_end = text.find('E');
    for (std::size_t j = 0; j < text.size() && j < mantissa_end; ++j) {
      if (text[j] >= '1' && text[j] <= '9') leading = false;
      if (text[j] >= '0' && text[j] <= '9' && !leading) ++digits;
    }
    ASSERT_LE(digits, 15u) << text;
    const double back = ParseNumber(text);
    if (value == 0) {
      ASSERT_EQ(back, 0) << text;
      continue;
    }
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 14);
    ASSERT_LE(std::fabs(back - value), unit * 1.0000001 + std::numeric_limits<double>::denorm_min()) << text;
  }
}

// The significant digits of a number text and the place value of the first.
struct Digits {
  std::string digits;
  int exponent;
  bool operator==(const Digits&) const = default;
};

Digits DigitsOf(const std::string& text) {
  Digits result{"", 0};
  int point_at = -1;
  int position = 0;
  const std::size_t e = text.find_first_of("Ee");
  for (std::size_t i = 0; i < std::min(e, text.size()); ++i) {
    if (text[i] == '.') {
      point_at = position;
    } else if (text[i] >= '0' && text[i] <= '9') {
      if (result.digits.empty() && text[i] == '0') {
        --result.exponent;
      } else {
        result.digits.push_back(text[i]);
      }
      ++position;
    }
  }
  if (point_at < 0) point_at = position;
  result.exponent += point_at - 1;
  if (e != std::string::npos) result.exponent += std::atoi(text.c_str() + e + 1);
  while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

// Where the 16th and 17th significant digits of the value are not near a
// half-way point, the 15 digits are those of the correctly rounded %.14e.
TEST(NumberText, AgreesWithPrintfAwayFromTies) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> exponent(-300, 300);
  for (int i = 0; i < 100000; ++i) {
    const double value = std::pow(10.0, exponent(random));
    char reference[64];
    std::snprintf(reference, sizeof reference, "%.16e", value);
    const int tail = (reference[16] - '0') * 10 + (reference[17] - '0');
    if (tail >= 49 && tail <= 51) continue;
    std::snprintf(reference, sizeof reference, "%.14e", value);
    ASSERT_EQ(DigitsOf(NumberText(value, '.')), DigitsOf(reference)) << reference;
  }
}

}  // namespace
}  // namespace lintaro
