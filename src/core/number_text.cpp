#include "number_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "extended.h"

namespace lintaro {
namespace {

constexpr std::uint64_t kTenPow17 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t kTenPow18 = 1'000'000'000'000'000'000ULL;
constexpr std::uint64_t kTenPow14 = 100'000'000'000'000ULL;
constexpr std::uint64_t kTenPow15 = 1'000'000'000'000'000ULL;
constexpr int kDigits = 15;

// Rounds to the nearest integer, ties to even, and converts it: fistp in the
// x87's rounding mode, which is to nearest. Needs |value| < 2^63.
std::uint64_t RoundToInteger(Extended value) {
  std::int64_t rounded;
  asm("fistpll %0" : "=m"(rounded) : "t"(value) : "st");
  return static_cast<std::uint64_t>(rounded);
}

// The 18-digit integer whose first digit stands for 10^(E - 1), as the
// extended product rounded to an integer. Below 2 * 10^18 < 2^63.
std::uint64_t ScaledToEighteenDigits(Extended magnitude, int decimal_e) {
  return RoundToInteger(ScaleByPowerOfTen(magnitude, 18 - decimal_e));
}

// The integer `value` divided by 10 and rounded to nearest, ties to even.
// The extended quotient of such an integer below 2^61 keeps six bits of
// fraction, so it rounds to one half only when the exact tenth is one half:
// rounding it gives the same integer as rounding the exact quotient.
std::uint64_t DivideByTenRounded(std::uint64_t value) {
  std::uint64_t quotient = value / 10;
  const std::uint64_t remainder = value % 10;
  if (remainder > 5 || (remainder == 5 && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

// e with 2^e <= |value| < 2^(e+1), for a finite value other than zero.
int BinaryExponent(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased != 0) return biased - 1023;
  const std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  return (63 - std::countl_zero(significand)) - 1074;
}

constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the last `count` decimal digits of `value` so that they end just
// before `end`, and takes them off `value`. A 32-bit value divides faster.
template <class Unsigned>
void WriteDigitsBackward(char* end, Unsigned& value, int count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, kTwoDigits + 2 * (value % 100), 2);
    value /= 100;
  }
  if (count == 1) {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

char* Copy(char* out, const char* from, int count) {
  std::memcpy(out, from, static_cast<std::size_t>(count));
  return out + count;
}

char* Zeros(char* out, int count) {
  std::memset(out, '0', static_cast<std::size_t>(count));
  return out + count;
}

// Step 4 and 5: the `count` digits of `kept`, the first standing for 10^x,
// in the scientific form outside decimal exponents -4 to 14 and the fixed form
// within. The digits are written from the last one back, each straight to its
// place.
template <class Unsigned>
char* WriteLayout(char* out, Unsigned kept, int count, int x, char decimal_separator) {
  if (x >= 15 || x < -4) {
    char* const first = out;
    if (count > 1) {
      WriteDigitsBackward(first + count + 1, kept, count - 1);
      first[1] = decimal_separator;
      out = first + count + 1;
    } else {
      out = first + 1;
    }
    first[0] = static_cast<char>('0' + kept);  // what is left of the digits
    *out++ = 'E';
    if (x < 0) *out++ = '-';
    const int magnitude_x = x < 0 ? -x : x;
    if (magnitude_x >= 100) *out++ = static_cast<char>('0' + magnitude_x / 100);
    if (magnitude_x >= 10) *out++ = static_cast<char>('0' + magnitude_x / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude_x % 10);
    return out;
  }
  if (x >= 0) {
    const int whole = x + 1;
    if (count <= whole) {
      WriteDigitsBackward(out + count, kept, count);
      return Zeros(out + count, whole - count);
    }
    WriteDigitsBackward(out + count + 1, kept, count - whole);
    out[whole] = decimal_separator;
    WriteDigitsBackward(out + whole, kept, whole);
    return out + count + 1;
  }
  *out++ = '0';
  *out++ = decimal_separator;
  out = Zeros(out, -x - 1);
  WriteDigitsBackward(out + count, kept, count);
  return out + count;
}

}  // namespace

char* WriteNumberText(char* out, double value, char decimal_separator) {
  if (std::isnan(value)) return Copy(out, "NAN", 3);
  if (std::signbit(value) && value != 0) *out++ = '-';
  if (std::isinf(value)) return Copy(out, "INF", 3);
  if (value == 0) {
    *out++ = '0';
    return out;
  }

  // Step 1: e is the binary exponent, 2^e <= |value| < 2^(e+1), and E a first
  // estimate of the decimal digits before the point: floor(e * log10 2) + 1,
  // with log10 2 taken as 19728 / 65536. The estimate is at most one too low
  // or one too high, which the two corrections below mend.
  const Extended magnitude = std::fabs(static_cast<Extended>(value));
  int decimal_e = ((BinaryExponent(value) * 19728) >> 16) + 1;

  // Step 2: scale to an 18-digit integer, rounded to nearest, ties to even.
  std::uint64_t eighteen = ScaledToEighteenDigits(magnitude, decimal_e);
  if (eighteen >= kTenPow18) {
    eighteen = DivideByTenRounded(eighteen);
    ++decimal_e;
  } else if (eighteen < kTenPow17) {
    --decimal_e;
    eighteen = ScaledToEighteenDigits(magnitude, decimal_e);
  }

  // Step 3: keep 15 digits, half up on the 16th alone; a carry out of the
  // first digit leaves the single digit 1 one place higher. Since the 18
  // digits lie from 10^17 up to below 10^18, exactly 15 digits are kept.
  std::uint64_t kept = eighteen / 1000;
  if ((eighteen / 100) % 10 >= 5) ++kept;
  if (kept == kTenPow15) {
    kept = kTenPow14;
    ++decimal_e;
  }
  // Drop trailing zeros: at most 14, taken away as 8, 4, 2 and 1.
  int count = kDigits;
  for (const auto& [power, digits] : {std::pair{100'000'000ULL, 8}, {10'000ULL, 4}, {100ULL, 2}, {10ULL, 1}}) {
    if (kept % power == 0) {
      kept /= power;
      count -= digits;
    }
  }
  // Most coordinates have at most nine significant digits, which 32 bits hold.
  if (count <= 9) return WriteLayout(out, static_cast<std::uint32_t>(kept), count, decimal_e - 1, decimal_separator);
  return WriteLayout(out, kept, count, decimal_e - 1, decimal_separator);
}

void AppendNumberText(std::string& out, double value, char decimal_separator) {
  char text[kMaxNumberTextLength];
  out.append(text, WriteNumberText(text, value, decimal_separator));
}

std::string NumberText(double value, char decimal_separator) {
  std::string text;
  AppendNumberText(text, value, decimal_separator);
  return text;
}

}  // namespace lintaro
