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

// A number's text as the digits it was read from: the integer digits
// without leading zeros, and the fraction digits without trailing zeros,
// each possibly empty, with a minus sign when `negative`. Both empty stands
// for zero, which is written without sign. Unless `known`, there are none.
// The integer digits, the point and the fraction digits stand in one run, as
// in the text they were read from.
struct NumberEcho {
  const char* integer = nullptr;
  const char* fraction = nullptr;
  std::uint8_t integer_length = 0;
  std::uint8_t fraction_length = 0;
  bool negative = false;
  bool known = true;
};

// Does not throw except for lack of memory.
std::string NumberText(double value, char decimal_separator);

// Appends NumberText(value, decimal_separator) to `out`.
void AppendNumberText(std::string& out, double value, char decimal_separator);

// The room a number text is written into. The longest fixed form is 21
// bytes, a sign, "0", the separator, three zeros and 15 digits
// ("-0.000123456789012345"); the longest text at all is 22 bytes, a sign, 15
// digits, the separator, "E", a sign and three digits
// ("-1.23456789012345E-100"), and INF and -INF are shorter. The room is 24
// bytes, two more than that: the conversion keeps each coordinate's text in
// an array of this size and moves the array into the command whole, in one
// move of a fixed size, then goes on after the text's length, so the room
// after a command's last text is counted in whole arrays as well.
inline constexpr int kMaxNumberTextLength = 24;

// Writes the text at `out`, which has room for kMaxNumberTextLength bytes,
// and returns where it ends. Does not throw.
char* WriteNumberText(char* out, double value, char decimal_separator);

// Writes a known echo in the fixed form: the sign, the integer digits or 0,
// then the separator and the fraction digits when there are any. For the
// echo of a number read, this is its number text. Needs room for
// kMaxNumberTextLength bytes; does not throw.
char* WriteNumberEcho(char* out, const NumberEcho& echo, char decimal_separator);

}  // namespace lintaro
