#include "parse_number.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "extended.h"

namespace lintaro {
namespace {

constexpr bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// `value`, not negative, made negative when `negative` is set.
inline double WithSign(double value, bool negative) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) | (std::uint64_t{negative} << 63));
}

// Why the number's own digits are the digits its number text shows. Let the
// mantissa be at most 19 digits with no exponent, so that its sum S is
// exact and the scale s is minus the fraction digits, |s| <= 19, and 10^|s|
// is exact in 64 bits of significand; let the value D have at most 15
// significant digits with its first at 10^X, -4 <= X <= 14: D has the 15
// digits d, d * 10^(X - 14) = D. Reading takes one extended rounding
// (relative error at most 2^-64) and one rounding to double (2^-53), so the
// value v lies within 1.1103e-16 of D, relatively. The number text scales v
// by 10^(18 - E), E = X + 1, a power from 10^3 to 10^22 and exact: one more
// extended rounding, then the rounding to an integer, so the 18-digit
// intermediate lies within d * 1000 * 1.1104e-16 + 0.5 < 112 of d * 1000,
// which is at most 10^18 - 1000. Half up on the 16th digit then gives d
// back: from d * 1000 + 111 the 16th digit is 0 or 1 and nothing is added;
// from d * 1000 - 112 the kept digits are d - 1 and the 16th digit is 8 or
// 9, which adds the one. Just below a power of ten (D = 10^X, v a little
// less), the intermediate at E = X is 999999999999999 followed by 8 or 9,
// whose carry gives the digit 1 at 10^X: the same again. When the exponent
// estimate is one too low, the intermediate found at the exponent above and
// divided by ten lies within 111.2 + 0.5 of d * 1000, and the same holds.
// With its trailing zeros dropped, d is the text's digits from the first
// nonzero one to the last nonzero one, and the fixed form that X calls for
// lays them out as the text does: the integer digits without leading zeros,
// or 0, then the fraction digits without trailing zeros, if any. The sign is
// the value's, and a zero of either sign is written as 0.
void EchoDigits(const char* integer, const char* integer_end, const char* fraction, const char* fraction_end,
                bool negative, NumberEcho& echo) {
  while (integer < integer_end && *integer == '0') ++integer;
  while (fraction_end > fraction && fraction_end[-1] == '0') --fraction_end;
  const auto integer_length = integer_end - integer;
  const auto fraction_length = fraction_end - fraction;
  if (integer_length == 0) {
    if (fraction_length == 0) {
      echo = NumberEcho{};
      return;
    }
    const char* first = fraction;
    while (*first == '0') ++first;
    // X = -(first - fraction) - 1 >= -4
    if (first - fraction > 3 || fraction_end - first > 15) {
      echo.known = false;
      return;
    }
  } else if (integer_length + fraction_length > 15) {
    echo.known = false;
    return;
  }
  echo.integer = integer;
  echo.integer_length = static_cast<std::uint8_t>(integer_length);
  echo.fraction = fraction;
  echo.fraction_length = static_cast<std::uint8_t>(fraction_length);
  echo.negative = negative;
  echo.known = true;
}

}  // namespace

double ParseNumber(std::string_view text) {
  NumberEcho echo;
  return ParseNumber(text, echo);
}

