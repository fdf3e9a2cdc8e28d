#include "core/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/extended.h"

namespace lintaro {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ParseCase {
  const char* text;
  double expected;
};

TEST(ParseNumber, ValuesOfWellFormedText) {
  const ParseCase cases[] = {
      {"0", 0},
      {"1.", 1},
      {".5", 0.5},
      {"-.5", -0.5},
      {"007", 7},
      {"1e5", 1e5},
      {"1e+05", 1e5},
      {"1E-3", 0.001},
      {"2.5E+2", 250},
      {"  12", 12},
      {"+3", 3},
      {".", 0},
      {"E5", 0},
      {"123.456", 123.456},
      {"0.1", 0.1},
      {"1e308", 1e308},
      {"1e-320", 1e-320},
      {"1e6000", kInf},
      {"-1e6000", -kInf},
      {"0e6000", kInf},
      {"1e-6000", 0},
      {"1e99999999999999999999", kInf},
      {"1e-99999999999999999999", 0},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      {"12345678901234567890123", 12345678901234567890123.0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.expected) << c.text;
}

TEST(ParseNumber, EmptyOrMalformedTextIsZero) {
  for (const char* text : {"", "+", "-", "--1", "+-1", "1e", "1e+", "1+2", "1-2", "1.2.3", "1 ", "e", "1e5.", "1e5e",
                           "x", "0x10", "1,5"}) {
    const double value = ParseNumber(text);
    EXPECT_EQ(value, 0) << text;
    EXPECT_FALSE(std::signbit(value)) << text;
  }
}

TEST(ParseNumber, SignIsAppliedLast) {
  for (const char* text : {"-0", "-.", "-E5", "-0e-6000", "-1e-6000"}) {
    const double value = ParseNumber(text);
    EXPECT_EQ(value, 0) << text;
    EXPECT_TRUE(std::signbit(value)) << text;
  }
}

TEST(ParseNumber, BeyondTheDoubleRangeOverflows) {
  for (const char* text : {"1e400", "-1e400", "1e5000", "1.8e308", "1e5119"}) {
    EXPECT_THROW(ParseNumber(text), FloatOverflowError) << text;
  }
  // Digits beyond the extended range overflow while they are accumulated.
  EXPECT_THROW(ParseNumber(std::string(5000, '9') + "e-4990"), FloatOverflowError);
  // Rounding up to the largest double is no overflow; beyond its half-way point is.
  EXPECT_EQ(ParseNumber("1.7976931348623158e308"), std::numeric_limits<double>::max());
  EXPECT_THROW(ParseNumber("1.7976931348623159e308"), FloatOverflowError);
  // So the 15-digit text of the largest doubles does not read back.
  EXPECT_THROW(ParseNumber("1.79769313486232E308"), FloatOverflowError);
}

TEST(ParseNumber, TinyValuesBecomeSubnormalOrZeroQuietly) {
  EXPECT_EQ(ParseNumber("1e-330"), 0);
  EXPECT_EQ(ParseNumber("3e-324"), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(ParseNumber("2e-324"), 0);
  EXPECT_EQ(ParseNumber("1e-5000"), 0);
}

// The value is the 80-bit result of the stated steps, rounded once to double:
// pin that against the same steps written out in long double arithmetic.
TEST(ParseNumber, FollowsTheExtendedSteps) {
  struct Steps {
    const char* text;
    long double mantissa;
    int scale;
  };
  const Steps cases[] = {
      {"0.3", 3.0L, -1},
      {"123456789.123456789", 123456789123456789.0L, -9},
      {"9007199254740993", 9007199254740993.0L, 0},
      {"1.23e-45", 123.0L, -47},
      {"5e-324", 5.0L, -324},
      {"6.02214076e23", 602214076.0L, 15},
  };
  for (const auto& c : cases) {
    const long double scaled = ScaleByPowerOfTen(c.mantissa, c.scale);
    EXPECT_EQ(ParseNumber(c.text), static_cast<double>(scaled)) << c.text;
  }
  // 10^-47 is 10^(47 mod 32) then 10^32, two roundings: the division order matters.
  const long double by_steps = 123.0L / 1e15L / 1e32L;
  EXPECT_EQ(ScaleByPowerOfTen(123.0L, -47), by_steps);
}

// Each entry of the power tables is the nearest 64-bit-significand value,
// which glibc's correctly rounded strtold also gives.
TEST(ScaleByPowerOfTen, TableEntriesAreNearestExtendedValues) {
  std::vector<int> exponents;
  for (int n = 0; n < 32; ++n) exponents.push_back(n);
  for (int n = 32; n < 512; n += 32) exponents.push_back(n);
  for (int n = 512; n < kScaleLimit; n += 512) exponents.push_back(n);
  for (int n : exponents) {
    const std::string text = "1e" + std::to_string(n);
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, n), std::strtold(text.c_str(), nullptr)) << text;
  }
}

TEST(ScaleByPowerOfTen, ExactUpTo27) {
  long double exact = 1;
  for (int n = 0; n <= 27; ++n, exact *= 10) EXPECT_EQ(ScaleByPowerOfTen(1.0L, n), exact) << n;
}

TEST(ScaleByPowerOfTen, OverflowOfTheExtendedRangeThrows) {
  EXPECT_THROW(ScaleByPowerOfTen(1.0L, 5000), FloatOverflowError);
  EXPECT_NO_THROW(ScaleByPowerOfTen(1.0L, 4900));
  EXPECT_EQ(ScaleByPowerOfTen(1.0L, -5000), 0);
}

}  // namespace
}  // namespace lintaro
