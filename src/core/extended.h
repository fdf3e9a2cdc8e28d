// The 80-bit extended arithmetic shared by number reading and number text.
//
// Every operation named here runs in the x87 extended format: a 64-bit
// significand, rounding to nearest with ties to even, a 15-bit exponent.
// Overflow and invalid operations never trap; they are detected by explicit
// checks on the operands and results and raised as the exceptions below.
//
// The 64-bit significand also depends on the x87 precision control, which is
// per thread. Linux starts every thread at 64 bits; on Windows the mingw-w64
// runtime sets 64 bits for the main thread and std::thread keeps it, but a
// thread started with a bare CreateThread begins at 53 bits and must not run
// a conversion without resetting it.
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
              "Lintaro needs long double to be the x87 80-bit extended format "
              "(64-bit significand): build it for x86 or x86-64 with GCC or Clang, "
              "without -mlong-double-64 or -mlong-double-128.");

namespace lintaro {

using Extended = long double;

// A result beyond the range of the format it was rounded to.
class FloatOverflowError : public std::runtime_error {
 public:
  FloatOverflowError() : std::runtime_error("floating point overflow") {}
};

// An operation without a defined result, such as infinity minus infinity.
class FloatInvalidError : public std::runtime_error {
 public:
  FloatInvalidError() : std::runtime_error("invalid floating point operation") {}
};

// The scale at and beyond which a decimal number is read as infinity, and
// at and below whose negative it is read as zero.
inline constexpr std::int64_t kScaleLimit = 5120;

namespace detail {

#include "powers_of_ten.inc"

static_assert(sizeof(kPowersOfTenUnits) / sizeof(Extended) == 32);
static_assert(sizeof(kPowersOfTenThirtySeconds) / sizeof(Extended) == 16);
static_assert(sizeof(kPowersOfTenFiveHundredTwelfths) / sizeof(Extended) == kScaleLimit / 512);

[[noreturn]] void ThrowOverflow();

}  // namespace detail

// These run once or twice for every number read or written, and are inline so
// that their extended operands stay in the x87 registers instead of passing
// through memory.

// Multiplies `value` by 10^scale when `scale` is positive, or divides it by
// 10^-scale when negative, in up to three rounded steps, in this order:
//   10^(|scale| mod 32);
//   10^(32 * ((|scale| div 32) mod 16)), skipped when it is 10^0;
//   10^(512 * (|scale| div 512)), skipped when it is 10^0.
// The powers are exact up to 10^27 and the nearest extended values above.
// Needs |scale| < kScaleLimit. Throws FloatOverflowError when a product
// leaves the extended range; an underflow goes to a subnormal or zero quietly.
//   ScaleByPowerOfTen(15, 2)  -> 1500
//   ScaleByPowerOfTen(15, -1) -> 1.5 (rounded to 64 bits)
inline Extended ScaleByPowerOfTen(Extended value, std::int64_t scale) {
  const bool divide = scale < 0;
  const auto magnitude = static_cast<std::uint64_t>(divide ? -scale : scale);
  // Division by a power of ten (at least 1) cannot overflow; it only
  // underflows, which is quiet.
  auto apply = [&](Extended factor) {
    if (divide) {
      value /= factor;
    } else {
      const Extended product = value * factor;
      if (__builtin_isinf(product) && !__builtin_isinf(value)) detail::ThrowOverflow();
      value = product;
    }
  };
  apply(detail::kPowersOfTenUnits[magnitude % 32]);
  if (const auto index = (magnitude / 32) % 16; index != 0) apply(detail::kPowersOfTenThirtySeconds[index]);
  if (const auto index = magnitude / 512; index != 0) apply(detail::kPowersOfTenFiveHundredTwelfths[index]);
  return value;
}

// Rounds an extended value to the nearest double, ties to even; throws
// FloatOverflowError when a finite value rounds beyond the double range.
// Magnitudes below the smallest double become subnormal or zero quietly.
inline double RoundToDouble(Extended value) {
  const auto rounded = static_cast<double>(value);
  if (__builtin_isinf(rounded) && !__builtin_isinf(value)) detail::ThrowOverflow();
  return rounded;
}

}  // namespace lintaro
