#include "decimal_offset.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "number_text.h"

namespace lintaro {
namespace {

constexpr std::uint64_t kTwoPow53 = std::uint64_t{1} << 53;
// 10^f is exact as a double up to 10^22.
constexpr int kMaxFractionDigits = 22;

constexpr std::array<double, kMaxFractionDigits + 1> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// Up to 10^15: at most 15 significant digits.
constexpr std::uint64_t kTenPow15 = kPowersOfTen[15];

// The least digits that times 10^n reach 2^53; a table,
// since a division takes longer than the rest of the sum.
constexpr std::array<std::uint64_t, 16> kScaleLimits = [] {
  std::array<std::uint64_t, 16> limits{};
  for (std::size_t n = 0; n < limits.size(); ++n) limits[n] = (kTwoPow53 - 1) / kPowersOfTen[n] + 1;
  return limits;
}();

// `digits` times 10^n, when that stays below 2^53.
bool ScaleUp(std::uint64_t& digits, int n) {
  if (n >= 16 || digits >= kScaleLimits[static_cast<std::size_t>(n)]) return false;
  digits *= kPowersOfTen[static_cast<std::size_t>(n)];
  return true;
}

// A decimal of the fixed form, [-]III[.FFF] with `separator` for the point,
// of at most 15 digits after its leading zeros, as digits /
// 10^fraction_digits; false for any other text (an exponent, INF).
bool ReadFixed(std::string_view text, char separator, bool& negative, std::uint64_t& digits, int& fraction_digits) {
  const char* at = text.data();
  const char* const end = at + text.size();
  negative = at != end && *at == '-';
  at += negative;
  if (at == end) return false;
  std::uint64_t value = 0;
  const char* point = nullptr;
  for (; at != end; ++at) {
    const auto digit = static_cast<unsigned>(*at - '0');
    if (digit < 10) {
      value = value * 10 + digit;
    } else if (*at == separator && point == nullptr) {
      point = at;
    } else {
      return false;
    }
  }
  // A number text has at most 21 characters: the value has not wrapped
  // when it is below 10^15, which is all that is taken.
  if (value >= kTenPow15 || end - text.data() > 22) return false;
  digits = value;
  fraction_digits = point == nullptr ? 0 : static_cast<int>(end - point - 1);
  return fraction_digits <= kMaxFractionDigits;
}

// The two digits of 0 to 99, in order.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

}  // namespace

DecimalOffset::DecimalOffset(double offset) {
  if (!std::isfinite(offset)) return;
  // The shortest decimal that reads back as the offset: its digits and its
  // exponent.
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, offset, std::chars_format::scientific);
  if (error != std::errc()) return;
  const std::string_view written(text, static_cast<std::size_t>(end - text));
  const std::size_t e = written.find('e');
  if (e == std::string_view::npos) return;
  int exponent = 0;
  const char* exponent_start = written.data() + e + 1;
  exponent_start += *exponent_start == '+';
  if (std::from_chars(exponent_start, written.data() + written.size(), exponent).ec != std::errc()) return;
  bool negative = false;
  std::uint64_t digits = 0;
  int fraction_digits = 0;
  if (!ReadFixed(written.substr(0, e), '.', negative, digits, fraction_digits)) return;
  fraction_digits -= exponent;
  if (fraction_digits < 0) {
    if (!ScaleUp(digits, -fraction_digits)) return;
    fraction_digits = 0;
  }
  if (fraction_digits > kMaxFractionDigits) return;
  usable_ = true;
  negative_ = negative;
  digits_ = digits;
  fraction_digits_ = fraction_digits;
}

char* DecimalOffset::WriteSum(char* out, const NumberEcho& echo, char decimal_separator, double sum) const {
  if (!usable_ || !echo.known) return nullptr;
  // The echo's digits, at most 15 significant ones and 19 in all, the
  // integer digits and the fraction digits in one number.
  std::uint64_t digits = 0;
  for (std::uint8_t i = 0; i < echo.integer_length; ++i)
    digits = digits * 10 + static_cast<unsigned>(echo.integer[i] - '0');
  for (std::uint8_t i = 0; i < echo.fraction_length; ++i) {
    digits = digits * 10 + static_cast<unsigned>(echo.fraction[i] - '0');
  }
  const int fraction_digits = echo.fraction_length;
  // Both to the same number of fraction digits, below 2^53, so that their
  // signed sum cannot overflow.
  std::uint64_t offset_digits = digits_;
  int fraction = fraction_digits_;
  if (fraction_digits > fraction) {
    if (!ScaleUp(offset_digits, fraction_digits - fraction)) return nullptr;
    fraction = fraction_digits;
  } else if (!ScaleUp(digits, fraction - fraction_digits)) {
    return nullptr;
  }
  const auto signed_digits = [](std::uint64_t value, bool minus) {
    return minus ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  };
  const std::int64_t exact = signed_digits(digits, echo.negative) + signed_digits(offset_digits, negative_);
  const bool below_zero = exact < 0;
  const auto magnitude = static_cast<std::uint64_t>(below_zero ? -exact : exact);
  if (magnitude == 0) {
    if (sum != 0) return nullptr;
    *out = '0';
    return out + 1;
  }
  // At most 15 significant digits, the first at 10^-4 or above.
  if (magnitude >= kTenPow15 || (fraction > 4 && magnitude < kPowersOfTen[static_cast<std::size_t>(fraction - 4)])) {
    return nullptr;
  }
  const double nearest = static_cast<double>(magnitude) / kExactPowersOfTen[static_cast<std::size_t>(fraction)];
  if (below_zero != (sum < 0) || nearest != std::fabs(sum)) return nullptr;

  // The digits as the text they would be read from, for WriteNumberEcho:
  // the integer digits, the point, the fraction digits, from the last
  // backwards: the fraction is D's last `fraction` digits, after zeros
  // where D has fewer, and its trailing zeros are D's own.
  char text[kMaxFractionDigits + 17];
  char* const end = text + sizeof text;
  char* first = end;
  std::uint64_t rest = magnitude;
  const auto two_digits = [&first](std::uint64_t pair) {
    first -= 2;
    std::memcpy(first, &kDigitPairs[static_cast<std::size_t>(2 * pair)], 2);
  };
  int written = 0;
  for (; written + 2 <= fraction; written += 2, rest /= 100) two_digits(rest % 100);
  if (written < fraction) {
    *--first = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  int trailing_zeros = 0;
  while (trailing_zeros < fraction && end[-1 - trailing_zeros] == '0') ++trailing_zeros;
  char* const point = --first;
  *point = '.';
  for (; rest >= 100; rest /= 100) two_digits(rest % 100);
  if (rest >= 10) {
    two_digits(rest);
  } else if (rest != 0) {
    *--first = static_cast<char>('0' + rest);
  }
  NumberEcho digits_echo;
  digits_echo.integer = first;
  digits_echo.integer_length = static_cast<std::uint8_t>(point - first);
  digits_echo.fraction = point + 1;
  digits_echo.fraction_length = static_cast<std::uint8_t>(fraction - trailing_zeros);
  digits_echo.negative = below_zero;
  return WriteNumberEcho(out, digits_echo, decimal_separator);
}

}  // namespace lintaro
