// The number text of a moved coordinate from its digits, against the number
// text of the double itself: the two agree wherever the digits tell it, on
// the cases of each kind of edge and on random coordinates and offsets.
#include "core/decimal_offset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "core/number_text.h"
#include "core/parse_number.h"

namespace lintaro {
namespace {

// The text DecimalOffset writes for `coordinate` (a number's text, read as
// ParseNumber reads it) moved by `offset`, or "-" where it says nothing; and
// that the number text of the sum agrees when it speaks.
std::string Moved(const std::string& coordinate, double offset, char separator = '.') {
  NumberEcho echo;
  const double value = ParseNumber(coordinate, echo);
  const double sum = value + offset;
  char text[kMaxNumberTextLength];
  const char* end = DecimalOffset(offset).WriteSum(text, echo, separator, sum);
  if (end == nullptr) return "-";
  const std::string written(text, static_cast<std::size_t>(end - text));
  EXPECT_EQ(written, NumberText(sum, separator)) << coordinate << " + " << offset;
  return written;
}

TEST(DecimalOffset, WritesTheSumWhereTheDigitsTellIt) {
  struct Case {
    const char* coordinate;
    double offset;
    const char* expected;  // "-": the digits cannot tell it
  };
  const Case cases[] = {
      {"1234.567", 0.25, "1234.817"},
      {"1234.567", -0.25, "1234.317"},
      {"-0.1", 0.25, "0.15"},
      {"0.1", -0.25, "-0.15"},
      {"0.25", -0.25, "0"},
      {"60289.037", 0.25, "60289.287"},
      {"-39507.851", -0.25, "-39508.101"},
      {"139.675346", 0.005, "139.680346"},
      // The double sum is not the one nearest 139.675846: left to the number
      // text.
      {"139.675346", 0.0005, "-"},
      {"0.0001", 0.25, "0.2501"},
      {"5", 100, "105"},
      {"99.95", 0.05, "100"},
      {"100", -0.05, "99.95"},
      {"0", 0.5, "0.5"},
      {"0", 0.00005, "-"},  // 5E-5 is written with an exponent
      {"1e3", 0.5, "-"},    // no echo for an exponent
      {"123456789012345", 1, "123456789012346"},
      {"999999999999999", 1, "-"},      // 16 digits
      {"12345678901234.5", 0.25, "-"},  // 16 digits
      {"0.1", 0.2, "-"},                // 0.30000000000000004: not the double nearest 0.3
      {"4320978.61", 2.5, "4320981.11"},
      {"-4320978.61", 2.5, "-4320976.11"},
      {"1", 1e15, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.coordinate) + " + " + std::to_string(c.offset));
    EXPECT_EQ(Moved(c.coordinate, c.offset), c.expected);
  }
  // The separator the text is written with.
  EXPECT_EQ(Moved("1234.567", 0.25, ','), "1234,817");
}

TEST(DecimalOffset, AgreesWithTheNumberTextOnRandomCoordinates) {
  std::mt19937_64 random(20261217);
  const double offsets[] = {0.5, 1, 2.5, 5e-4, 1e-4, 2.5e-6, 50, 250, 0.15, 0.35, 1.25e7, 0.3 / 2, 7.0 / 3};
  std::uniform_int_distribution<int> digit_count(1, 16);
  std::uniform_int_distribution<int> point_at(-6, 17);
  std::uniform_int_distribution<int> digit(0, 9);
  int told = 0;
  constexpr int kRuns = 100000;
  for (int run = 0; run < kRuns; ++run) {
    // A coordinate of up to 16 digits with its point anywhere.
    std::string digits;
    const int count = digit_count(random);
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + digit(random));
    const int point = point_at(random);
    std::string text = run % 2 == 0 ? "" : "-";
    if (point <= 0) {
      text += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (point >= count) {
      text += digits + std::string(static_cast<std::size_t>(point - count), '0');
    } else {
      text += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
    }
    for (const double offset : offsets) {
      for (const double signed_offset : {offset, -offset}) told += Moved(text, signed_offset) != "-";
      if (::testing::Test::HasFailure()) return;
    }
  }
  // Most of them: the shortcut is taken.
  EXPECT_GT(told, kRuns * 26 / 4);
}

}  // namespace
}  // namespace lintaro
