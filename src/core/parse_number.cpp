#include "parse_number.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "extended.h"

namespace lintaro {
namespace {

constexpr bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

}  // namespace

double ParseNumber(std::string_view text) {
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
  } else if (scale <= -kScaleLimit) {
    value = 0;
  } else {
    value = ScaleByPowerOfTen(sum, scale);
  }
  // Steps 5 and 6: the sign last, then one rounding to double.
  if (negative) value = -value;
  return RoundToDouble(value);
}

}  // namespace lintaro
