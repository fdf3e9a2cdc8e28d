// The number rules written plainly: reading, filtering and number text step
// by step in extended precision with the library's own rounding, and no
// tables or shortcuts. The shortcut tests, check_numbers, the fuzz targets and
// the benchmarks check the core's fast forms of these rules against them; see
// conversion.h beside this file for the whole conversion.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/extended.h"
#include "core/text_functions.h"

namespace lintaro::reference {

// Step 1: the mantissa accumulated digit by digit in extended precision,
// each multiplication and addition rounded. Some five thousand digits leave
// the extended range: an overflow, whatever the scale.
inline Extended MantissaSum(const std::string& digits) {
  Extended sum = 0;
  for (char digit : digits) {
    sum = sum * 10 + static_cast<Extended>(digit - '0');
    if (std::isinf(sum)) throw FloatOverflowError();
  }
  return sum;
}

// The mantissa summed, scaled and rounded to double, as the rules state it.
inline double ParseDigits(const std::string& digits, std::int64_t fraction_digits, std::int64_t exponent) {
  return RoundToDouble(ScaleByPowerOfTen(MantissaSum(digits), exponent - fraction_digits));
}

// A decimal number by its syntax, read character by character, its digits
// then accumulated as ParseDigits does; the sign is applied last.
inline double ParseNumber(std::string_view text) {
  auto is_digit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i++] == '-';
    if (i == text.size()) return 0;
  }
  std::string digits;
  std::int64_t fraction_digits = 0;
  while (is_digit(i)) digits.push_back(text[i++]);
  if (i < text.size() && text[i] == '.') {
    for (++i; is_digit(i); ++fraction_digits) digits.push_back(text[i++]);
  }
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    if (!is_digit(i)) return 0;
    for (; is_digit(i); ++i) exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), std::int64_t{1} << 40);
    if (exponent_negative) exponent = -exponent;
  }
  if (i != text.size()) return 0;
  const Extended sum = MantissaSum(digits);
  const std::int64_t scale = exponent - fraction_digits;
  double value;
  if (scale >= kScaleLimit) {
    value = HUGE_VAL;
  } else if (scale <= -kScaleLimit) {
    value = 0;
  } else {
    value = RoundToDouble(ScaleByPowerOfTen(sum, scale));
  }
  return negative ? -value : value;
}

// The field's number characters, byte by byte.
inline std::string FilterNumberChars(std::string_view field) {
  std::string result;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    if (IsLeadByte(byte)) {
      ++i;
    } else if ((byte >= '0' && byte <= '9') || byte == '.' || byte == 'E' || byte == 'e' || byte == '+' ||
               byte == '-') {
      result.push_back(field[i]);
    }
  }
  return result;
}

// The number text by its rules, step by step, with the library's own rounding
// to integer and exponent extraction and no digit tables.
inline std::string NumberText(double value, char separator) {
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

}  // namespace lintaro::reference
