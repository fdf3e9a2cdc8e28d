// Compares the integer forms of number reading and of the number text's
// 18-digit intermediate with the same steps in x87 extended arithmetic, on
// random numbers of every shape and on constructed rounding cases, and prints
// "N compared, D differ" (one line per kind, then the total). Exits 1 when
// anything differs.
//
//   check_numbers [COUNT [SEED]]     COUNT defaults to 100000000
//
// The kinds, in turn:
//   scaling     an integer below 10^19 times or divided by 10^k, k <= 27, read
//               by ParseNumber against one extended multiplication or
//               division and a rounding to double;
//   midpoints   integers whose scaled value lies next to the midpoint of two
//               doubles, where rounding to 64 bits first can land on the
//               midpoint and decide the tie (double rounding);
//   ties        products with 5^k exactly halfway between two 64-bit
//               significands, and their neighbours;
//   texts       decimal texts of 1 to 25 digits, any point position, any
//               exponent, against the plain reading step by step;
//   eighteen    the number text's 18-digit intermediate of doubles of every
//               shape, against the extended product rounded to an integer;
//   number text the whole text against the plain rules.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "core/extended.h"
#include "core/integer_scaling.h"
#include "core/number_text.h"
#include "core/parse_number.h"
#include "plain_rules.h"

namespace {

using lintaro::Extended;
using lintaro::detail::Uint128;

constexpr std::uint64_t kTenPow19 = 10'000'000'000'000'000'000ULL;

struct Tally {
  const char* name;
  std::uint64_t compared = 0;
  std::uint64_t differ = 0;
};

std::mt19937_64 random_bits;

std::uint64_t Below(std::uint64_t bound) { return random_bits() % bound; }
std::int64_t Between(std::int64_t low, std::int64_t high) {
  return low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(high - low + 1)));
}

std::uint64_t PowerOfTen(int n) {
  std::uint64_t power = 1;
  while (n-- > 0) power *= 10;
  return power;
}

// A number of 1 to 19 digits, each count equally likely.
std::uint64_t RandomInteger() {
  const int digits = static_cast<int>(Between(1, 19));
  const std::uint64_t low = digits == 1 ? 0 : PowerOfTen(digits - 1);
  const std::uint64_t high = digits == 19 ? kTenPow19 : PowerOfTen(digits);
  return low + Below(high - low);
}

// A number next to a power of ten or of two.
std::uint64_t NearPower() {
  const std::int64_t offset = Between(-3, 3);
  const std::uint64_t base =
      Below(2) != 0 ? PowerOfTen(static_cast<int>(Between(0, 18))) : std::uint64_t{1} << Between(0, 63);
  const std::uint64_t value = base + static_cast<std::uint64_t>(offset);
  return value >= kTenPow19 ? base : value;
}

// The x87 steps: the exact integer sum scaled in extended precision, then
// rounded to double.
double ScaledByExtendedSteps(std::uint64_t integer, int scale) {
  return lintaro::RoundToDouble(lintaro::ScaleByPowerOfTen(static_cast<Extended>(integer), scale));
}

