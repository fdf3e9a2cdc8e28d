// Compares number reading and the coordinate text the conversion writes with
// the reference rules (reference/rules.h), and prints
// "N compared, D differ", one line per kind, then the total. Exits 1 when
// anything differs, after printing the first differences with their texts.
//
//   check_numbers [COUNT [SEED]]     COUNT defaults to 100000000
//
// For each text: ParseNumber's value, bit for bit, against
// reference::ParseNumber (the overflow error counts as an outcome of its
// own); then the text the conversion writes for that value (the echo of the
// field's digits when ParseNumber gives one, else WriteNumberText) against
// reference::NumberText; and for an echo, WriteNumberEcho against
// WriteNumberText too, with the full stop and with the comma as decimal
// separator.
//
// The random kinds, in turn:
//   shapes      1 to 25 digits, leading and trailing zeros, any point
//               position, signs, leading spaces, exponents across the whole
//               range and beyond it;
//   echoes      texts without exponent of 1 to 17 significant digits whose
//               first digit stands at 10^-6 to 10^16, padded with zeros;
//   edges       values just below and at 10^X for X in -5..15, 15 to 17
//               digits of doubles next to powers of ten and of two, and
//               halfway cases at the 16th digit;
//   malformed   texts of the other kinds with a character inserted, removed
//               or replaced.
// Then the exhaustive kinds, whose domains are small:
//   digits      every digit string of 1 to 4 digits (6 when COUNT is at
//               least 10^7), and of 1 to 9 (12) digits of 0, 1 and 9, with
//               every point position and without a point;
//   zeros       every leading-zero count 0..5 times significant digit counts
//               1..17 times trailing-zero count 0..5 times point position,
//               for all nines, a one and zeros, and random digits.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "core/extended.h"
#include "core/number_text.h"
#include "core/parse_number.h"
#include "reference/rules.h"

namespace {

using lintaro::NumberEcho;

struct Tally {
  const char* name;
  std::uint64_t compared = 0;
  std::uint64_t differ = 0;
  std::uint64_t echoed = 0;
};

std::mt19937_64 random_bits;

std::uint64_t Below(std::uint64_t bound) { return random_bits() % bound; }
std::int64_t Between(std::int64_t low, std::int64_t high) {
  return low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(high - low + 1)));
}
bool OneIn(std::uint64_t n) { return Below(n) == 0; }

