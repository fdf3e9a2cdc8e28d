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

// The 128-bit value `high`:`low` shifted so that bit 127 is set, rounded to
// its top 64 bits, to nearest, ties to even; `exponent` is the binary exponent
// of the unshifted value's unit bit. Needs a value other than zero.
inline Binary64 RoundTo64Bits(Uint128 value, int exponent) {
  const auto high_word = static_cast<std::uint64_t>(value >> 64);
  const int leading =
      high_word != 0 ? std::countl_zero(high_word) : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
  value <<= leading;
  std::uint64_t significand = static_cast<std::uint64_t>(value >> 64);
  const auto rest = static_cast<std::uint64_t>(value);
  exponent += 64 - leading;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if (rest > kHalf || (rest == kHalf && (significand & 1) != 0)) {
    if (++significand == 0) {  // rounded up to 2^64
      significand = kHalf;
      ++exponent;
    }
  }
  return {significand, exponent};
}

// `integer` * 10^k, rounded to 64 bits. Needs integer != 0 and
// 0 <= k <= kMaxExactPowerOfTen. The product with 5^k is below 2^64 * 2^63,
// exact in 128 bits.
inline Binary64 MultiplyByPowerOfTen(std::uint64_t integer, int k) {
  return RoundTo64Bits(Uint128{integer} * kPowersOfFive[k].value, k);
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
  const bool at_least_one = n >= d;
  const std::uint64_t u1 = at_least_one ? n >> 1 : n;
  const std::uint64_t u0 = at_least_one ? n << 63 : 0;

  const Uint128 estimate = Uint128{divisor.reciprocal} * u1 + ((Uint128{u1 + 1} << 64) | u0);
  auto quotient = static_cast<std::uint64_t>(estimate >> 64);
  std::uint64_t remainder = u0 - quotient * d;
  if (remainder > static_cast<std::uint64_t>(estimate)) {
    --quotient;
    remainder += d;
  }
  if (remainder >= d) {
    ++quotient;
    remainder -= d;
  }

  // quotient ~ n * 2^(63 or 64) / d; the value is integer / (5^k * 2^k) =
  // (n * 2^-leading) / (d * 2^-shift) * 2^-k.
  int exponent = divisor.shift - leading - k - (at_least_one ? 63 : 64);
  if (remainder > d - remainder || (remainder == d - remainder && (quotient & 1) != 0)) {
    if (++quotient == 0) {
      quotient = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return {quotient, exponent};
}

// Rounds a 64-bit significand to the 53 bits of a double, to nearest, ties
// to even, and gives the double's bits (sign clear). Needs a result in the
// normal double range.
inline std::uint64_t RoundToDoubleBits(Binary64 value) {
  const std::uint64_t rest = value.significand & 0x7FF;
  std::uint64_t kept = value.significand >> 11;  // from 2^52 up to below 2^53
  if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0)) ++kept;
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
  const std::uint64_t rest = value.significand & ((std::uint64_t{1} << drop) - 1);
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  return kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
}

}  // namespace lintaro::detail
