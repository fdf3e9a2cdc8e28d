// Scaling an integer by an exact power of ten, each operation rounded to a
// 64-bit significand as the x87 rounds it, in 64- and 128-bit integers.
//
// For 0 <= k <= 27 the power 10^k = 5^k * 2^k is exact in the extended
// format, since 5^27 < 2^63. Multiplying or dividing by it in extended
// precision is then one correctly rounded operation (to nearest, ties to
// even, to 64 bits) on exact operands, and as long as the result stays in the
// normal extended range, which it does by far for integer operands below
// 2^64, its significand depends only on the exact quotient or product of the
// integer and 5^k: the factor 2^k moves the exponent alone. The functions
// below compute that significand exactly and round it as the x87 does; the
// roundings that follow (to a double, to an integer) take it from there.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace lintaro::detail {

__extension__ typedef unsigned __int128 Uint128;

// The largest k for which 10^k is exact in the extended format.
inline constexpr int kMaxExactPowerOfTen = 27;

// An extended value in integers: significand * 2^exponent, the significand
// with its top bit set (64 significant bits).
struct Binary64 {
  std::uint64_t significand;
  int exponent;
};

struct PowerOfFive {
  std::uint64_t value;       // 5^k
  std::uint64_t normalized;  // 5^k shifted left until its top bit is set
  int shift;                 // that shift
  std::uint64_t reciprocal;  // floor((2^128 - 1) / normalized) - 2^64
};

// Computed by the compiler: the one 128-bit division per entry happens at
// build time.
inline constexpr std::array<PowerOfFive, kMaxExactPowerOfTen + 1> kPowersOfFive = [] {
  std::array<PowerOfFive, kMaxExactPowerOfTen + 1> table{};
  std::uint64_t power = 1;
  for (auto& entry : table) {
    entry.value = power;
    entry.shift = std::countl_zero(power);
    entry.normalized = power << entry.shift;
    entry.reciprocal = static_cast<std::uint64_t>(~Uint128{0} / entry.normalized - (Uint128{1} << 64));
    power *= 5;
  }
  return table;
}();

// Whether a value whose bits below the kept ones are `rest`, out of a unit
// of 2^bits, rounds up to nearest, ties to even, with `odd` the kept lowest
// bit: rest + half - 1 + odd reaches the unit exactly when rest > half, or
// rest == half and the kept value is odd. Computed without a branch, since
// the decision is as good as random and a mispredicted branch costs more than
// the whole scaling. Needs 1 <= bits <= 63.
inline std::uint64_t RoundsUp(std::uint64_t rest, int bits, std::uint64_t odd) {
  return (rest + (std::uint64_t{1} << (bits - 1)) - 1 + odd) >> bits;
}

// `integer` * 10^k, rounded to 64 bits. Needs integer != 0 and
// 0 <= k <= kMaxExactPowerOfTen.
//
// The integer and 5^k, each shifted until its top bit is set, multiply
// exactly in 128 bits to a product from 2^126 up to below 2^128: its top 64
// bits start at bit 127 or 126, so one shift by 0 or 1 takes them, without
// counting leading zeros of the product.
inline Binary64 MultiplyByPowerOfTen(std::uint64_t integer, int k) {
  const PowerOfFive& factor = kPowersOfFive[k];
  const int leading = std::countl_zero(integer);
  const Uint128 product = Uint128{integer << leading} * factor.normalized;
  const auto high = static_cast<std::uint64_t>(product >> 64);
  const auto low = static_cast<std::uint64_t>(product);
  const std::uint64_t shift = 1 - (high >> 63);
  const std::uint64_t significand = (high << shift) | ((low >> 63) & shift);
  const std::uint64_t rest = low << shift;
  // integer * 5^k * 2^k = product * 2^(k - leading - factor.shift), and the
  // product is significand * 2^(64 - shift) plus the rest.
  const int exponent = k - leading - factor.shift + 64 - static_cast<int>(shift);
  // Up when rest > 2^63, or rest == 2^63 and the significand is odd.
  const std::uint64_t up = rest > (std::uint64_t{1} << 63) - (significand & 1) ? 1 : 0;
  const std::uint64_t rounded = significand + up;
  if (rounded == 0) return {std::uint64_t{1} << 63, exponent + 1};  // rounded up to 2^64
  return {rounded, exponent};
}