double ParseNumber(std::string_view text, NumberEcho& echo) {
  // A malformed or empty text reads as 0 and is written so. The echo is set
  // on each way out: the usual number sets every part of it.
  if (text.empty()) {
    echo = NumberEcho{};
    return 0;
  }
  const char* p = text.data();
  const char* const end = p + text.size();

  while (p < end && *p == ' ') ++p;
  // The sign is stepped over, and put on the value, without a branch on it:
  // the files take it at random, and a branch on it was mispredicted about
  // once a line. 10 % less time for the whole conversion of the 2D point
  // file, 6 % for the 3D point file, 3 % for the segment file (measured on
  // 2026-12-16, commit 43fee5c; see "Speed tricks" in the README).
  bool negative = false;
  if (p < end) {
    negative = *p == '-';
    p += static_cast<int>(negative) | static_cast<int>(*p == '+');
    if (p == end) {
      echo = NumberEcho{};
      return 0;
    }
  }

  // Step 1: the mantissa digits, integer and fraction alike, accumulated as an
  // integer with every multiplication and addition rounded. While at most 19
  // digits have been read the sum stays below 10^19 < 2^64, so each of those
  // extended steps is exact and a 64-bit integer gives the same sum. The
  // integer sum made the whole conversion 10 % faster on the 2D point and
  // segment files (measured on 2026-12-16, commit 0d8cc91, before the usual
  // number's path below; see "Speed tricks" in the README). Past 19 digits
  // the 64-bit sum is of no use and may wrap; the digits are summed again in
  // extended precision.
  const char* const integer = p;
  std::uint64_t exact_sum = 0;
  auto sum_digits = [&] {
    for (; p < end; ++p) {
      const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
      if (digit > 9) break;
      exact_sum = exact_sum * 10 + digit;
    }
  };
  sum_digits();
  const char* const integer_end = p;
  const char* fraction = p;
  if (p < end && *p == '.') {
    fraction = ++p;
    sum_digits();
  }
  const char* const fraction_end = p;
  const std::int64_t fraction_digits = fraction_end - fraction;
  const bool exact = (integer_end - integer) + fraction_digits <= 19;

  // The usual number ends here, with at most 19 digits and no exponent. Its
  // scale, minus the fraction digits, lies from -19 to 0, so steps 2 to 6
  // come to one division by 10^(fraction digits) from the table, none for
  // an integer, and a rounding to double that cannot overflow: 4 % less time
  // for the whole conversion of the 2D point file, 5 % for the segment file,
  // than the general steps below (measured on 2026-12-16, commit c28153d; see
  // "Speed tricks" in the README).
  if (p == end && exact) {
    Extended value = static_cast<Extended>(exact_sum);
    if (fraction_digits != 0) value /= detail::kPowersOfTenUnits[fraction_digits];
    EchoDigits(integer, integer_end, fraction, fraction_end, negative, echo);
    // Rounding is symmetric, so the sign may come after it: the value, +0
    // included, is positive, and its sign bit set makes it negative.
    return WithSign(static_cast<double>(value), negative);
  }

  echo = NumberEcho{};
  Extended sum = static_cast<Extended>(exact_sum);
  if (!exact) {
    sum = 0;
    auto add_digits = [&sum](const char* from, const char* to) {
      for (; from < to; ++from) {
        const Extended product = sum * 10;
        if (std::isinf(product)) throw FloatOverflowError();
        sum = product + static_cast<Extended>(*from - '0');
      }
    };
    add_digits(integer, integer_end);
    add_digits(fraction, fraction_end);
  }

  // The exponent saturates far beyond every scale limit instead of wrapping.
  constexpr std::int64_t kExponentCeiling = std::int64_t{1} << 40;
  std::int64_t exponent = 0;
  const bool has_exponent = p < end && (*p == 'E' || *p == 'e');
  if (has_exponent) {
    ++p;
    bool exponent_negative = false;
    if (p < end && (*p == '+' || *p == '-')) exponent_negative = *p++ == '-';
    if (p == end || !IsDigit(static_cast<unsigned char>(*p))) return 0;
    for (; p < end && IsDigit(static_cast<unsigned char>(*p)); ++p) {
      if (exponent < kExponentCeiling) exponent = exponent * 10 + (*p - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (p != end) return 0;

  // Steps 2 to 4: scale by the power of ten, or go straight to infinity or zero.
  const std::int64_t scale = exponent - fraction_digits;
  // Only a zero's echo is known here; the number text writes the rest.
  Extended value = 0;
  if (scale >= kScaleLimit) {
    value = std::numeric_limits<Extended>::infinity();
    echo.known = false;
  } else if (scale > -kScaleLimit) {
    value = ScaleByPowerOfTen(sum, scale);
    echo.known = false;
  }
  // Steps 5 and 6: the sign last, then one rounding to double.
  if (negative) value = -value;
  return RoundToDouble(value);
}

}  // namespace lintaro
