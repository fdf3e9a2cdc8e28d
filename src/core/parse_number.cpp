#include "parse_number.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "extended.h"

namespace lintaro {
namespace {

constexpr bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1'000ULL,
                                          10'000ULL,
                                          100'000ULL,
                                          1'000'000ULL,
                                          10'000'000ULL,
                                          100'000'000ULL,
                                          1'000'000'000ULL,
                                          10'000'000'000ULL,
                                          100'000'000'000ULL,
                                          1'000'000'000'000ULL,
                                          10'000'000'000'000ULL,
                                          100'000'000'000'000ULL,
                                          1'000'000'000'000'000ULL,
                                          10'000'000'000'000'000ULL,
                                          100'000'000'000'000'000ULL,
                                          1'000'000'000'000'000'000ULL,
                                          10'000'000'000'000'000'000ULL};

// The number of decimal digits of `value`, 1 for 0. 1233 / 4096 lies just
// above log10 2, so the estimate from the bit length is the count or one less.
int DecimalDigitCount(std::uint64_t value) {
  const int bits = 64 - std::countl_zero(value | 1);
  const int estimate = (bits * 1233) >> 12;
  return estimate + (value >= kPowersOfTen[estimate]);
}

// Why the digits of the text are the digits the number text finds for the
// value. Let the mantissa be S, an integer of n <= 15 digits, and the value
// D = S * 10^s with its first digit at 10^X, -4 <= X <= 14, so that
// |s| <= 18 and D has the 15 digits d = S * 10^(15 - n), d * 10^(X - 14) = D.
// The sum S is exact, and 10^|s| is exact in 64 bits of significand, so
// reading takes one extended rounding (relative error at most 2^-64) and one
// rounding to double (2^-53): the value v lies within 1.1103e-16 of D,
// relatively. The number text scales v by 10^(18 - E), E = X + 1, a power
// from 10^3 to 10^22 and exact: one more extended rounding, then the
// rounding to an integer, so the 18-digit intermediate lies within
// d * 1000 * 1.1104e-16 + 0.5 < 112 of d * 1000, which is below 10^18 - 999.
// Half up on the 16th digit then gives d back: from d * 1000 + 111 the 16th
// digit is 0 or 1 and nothing is added; from d * 1000 - 112 the kept digits
// are d - 1 and the 16th digit is 8 or 9, which adds the one. Just below a
// power of ten (D = 10^X, v a little less), the intermediate at E = X is
// 999999999999999 followed by 8 or 9, whose carry gives the digit 1 at 10^X:
// the same again. When the exponent estimate is one too low, the
// intermediate found at the exponent above and divided by ten lies within
// 111.2 + 0.5 of d * 1000, and the same holds. Dropping the trailing zeros of
// d then leaves S without its own. The sign is the value's, and a zero of
// either sign is written as 0.
void DigitsFromText(std::uint64_t sum, std::int64_t scale, DecimalDigits& digits) {
  if (sum == 0) {
    digits = DecimalDigits{0, 1, 0, false};
    return;
  }
  int count = DecimalDigitCount(sum);
  const std::int64_t exponent = count - 1 + scale;
  if (count > 15 || exponent < -4 || exponent > 14) {
    digits.count = 0;
    return;
  }
  for (const auto& [power, zeros] : {std::pair{100'000'000ULL, 8}, {10'000ULL, 4}, {100ULL, 2}, {10ULL, 1}}) {
    if (sum % power == 0) {
      sum /= power;
      count -= zeros;
    }
  }
  digits.digits = sum;
  digits.count = count;
  digits.exponent = static_cast<int>(exponent);
}

}  // namespace

double ParseNumber(std::string_view text) {
  DecimalDigits digits;
  return ParseNumber(text, digits);
}

double ParseNumber(std::string_view text, DecimalDigits& digits) {
  // A malformed or empty text reads as 0 and is written so.
  digits = DecimalDigits{0, 1, 0, false};
  if (text.empty()) return 0;
  const char* p = text.data();
  const char* const end = p + text.size();

  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p++ == '-';
    if (p == end) return 0;
  }

  // Step 1: the mantissa digits, integer and fraction alike, accumulated as an
  // integer with every multiplication and addition rounded. While at most 19
  // digits have been read the sum stays below 10^19 < 2^64, so each of those
  // extended steps is exact and a 64-bit integer gives the same sum. The
  // integer sum makes the whole conversion 10 % faster on the 2D point and
  // segment files (see "Speed tricks" in the README).
  std::uint64_t exact_sum = 0;
  int exact_digits_left = 19;
  Extended sum = 0;
  bool extended = false;
  auto accumulate_digits = [&]() {
    for (; p < end && exact_digits_left > 0 && IsDigit(static_cast<unsigned char>(*p)); ++p, --exact_digits_left) {
      exact_sum = exact_sum * 10 + static_cast<unsigned>(*p - '0');
    }
    if (p == end || !IsDigit(static_cast<unsigned char>(*p))) return;
    if (!extended) {
      sum = static_cast<Extended>(exact_sum);
      extended = true;
    }
    for (; p < end && IsDigit(static_cast<unsigned char>(*p)); ++p) {
      const Extended product = sum * 10;
      if (std::isinf(product)) throw FloatOverflowError();
      sum = product + static_cast<Extended>(*p - '0');
    }
  };
  accumulate_digits();
  std::int64_t fraction_digits = 0;
  if (p < end && *p == '.') {
    const char* const fraction = ++p;
    accumulate_digits();
    fraction_digits = p - fraction;
  }
  if (!extended) sum = static_cast<Extended>(exact_sum);

  // The exponent saturates far beyond every scale limit instead of wrapping.
  constexpr std::int64_t kExponentCeiling = std::int64_t{1} << 40;
  std::int64_t exponent = 0;
  if (p < end && (*p == 'E' || *p == 'e')) {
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
  Extended value;
  if (scale >= kScaleLimit) {
    value = std::numeric_limits<Extended>::infinity();
    digits.count = 0;
  } else if (scale <= -kScaleLimit) {
    value = 0;
  } else {
    value = ScaleByPowerOfTen(sum, scale);
    if (extended) {
      digits.count = 0;
    } else {
      DigitsFromText(exact_sum, scale, digits);
      digits.negative = negative && exact_sum != 0;
    }
  }
  // Steps 5 and 6: the sign last, then one rounding to double.
  if (negative) value = -value;
  return RoundToDouble(value);
}

}  // namespace lintaro