// `integer` / 10^k, rounded to 64 bits. Needs integer != 0 and
// 1 <= k <= kMaxExactPowerOfTen.
//
// With n the integer and d = 5^k both shifted until their top bits are set,
// n / d lies in [1, 2) when n >= d and in (1/2, 1) otherwise, so the
// integer quotient of u = n * 2^63 (first case) or n * 2^64 (second case) by
// d lies in [2^63, 2^64): it holds exactly the 64 significant bits of the
// result, and its remainder r decides the rounding (2r against d).
//
// The quotient comes from the reciprocal v = floor((2^128 - 1) / d) - 2^64
// by Möller and Granlund's division of a two-word number by a normalized
// one-word divisor ("Improved division by invariant integers", IEEE
// Transactions on Computers 60(2), 2011, Algorithm 4). Their Theorem 2
// proves that for 2^63 <= d < 2^64 and a high word u1 < d the candidate
// q1 = floor((v * u1 + (u1 + 1) * 2^64 + u0) / 2^64) mod 2^64 with
// r = (u0 - q1 * d) mod 2^64 needs at most the two corrections below, after
// which q1 and r are the exact quotient and remainder. Here u1 is n >> 1 or
// n, both below d in their case. The hardware 128-by-64-bit division that
// this replaces takes several times as long.
//
// A tie at the 64th bit cannot happen: the exact quotient n / 5^k scaled by
// a power of two is either an integer below 2^64 (exact, remainder 0) or not
// a dyadic fraction at all, so 2r is never d. The rounding below handles a
// tie anyway, so that it stays right by construction.
inline Binary64 DivideByPowerOfTen(std::uint64_t integer, int k) {
  const PowerOfFive& divisor = kPowersOfFive[k];
  const std::uint64_t d = divisor.normalized;
  const int leading = std::countl_zero(integer);
  const std::uint64_t n = integer << leading;
  const std::uint64_t at_least_one = n >= d ? 1 : 0;
  const std::uint64_t u1 = n >> at_least_one;
  const std::uint64_t u0 = (n << (63 * at_least_one)) & (0 - at_least_one);

  const Uint128 estimate = Uint128{divisor.reciprocal} * u1 + ((Uint128{u1 + 1} << 64) | u0);
  auto quotient = static_cast<std::uint64_t>(estimate >> 64);
  std::uint64_t remainder = u0 - quotient * d;
  // The first correction is taken about half the time: without a branch.
  const std::uint64_t too_large = 0 - (remainder > static_cast<std::uint64_t>(estimate) ? std::uint64_t{1} : 0);
  quotient += too_large;
  remainder += d & too_large;
  if (remainder >= d) [[unlikely]] {
    ++quotient;
    remainder -= d;
  }

  // quotient ~ n * 2^(63 or 64) / d; the value is integer / (5^k * 2^k) =
  // (n * 2^-leading) / (d * 2^-shift) * 2^-k.
  const int exponent = divisor.shift - leading - k - 64 + static_cast<int>(at_least_one);
  // Up when 2r > d, or 2r == d and the quotient is odd: 2r + odd > d.
  const std::uint64_t up = remainder > d - remainder - (quotient & 1) ? 1 : 0;
  const std::uint64_t rounded = quotient + up;
  if (rounded == 0) return {std::uint64_t{1} << 63, exponent + 1};  // rounded up to 2^64
  return {rounded, exponent};
}

// Rounds a 64-bit significand to the 53 bits of a double, to nearest, ties
// to even, and gives the double's bits (sign clear). Needs a result in the
// normal double range.
inline std::uint64_t RoundToDoubleBits(Binary64 value) {
  std::uint64_t kept = value.significand >> 11;  // from 2^52 up to below 2^53
  kept += RoundsUp(value.significand & 0x7FF, 11, kept & 1);
  // kept * 2^(exponent + 11) has the biased exponent exponent + 63 + 1023.
  // Adding kept onto the exponent field one lower puts its leading bit into
  // that field, and a rounding up to 2^53 carries into the next exponent.
  const auto biased = static_cast<std::uint64_t>(value.exponent + 63 + 1023);
  return ((biased - 1) << 52) + kept;
}

// Rounds to the nearest integer, ties to even. Needs -63 <= exponent <= -1:
// a value below 2^63 with at least one bit of fraction.
inline std::uint64_t RoundToInteger(Binary64 value) {
  const int drop = -value.exponent;
  const std::uint64_t kept = value.significand >> drop;
  return kept + RoundsUp(value.significand & ((std::uint64_t{1} << drop) - 1), drop, kept & 1);
}

}  // namespace lintaro::detail