char RandomDigit() { return static_cast<char>('0' + Below(10)); }
char NonzeroDigit() { return static_cast<char>('1' + Below(9)); }

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// A NaN that no reading returns stands for the overflow error.
const double kOverflow = std::bit_cast<double>(std::uint64_t{0x7FF8'0000'0000'0BADULL});

double ReferenceOrOverflow(std::string_view text) {
  try {
    return lintaro::reference::ParseNumber(text);
  } catch (const lintaro::FloatOverflowError&) {
    return kOverflow;
  }
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  return quoted.append(text).append(1, '"');
}

void Report(Tally& tally, bool differs, const std::string& what) {
  ++tally.compared;
  if (!differs) return;
  if (++tally.differ <= 10) std::printf("%s differs: %s\n", tally.name, what.c_str());
}

// The whole comparison for one text.
void Compare(Tally& tally, std::string_view text) {
  NumberEcho echo;
  double value;
  try {
    value = lintaro::ParseNumber(text, echo);
  } catch (const lintaro::FloatOverflowError&) {
    value = kOverflow;
    echo.known = false;
  }
  const double by_reference = ReferenceOrOverflow(text);
  if (!SameBits(value, by_reference)) {
    char what[160];
    std::snprintf(what, sizeof what, ": read %a, by the reference %a", value, by_reference);
    return Report(tally, true, Quoted(text) + what);
  }
  if (SameBits(value, kOverflow)) return Report(tally, false, "");
  tally.echoed += echo.known;
  for (const char separator : {'.', ','}) {
    char formatted[lintaro::kMaxNumberTextLength];
    const std::string_view number_text(formatted, lintaro::WriteNumberText(formatted, value, separator) - formatted);
    std::string_view written = number_text;
    char echoed[lintaro::kMaxNumberTextLength];
    if (echo.known)
      written = {echoed, static_cast<std::size_t>(lintaro::WriteNumberEcho(echoed, echo, separator) - echoed)};
    const std::string expected = lintaro::reference::NumberText(value, separator);
    if (written != expected || number_text != expected) {
      return Report(tally, true,
                    Quoted(text) + (echo.known ? ": echo " + Quoted(written) : std::string(": no echo")) +
                        ", number text " + Quoted(number_text) + ", by the reference " + Quoted(expected));
    }
  }
  Report(tally, false, "");
}

std::string Digits(std::size_t count) {
  std::string digits(count, '0');
  for (auto& digit : digits) digit = RandomDigit();
  return digits;
}

// `digits` with its first digit standing for 10^x, laid out with a point
// (or without one when no fraction digit is left), padded with up to
// `leading` extra zeros in front and `trailing` zeros behind the point.
std::string Positional(const std::string& digits, int x, int leading, int trailing) {
  std::string integer;
  std::string fraction;
  const auto count = static_cast<int>(digits.size());
  if (x >= 0) {
    const int whole = x + 1;
    if (whole >= count) {
      integer = digits + std::string(static_cast<std::size_t>(whole - count), '0');
    } else {
      integer = digits.substr(0, static_cast<std::size_t>(whole));
      fraction = digits.substr(static_cast<std::size_t>(whole));
    }
  } else {
    fraction = std::string(static_cast<std::size_t>(-x - 1), '0') + digits;
  }
  integer.insert(0, static_cast<std::size_t>(leading), '0');
  fraction.append(static_cast<std::size_t>(trailing), '0');
  if (fraction.empty()) return integer.empty() ? "0" : (OneIn(4) ? integer + "." : integer);
  return integer + "." + fraction;
}

std::string Sign() {
  switch (Below(4)) {
    case 0:
      return "-";
    case 1:
      return "+";
    default:
      return "";
  }
}

std::string Exponent() {
  std::int64_t exponent;
  switch (Below(6)) {
    case 0:
      exponent = Between(-30, 30);
      break;
    case 1:
      exponent = Between(-350, 330);
      break;
    case 2:
      exponent = Between(-5200, 5200);
      break;
    case 3:
      exponent = Between(-30000, 30000);
      break;
    case 4:
      // Beyond every limit, and longer than any integer holds.
      return std::string(Below(2) != 0 ? "e" : "E") + Sign() + std::string(Between(1, 5), '0') + Digits(Between(1, 25));
    default:
      exponent = Between(-6, 6);
      break;
  }
  std::string text = Below(2) != 0 ? "e" : "E";
  if (exponent >= 0 && OneIn(3)) text += '+';
  if (OneIn(8)) text += '0';
  return text + std::to_string(exponent);
}

std::string Shape() {
  std::string text(OneIn(8) ? Below(3) : 0, ' ');
  text += Sign();
  std::string mantissa = Digits(Between(1, 25));
  if (OneIn(4)) mantissa.insert(0, Below(6), '0');
  if (OneIn(4)) mantissa.append(Below(6), '0');
  const auto point = Below(mantissa.size() + 2);
  if (point <= mantissa.size()) mantissa.insert(point, 1, '.');
  text += mantissa;
  if (!OneIn(3)) text += Exponent();
  return text;
}

std::string Echo() {
  std::string digits = Digits(Between(1, 17));
  digits.front() = NonzeroDigit();
  if (!OneIn(4)) digits.back() = NonzeroDigit();
  const auto x = static_cast<int>(Between(-6, 16));
  std::string text(OneIn(16) ? Below(3) : 0, ' ');
  text += OneIn(3) ? "-" : (OneIn(8) ? "+" : "");
  return text +
         Positional(digits, x, OneIn(3) ? static_cast<int>(Below(6)) : 0, OneIn(3) ? static_cast<int>(Below(6)) : 0);
}

// The shortest digits of a double at a precision: 15, 16 or 17 digits.
std::string DoubleDigits(double value, int digits, int& x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  std::string mantissa;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') mantissa.push_back(*p);
  }
  x = std::atoi(p + 1);
  return mantissa;
}

std::string Edge() {
  switch (Below(4)) {
    case 0: {
      // Just below a power of ten, and at it: nines, or a one and zeros.
      const auto x = static_cast<int>(Between(-5, 15));
      std::string digits = OneIn(3) ? std::string(1, '1').append(Between(0, 18), '0')
                                    : std::string(static_cast<std::size_t>(Between(14, 19)), '9');
      if (OneIn(3)) digits += OneIn(2) ? "1" : "5";
      return Positional(digits, x, static_cast<int>(Below(2)), static_cast<int>(Below(2)));
    }
    case 1: {
      // A double next to a power of ten or of two, at 15 to 17 digits.
      double value = OneIn(2) ? std::pow(10.0, static_cast<double>(Between(-7, 17)))
                              : std::ldexp(1.0, static_cast<int>(Between(-25, 55)));
      for (auto steps = Between(-3, 3); steps != 0; steps += steps < 0 ? 1 : -1) {
        value = std::nextafter(value, steps < 0 ? 0.0 : HUGE_VAL);
      }
      int x = 0;
      const std::string digits = DoubleDigits(value, static_cast<int>(Between(15, 17)), x);
      return OneIn(4) ? digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(x)
                      : Positional(digits, x, 0, 0);
    }
    case 2: {
      // Halfway at the 16th digit, or one unit of the 17th to 19th beside it.
      std::string digits = Digits(15);
      digits.front() = NonzeroDigit();
      digits += '5';
      if (OneIn(2)) {
        digits += std::string(static_cast<std::size_t>(Below(3)), '0');
        if (OneIn(2)) digits += OneIn(2) ? "1" : "0";
      }
      if (OneIn(3)) {
        digits.back() = '4';
        digits += "9999";
      }
      const auto x = static_cast<int>(Between(-5, 15));
      std::string text = OneIn(2) ? "-" : "";
      return text + Positional(digits, x, 0, 0);
    }
    default: {
      // A random double of a coordinate's size at 15 to 17 digits.
      const double value = std::ldexp(static_cast<double>(random_bits() >> 11), static_cast<int>(Between(-75, 0)));
      int x = 0;
      const std::string digits = DoubleDigits(value, static_cast<int>(Between(15, 17)), x);
      return Positional(digits, x, 0, 0);
    }
  }
}

std::string Malformed() {
  std::string text = OneIn(2) ? Echo() : Shape();
  const std::string_view characters = "+-.eE 0x";
  const auto at = Below(text.size() + 1);
  switch (Below(3)) {
    case 0:
      text.insert(at, 1, characters[Below(characters.size())]);
      break;
    case 1:
      if (at < text.size()) text.erase(at, 1);
      break;
    default:
      if (at < text.size()) text[at] = characters[Below(characters.size())];
      break;
  }
  return text;
}

// Every point position of `digits`, and none; a minus sign on every other.
void EveryPoint(Tally& tally, const std::string& digits) {
  static bool negative = false;
  negative = !negative;
  const std::string sign = negative ? "-" : "";
  Compare(tally, sign + digits);
  for (std::size_t point = 0; point <= digits.size(); ++point) {
    Compare(tally, sign + digits.substr(0, point) + "." + digits.substr(point));
  }
}

// Every string of 1 to `max_length` characters of `alphabet`.
void EveryString(Tally& tally, std::string_view alphabet, std::size_t max_length) {
  for (std::size_t length = 1; length <= max_length; ++length) {
    std::string digits(length, alphabet[0]);
    for (;;) {
      EveryPoint(tally, digits);
      std::size_t i = length;
      while (i > 0 && digits[i - 1] == alphabet.back()) digits[--i] = alphabet[0];
      if (i == 0) break;
      digits[i - 1] = alphabet[alphabet.find(digits[i - 1]) + 1];
    }
  }
}

void EveryZeroPadding(Tally& tally) {
  for (int significant = 1; significant <= 17; ++significant) {
    std::string random_body = Digits(static_cast<std::size_t>(significant));
    random_body.front() = NonzeroDigit();
    random_body.back() = NonzeroDigit();
    const std::string bodies[] = {std::string(static_cast<std::size_t>(significant), '9'),
                                  std::string(1, '1').append(significant - 1, '0'), random_body};
    for (const std::string& body : bodies) {
      for (int leading = 0; leading <= 5; ++leading) {
        for (int trailing = 0; trailing <= 5; ++trailing) {
          EveryPoint(tally, std::string(static_cast<std::size_t>(leading), '0') + body +
                                std::string(static_cast<std::size_t>(trailing), '0'));
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100'000'000;
  random_bits.seed(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);

  Tally tallies[] = {{"shapes"}, {"echoes"}, {"edges"}, {"malformed"}, {"digits"}, {"zeros"}};
  auto& [shapes, echoes, edges, malformed, digits, zeros] = tallies;
  for (std::uint64_t round = 0; round < count; ++round) {
    switch (round % 8) {
      case 0:
      case 1:
        Compare(shapes, Shape());
        break;
      case 2:
      case 3:
      case 4:
        Compare(echoes, Echo());
        break;
      case 5:
      case 6:
        Compare(edges, Edge());
        break;
      default:
        Compare(malformed, Malformed());
        break;
    }
  }
  const bool full = count >= 10'000'000;
  EveryString(digits, "0123456789", full ? 6 : 4);
  EveryString(digits, "019", full ? 12 : 9);
  EveryZeroPadding(zeros);

  std::uint64_t compared = 0;
  std::uint64_t differ = 0;
  for (const auto& tally : tallies) {
    std::printf("%-10s %llu compared, %llu differ (%llu written from their own digits)\n", tally.name,
                static_cast<unsigned long long>(tally.compared), static_cast<unsigned long long>(tally.differ),
                static_cast<unsigned long long>(tally.echoed));
    compared += tally.compared;
    differ += tally.differ;
  }
  std::printf("%llu compared, %llu differ\n", static_cast<unsigned long long>(compared),
              static_cast<unsigned long long>(differ));
  return differ == 0 ? 0 : 1;
}
