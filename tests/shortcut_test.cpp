// The fast paths of the text functions and the number text against the plain
// rules they stand for, on many values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "core/extended.h"
#include "core/parse_number.h"
#include "core/text_functions.h"
#include "core/number_text.h"

namespace lintaro {
namespace {

std::string RandomBytes(std::mt19937_64& random, std::string_view alphabet, std::size_t max_length) {
  std::string text(random() % (max_length + 1), '\0');
  for (auto& byte : text) byte = alphabet[random() % alphabet.size()];
  return text;
}

TEST(Shortcuts, IsBlankLineIsRemoveBlanksEmpty) {
  std::mt19937_64 random(1);
  const std::string alphabet(
      "  \t\r\x01\x81\x40\x81\x40\x80\x9f\xe0\xfd\xfe\x7f"
      "a,\0",
      19);
  for (int i = 0; i < 200000; ++i) {
    const std::string line = RandomBytes(random, alphabet, 8);
    ASSERT_EQ(IsBlankLine(line), RemoveBlanks(line).empty()) << testing::PrintToString(line);
  }
}

// The mantissa accumulated digit by digit in extended precision, each
// multiplication and addition rounded, as the rules state it.
double ParseByPlainSteps(const std::string& digits, std::int64_t fraction_digits, std::int64_t exponent) {
  Extended sum = 0;
  for (char digit : digits) sum = sum * 10 + static_cast<Extended>(digit - '0');
  return RoundToDouble(ScaleByPowerOfTen(sum, exponent - fraction_digits));
}

TEST(Shortcuts, IntegerAccumulationEqualsExtendedSteps) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 200000; ++i) {
    std::string digits = RandomBytes(random, "0123456789", 40);
    if (digits.empty()) digits.assign(1, '0');
    const auto fraction = static_cast<std::int64_t>(random() % (digits.size() + 1));
    const auto exponent = static_cast<std::int64_t>(random() % 80) - 40;
    const std::string text = digits.substr(0, digits.size() - fraction) + "." +
                             digits.substr(digits.size() - fraction) + "e" + std::to_string(exponent);
    ASSERT_EQ(ParseNumber(text), ParseByPlainSteps(digits, fraction, exponent)) << text;
  }
}

// The number text by its rules, step by step, with the library's own rounding
// to integer and exponent extraction and no digit tables.
std::string PlainNumberText(double value, char separator) {
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  std::string text = value < 0 ? "-" : "";
  const Extended magnitude = std::fabs(static_cast<Extended>(value));
  int e = 0;
  std::frexp(value, &e);
  int decimal_e = (((e - 1) * 19728) >> 16) + 1;
  Extended scaled = std::nearbyint(ScaleByPowerOfTen(magnitude, 18 - decimal_e));
  if (scaled >= 1e18L) {
    scaled = std::nearbyint(scaled / 10);
    ++decimal_e;
  } else if (scaled < 1e17L) {
    --decimal_e;
    scaled = std::nearbyint(ScaleByPowerOfTen(magnitude, 18 - decimal_e));
  }
  std::string digits = std::to_string(static_cast<unsigned long long>(scaled));
  const bool up = digits[15] >= '5';
  digits.resize(15);
  for (int i = 14; up && i >= 0; --i) {
    if (digits[i] != '9') {
      ++digits[i];
      break;
    }
    digits[i] = '0';
    if (i == 0) {
      digits.assign(1, '1');
      ++decimal_e;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int x = decimal_e - 1;
  if (x >= 15 || x < -4) {
    text.push_back(digits[0]);
    if (digits.size() > 1) text.append(1, separator).append(digits, 1);
    return text.append("E").append(std::to_string(x));
  }
  if (x >= 0) {
    const auto whole = static_cast<std::size_t>(x + 1);
    if (digits.size() <= whole) return text.append(digits).append(whole - digits.size(), '0');
    return text.append(digits, 0, whole).append(1, separator).append(digits, whole);
  }
  return text.append("0").append(1, separator).append(static_cast<std::size_t>(-x - 1), '0').append(digits);
}

TEST(Shortcuts, NumberTextEqualsPlainSteps) {
  std::mt19937_64 random(4);
  std::uniform_real_distribution<double> coordinate(-100000, 100000);
  for (int i = 0; i < 300000; ++i) {
    double value;
    if (i % 3 == 0) {
      const std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
      if (std::isnan(value)) continue;
    } else if (i % 3 == 1) {
      value = std::round(coordinate(random) * 1000) / 1000;
    } else {
      value = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 2100) - 1100);
    }
    ASSERT_EQ(NumberText(value, ','), PlainNumberText(value, ',')) << std::hexfloat << value;
  }
}

}  // namespace
}  // namespace lintaro
