// The general number form in which every coordinate is written: at most 15
// significant digits, fixed notation for decimal exponents -4 to 14 and
// scientific notation otherwise, with the given decimal separator.
//
// Examples, with the full stop as separator:
//   0, -0                      -> "0"
//   -1.5                       -> "-1.5"
//   0.1 + 0.2                  -> "0.3"
//   2.0 / 3                    -> "0.666666666666667"
//   1e14                       -> "100000000000000"
//   1e15                       -> "1E15"
//   1e14 + 0.5                 -> "100000000000001"   (half up on the 16th digit)
//   the double just below 1e15 -> "1E15"
//   0.00001                    -> "1E-5"
//   the largest double         -> "1.79769313486232E308"
//   infinity, -infinity        -> "INF", "-INF"
#pragma once

#include <cstdint>
#include <string>

namespace lintaro {

// A number given by the digits its text shows: `count` digits of `digits`,
// the first standing for 10^`exponent`, none of them a trailing zero, and a
// minus sign when `negative`. Zero is the single digit 0 at exponent 0, never
// negative. A count of 0 means the digits are not known.
struct DecimalDigits {
  std::uint64_t digits = 0;
  int count = 0;
  int exponent = 0;
  bool negative = false;
};

// Does not throw except for lack of memory.
std::string NumberText(double value, char decimal_separator);

// Appends NumberText(value, decimal_separator) to `out`.
void AppendNumberText(std::string& out, double value, char decimal_separator);

// The longest text: a sign, "0", the separator, four zeros and 15 digits, or
// a sign, 15 digits, the separator, "E", a sign and three digits.
inline constexpr int kMaxNumberTextLength = 24;

// Writes the text at `out`, which has room for kMaxNumberTextLength bytes,
// and returns where it ends. Does not throw.
char* WriteNumberText(char* out, double value, char decimal_separator);

// Writes known digits (count 1 to 15) as the number text lays them out: the
// sign, then the fixed form for exponents -4 to 14 and the scientific form
// otherwise. For the digits the number text finds for a value, this is the
// value's text. Does not throw.
char* WriteDecimalDigits(char* out, const DecimalDigits& number, char decimal_separator);

}  // namespace lintaro