// The text "integer * 10^scale" as digits, a point somewhere among or after
// them, and the exponent that makes up the difference.
std::string DecimalText(std::uint64_t integer, std::int64_t scale, bool negative) {
  std::string digits = std::to_string(integer);
  if (Below(4) == 0) digits.insert(0, static_cast<std::size_t>(Below(3)), '0');
  const auto fraction = static_cast<std::int64_t>(Below(digits.size() + 1));
  const std::size_t whole = digits.size() - static_cast<std::size_t>(fraction);
  std::string text;
  if (negative) {
    text.push_back('-');
  } else if (Below(4) == 0) {
    text.push_back('+');
  }
  text.append(digits, 0, whole);
  if (fraction > 0 || Below(4) == 0) text.append(1, '.').append(digits, whole, std::string::npos);
  const std::int64_t exponent = scale + fraction;
  if (exponent != 0 || Below(4) == 0) text.append(1, Below(2) != 0 ? 'e' : 'E').append(std::to_string(exponent));
  return text;
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// ParseNumber of the text, or the outcome's kind: a distinct NaN stands for
// the overflow error, which no reading returns otherwise.
double ReadOrOverflow(double (*read)(std::string_view), const std::string& text) {
  try {
    return read(text);
  } catch (const lintaro::FloatOverflowError&) {
    return std::bit_cast<double>(std::uint64_t{0x7FF8'0000'0000'0BADULL});
  }
}

void Report(Tally& tally, bool differs, const std::string& what) {
  ++tally.compared;
  if (!differs) return;
  if (++tally.differ <= 10) std::printf("%s differs: %s\n", tally.name, what.c_str());
}

Tally steps{"64-bit step"};

// The integer scaling's 64-bit result against the extended operation itself,
// before any later rounding can hide a difference.
void CompareStep(std::uint64_t integer, int scale, int binary_exponent) {
  if (integer == 0 || scale < -lintaro::detail::kMaxExactPowerOfTen || scale > lintaro::detail::kMaxExactPowerOfTen) {
    return;
  }
  const lintaro::detail::Binary64 scaled = scale < 0 ? lintaro::detail::DivideByPowerOfTen(integer, -scale)
                                                     : lintaro::detail::MultiplyByPowerOfTen(integer, scale);
  const Extended mine = std::ldexp(static_cast<Extended>(scaled.significand), scaled.exponent + binary_exponent);
  const Extended extended =
      lintaro::ScaleByPowerOfTen(std::ldexp(static_cast<Extended>(integer), binary_exponent), scale);
  char what[96];
  std::snprintf(what, sizeof what, "%llu * 2^%d * 10^%d: %La against %La", static_cast<unsigned long long>(integer),
                binary_exponent, scale, mine, extended);
  Report(steps, mine != extended || (scaled.significand >> 63) == 0, what);
}

// An integer below 10^19 read both ways, directly and through a text.
void CompareScaled(Tally& tally, std::uint64_t integer, int scale) {
  CompareStep(integer, scale, 0);
  const bool negative = Below(2) != 0;
  const std::string text = DecimalText(integer, scale, negative);
  const double expected = ScaledByExtendedSteps(integer, scale);
  const double read = lintaro::ParseNumber(text);
  Report(tally, !SameBits(read, negative ? -expected : expected), text);
}

// An integer next to a double's midpoint, scaled by 10^scale: the midpoint of
// a random double at about the right size, its exact multiple of 10^-scale
// in integers, rounded.
void CompareMidpoint(Tally& tally) {
  const int scale = static_cast<int>(Between(-27, 27));
  const std::uint64_t target = RandomInteger() | 1;
  const double near = static_cast<double>(ScaledByExtendedSteps(target, scale));
  int binary_exponent = 0;
  const double fraction = std::frexp(near, &binary_exponent);
  // The midpoint above `near`: (2 * significand + 1) * 2^(binary_exponent - 54).
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const Uint128 midpoint = Uint128{2 * significand + 1};
  const int midpoint_exponent = binary_exponent - 54;
  // integer ~ midpoint * 2^midpoint_exponent / 10^scale.
  Uint128 integer;
  const Uint128 five = lintaro::detail::kPowersOfFive[scale < 0 ? -scale : scale].value;
  const int shift = midpoint_exponent - scale;  // the remaining power of two
  if (scale < 0) {
    const Uint128 product = midpoint * five;
    if (shift >= 0) {
      integer = shift < 10 ? product << shift : 0;
    } else {
      integer = -shift < 127 ? (product + (Uint128{1} << (-shift - 1))) >> -shift : 0;
    }
  } else {
    if (shift >= 0) {
      integer = shift < 64 ? (midpoint << shift) / five : 0;
    } else {
      integer = -shift < 127 ? ((midpoint / five) + (Uint128{1} << (-shift - 1))) >> -shift : 0;
    }
  }
  for (int step = -1; step <= 1; ++step) {
    const Uint128 candidate = integer + static_cast<Uint128>(step);
    if (candidate == 0 || candidate >= kTenPow19) continue;
    CompareScaled(tally, static_cast<std::uint64_t>(candidate), scale);
  }
}

// Products integer * 5^k that lie exactly halfway between two 64-bit
// significands: an odd a with a * 5^k of 65 bits, times a power of two.
void CompareTie(Tally& tally) {
  const int k = static_cast<int>(Between(1, 27));
  const std::uint64_t five = lintaro::detail::kPowersOfFive[k].value;
  const auto low = static_cast<std::uint64_t>(((Uint128{1} << 64) + five - 1) / five);
  const auto high = static_cast<std::uint64_t>(std::min<Uint128>((Uint128{1} << 65) / five, kTenPow19 - 1));
  if (low > high) return;
  const std::uint64_t odd = (low + Below(high - low + 1)) | 1;
  if (odd > high) return;
  int room = 0;
  while (room < 63 && (Uint128{odd} << (room + 1)) < kTenPow19) ++room;
  const std::uint64_t integer = odd << Between(0, room);
  for (int step = -1; step <= 1; ++step) {
    const std::uint64_t candidate = integer + static_cast<std::uint64_t>(step);
    if (candidate != 0 && candidate < kTenPow19) CompareScaled(tally, candidate, k);
  }
}

// Texts of every shape: 1 to 25 digits, leading spaces, signs, points,
// exponents from within the exact powers to far beyond every limit.
void CompareText(Tally& tally) {
  std::string text(static_cast<std::size_t>(Below(4) == 0 ? Below(3) : 0), ' ');
  if (const auto sign = Below(4); sign == 0)
    text += '-';
  else if (sign == 1)
    text += '+';
  const auto digits = static_cast<std::size_t>(Between(1, 25));
  std::string mantissa;
  for (std::size_t i = 0; i < digits; ++i) mantissa += static_cast<char>('0' + Below(10));
  if (Below(8) == 0) mantissa.replace(0, std::min<std::size_t>(mantissa.size(), Below(6)), Below(6), '0');
  const auto point = static_cast<std::size_t>(Below(mantissa.size() + 2));
  if (point <= mantissa.size()) mantissa.insert(point, 1, '.');
  text += mantissa;
  if (Below(3) != 0) {
    std::int64_t exponent;
    switch (Below(4)) {
      case 0:
        exponent = Between(-30, 30);
        break;
      case 1:
        exponent = Between(-350, 330);
        break;
      case 2:
        exponent = Between(-5200, 5200);
        break;
      default:
        exponent = Between(-30000, 30000);
        break;
    }
    text += (Below(2) != 0 ? "e" : "E");
    if (exponent >= 0 && Below(2) == 0) text += '+';
    text += std::to_string(exponent);
  }
  const double read = ReadOrOverflow(lintaro::ParseNumber, text);
  const double plain = ReadOrOverflow(lintaro::testing_plain::PlainParseNumber, text);
  Report(tally, !SameBits(read, plain), text);
}

// A double of some shape: random bits, a coordinate with a few decimals, a
// power of ten or two or its neighbours, or the double next to the midpoint
// of two 18-digit integers scaled back.
double RandomDouble() {
  switch (Below(5)) {
    case 0: {
      const double value = std::bit_cast<double>(random_bits());
      return std::isfinite(value) && value != 0 ? value : 1.5;
    }
    case 1: {
      const double decimals = static_cast<double>(PowerOfTen(static_cast<int>(Between(0, 6))));
      const double value = static_cast<double>(Between(-100'000'000'000, 100'000'000'000)) / decimals;
      return value != 0 ? value : 0.25;
    }
    case 2: {
      const double base = Below(2) != 0 ? std::pow(10.0, static_cast<double>(Between(-30, 50)))
                                        : std::ldexp(1.0, static_cast<int>(Between(-100, 170)));
      double value = base;
      for (auto steps = Between(-3, 3); steps != 0; steps += steps < 0 ? 1 : -1) {
        value = std::nextafter(value, steps < 0 ? 0.0 : HUGE_VAL);
      }
      return value;
    }
    case 3: {
      // (n + 1/2) * 10^(e - 18) for an 18-digit n: the 18-digit intermediate
      // comes out next to a tie.
      const Extended n = static_cast<Extended>(PowerOfTen(17) + Below(9 * PowerOfTen(17)));
      const auto e = static_cast<int>(Between(-12, 48));
      return static_cast<double>(lintaro::ScaleByPowerOfTen(n + 0.5L, e - 18));
    }
    default:
      return std::ldexp(static_cast<double>(random_bits() >> 11), static_cast<int>(Between(-90, 110)));
  }
}

// The 18-digit intermediate at the estimated E and one higher (the rescaling
// with E lowered happens only for a result below 10^17: checked too).
void CompareEighteen(Tally& tally) {
  const double value = RandomDouble();
  int binary_exponent = 0;
  std::frexp(value, &binary_exponent);
  const int estimate = (((binary_exponent - 1) * 19728) >> 16) + 1;
  const Extended magnitude = std::fabs(static_cast<Extended>(value));
  const auto bits = std::bit_cast<std::uint64_t>(value);
  if (const auto biased = static_cast<int>((bits >> 52) & 0x7FF); biased != 0) {
    const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    CompareStep(significand, 18 - estimate, biased - 1075);
  }
  for (int decimal_e : {estimate, estimate + 1, estimate - 1}) {
    const Extended scaled = lintaro::ScaleByPowerOfTen(magnitude, 18 - decimal_e);
    if (decimal_e == estimate - 1 && !(lintaro::ScaleByPowerOfTen(magnitude, 18 - estimate) < 1e17L)) continue;
    const auto expected = static_cast<std::uint64_t>(std::llrint(scaled));
    const std::uint64_t got = lintaro::detail::ScaledToEighteenDigits(value, decimal_e);
    char what[80];
    std::snprintf(what, sizeof what, "%a at E=%d: %llu against %llu", value, decimal_e,
                  static_cast<unsigned long long>(got), static_cast<unsigned long long>(expected));
    Report(tally, got != expected, what);
  }
}

void CompareNumberText(Tally& tally) {
  const double value = Below(8) == 0 ? -RandomDouble() : RandomDouble();
  const std::string text = lintaro::NumberText(value, ',');
  const std::string plain = lintaro::testing_plain::PlainNumberText(value, ',');
  char what[80];
  std::snprintf(what, sizeof what, "%a: ", value);
  Report(tally, text != plain, what + text + " against " + plain);
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100'000'000;
  random_bits.seed(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);

  Tally tallies[] = {{"scaling"}, {"midpoints"}, {"ties"}, {"texts"}, {"eighteen"}, {"number text"}};
  auto& [scaling, midpoints, ties, texts, eighteen, number_text] = tallies;
  // The 64-bit steps are counted apart, on top of the numbers they belong to.
  auto total = [&] {
    std::uint64_t sum = 0;
    for (const auto& tally : tallies) sum += tally.compared;
    return sum;
  };
  for (std::uint64_t round = 0; total() < count; ++round) {
    switch (round % 10) {
      case 0:
      case 1:
        CompareScaled(scaling, round % 4 == 0 ? NearPower() : RandomInteger(), static_cast<int>(Between(-27, 27)));
        break;
      case 2:
      case 3:
        CompareMidpoint(midpoints);
        break;
      case 4:
        CompareTie(ties);
        break;
      case 5:
      case 6:
        CompareText(texts);
        break;
      case 7:
      case 8:
        CompareEighteen(eighteen);
        break;
      default:
        CompareNumberText(number_text);
        break;
    }
  }

  std::uint64_t differ = steps.differ;
  std::printf("%-12s %llu compared, %llu differ\n", steps.name, static_cast<unsigned long long>(steps.compared),
              static_cast<unsigned long long>(steps.differ));
  for (const auto& tally : tallies) {
    std::printf("%-12s %llu compared, %llu differ\n", tally.name, static_cast<unsigned long long>(tally.compared),
                static_cast<unsigned long long>(tally.differ));
    differ += tally.differ;
  }
  std::printf("%llu compared, %llu differ\n", static_cast<unsigned long long>(total()),
              static_cast<unsigned long long>(differ));
  return differ == 0 ? 0 : 1;
}
