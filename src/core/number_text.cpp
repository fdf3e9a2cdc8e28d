#include "number_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "extended.h"

// The conversion writes a coordinate with WriteNumberEcho whenever its field
// gives its digits (at most 15 significant digits, the first at 10^-4 to
// 10^14, no exponent), and with WriteNumberText only otherwise; on the
// benchmark files (bench/generate.awk) WriteNumberText is not called at all.
// The whole-conversion figures of WriteNumberText's tricks below (llrint,
// the division by ten, the two-digit table, the 32-bit digits) were measured
// on 2026-12-16 when every coordinate went through it (commits 0d8cc91,
// aad6c19 and fa09c91, before the echo came in 35f5284): they say what each
// trick gained then. Today they gain nothing on the benchmark files, and the
// number text's own speed shows in core_bench's BM_NumberText.

namespace lintaro {
namespace {

constexpr std::uint64_t kTenPow17 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t kTenPow18 = 1'000'000'000'000'000'000ULL;
constexpr std::uint64_t kTenPow14 = 100'000'000'000'000ULL;
constexpr std::uint64_t kTenPow15 = 1'000'000'000'000'000ULL;
constexpr int kDigits = 15;

// Rounds to the nearest integer, ties to even, in the x87's rounding mode,
// which is to nearest. Needs |value| < 2^63. This file is built with
// -fno-math-errno, so that llrint compiles to one fistp instead of a call
// into the C library, which made the whole conversion 7 % slower (2026-12-16,
// commit 0d8cc91).
std::uint64_t RoundToInteger(Extended value) { return static_cast<std::uint64_t>(std::llrint(value)); }

// The magnitude times 10^(18 - E), rounded to an integer.
std::uint64_t ScaledToEighteenDigits(Extended magnitude, int decimal_e) {
  return RoundToInteger(ScaleByPowerOfTen(magnitude, 18 - decimal_e));
}

// The integer `value` divided by 10 and rounded to nearest, ties to even.
// The extended quotient of such an integer below 2^61 keeps six bits of
// fraction, so it rounds to one half only when the exact tenth is one half:
// rounding it gives the same integer as rounding the exact quotient. In
// integers it made the whole conversion 4 % faster on the segment file and
// 2 % on the 2D point file (2026-12-16, commit aad6c19; see "Speed tricks"
// in the README).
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
// before `end`, and takes them off `value`, two at a time from the table
// above: the whole conversion 6 % faster on the segment file, 4 % on the 2D
// point file, than one at a time (2026-12-16, commit aad6c19; see "Speed
// tricks" in the README).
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

// Steps 4 and 5: the `count` digits of `kept`, the first standing for 10^x,
// in the scientific form for x of 15 or more or below -4, in the fixed form
// otherwise. The digits are written from the last one back, each straight to
// its place.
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
  // Step 6 first: the minus sign stands before every negative value, infinity
  // included; negative zero is written as zero.
  if (std::isnan(value)) return Copy(out, "NAN", 3);
  if (std::signbit(value) && value != 0) *out++ = '-';

  // Step 1: infinity and zero.
  if (std::isinf(value)) return Copy(out, "INF", 3);
  if (value == 0) {
    *out++ = '0';
    return out;
  }

  // Step 2: e is the binary exponent, 2^e <= |value| < 2^(e+1), and E - 1 =
  // floor(e * 19728 / 65536) an estimate of the decimal exponent X of the
  // first digit. X is floor(e * log10 2) or one more, since log10 |value|
  // grows by less than 0.302 across the binade. 19728 / 65536 lies 4.6e-6
  // below log10 2, so for |e| < 681 the estimate equals floor(e * log10 2)
  // and is right or one too low. Over the rest of the double range,
  // -1074 <= e <= 1023, it differs only at e = 681 and 877, where
  // e * log10 2 lies just above an integer that X then equals and the
  // estimate is one lower, and at e = -681 and -877, where e * log10 2 lies
  // just below an integer and the estimate is that integer: right or one too
  // high. One too low makes the scaled value reach 10^18, one too high leaves
  // it below 10^17, and the two corrections below mend either. The scaled
  // value stays below 2.1 * 10^18 < 2^63.
  const Extended magnitude = std::fabs(static_cast<Extended>(value));
  int decimal_e = ((BinaryExponent(value) * 19728) >> 16) + 1;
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

  // Steps 4 and 5, with X = E - 1. Most coordinates have at most nine
  // significant digits, which 32 bits hold and divide faster: the whole
  // conversion 8 % faster on the 2D point and segment files (2026-12-16,
  // commit fa09c91; see "Speed tricks" in the README).
  if (count <= 9) return WriteLayout(out, static_cast<std::uint32_t>(kept), count, decimal_e - 1, decimal_separator);
  return WriteLayout(out, kept, count, decimal_e - 1, decimal_separator);
}

namespace {

// Copies `count` bytes, at most 32, reading and writing only those: two
// overlapping moves of a fixed size, where a call to memcpy with a size it
// has to dispatch on cost more than the rest of the echo: 5 % less time for
// the whole conversion of the 2D point file, 7 % for the segment file
// (measured on 2026-12-16, commit c28153d; see "Speed tricks" in the
// README).
char* CopyShort(char* out, const char* from, std::size_t count) {
  auto moves = [&]<std::size_t kSize>() {
    char head[kSize];
    char tail[kSize];
    std::memcpy(head, from, kSize);
    std::memcpy(tail, from + count - kSize, kSize);
    std::memcpy(out, head, kSize);
    std::memcpy(out + count - kSize, tail, kSize);
  };
  if (count >= 16) {
    moves.operator()<16>();
  } else if (count >= 8) {
    moves.operator()<8>();
  } else if (count >= 4) {
    moves.operator()<4>();
  } else {
    for (std::size_t i = 0; i < count; ++i) out[i] = from[i];
  }
  return out + count;
}

}  // namespace

char* WriteNumberEcho(char* out, const NumberEcho& echo, char decimal_separator) {
  if (echo.integer_length == 0 && echo.fraction_length == 0) {
    *out = '0';
    return out + 1;
  }
  // The sign is written always and kept only for a negative number, like
  // the reading's without a branch on it (see ParseNumber).
  *out = '-';
  out += echo.negative;
  // The digits stand in the text as one run, the point between them.
  const char* from = echo.integer;
  if (echo.integer_length == 0) {
    *out++ = '0';
    from = echo.fraction - 1;
  }
  if (echo.fraction_length == 0) return CopyShort(out, from, echo.integer_length);
  const char* const to = echo.fraction + echo.fraction_length;
  char* const point = out + (echo.fraction - 1 - from);
  out = CopyShort(out, from, static_cast<std::size_t>(to - from));
  *point = decimal_separator;
  return out;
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
