// Reading a field's number characters as a double, in 80-bit extended
// precision step by step.
#pragma once

#include <string_view>

#include "number_text.h"

namespace lintaro {

// Reads `text` as a decimal number: leading spaces, an optional sign, digits
// with an optional full-stop point, an optional exponent. Empty or malformed
// text gives 0. The value is accumulated and scaled in 80-bit extended
// precision, then rounded to a double; a scale of 5120 or more gives
// infinity, one of -5120 or less gives zero.
// Throws FloatOverflowError when a well-formed number lies beyond the double
// range (or beyond the extended range on the way) while its scale stays below
// 5120; nothing else.
//   ParseNumber("1e+05") -> 100000     ParseNumber("-.")    -> -0.0
//   ParseNumber(".5")    -> 0.5        ParseNumber("1.2.3") -> 0
//   ParseNumber("1e6000") -> inf       ParseNumber("1e400") -> throws
double ParseNumber(std::string_view text);

// The same value, and in `echo` the digits of its number text when they can
// be taken from `text` itself (else `echo.known` is false): for a malformed
// or empty text, a zero, and a number without exponent of at most 19
// mantissa digits and 15 significant ones, the first of them standing for
// 10^-4 to 10^14. The echo points into `text`.
//   "0012.50"  -> 12.5, echo "12" and "5"
//   "-.0003"   -> -0.0003, echo "" and "0003", negative
//   "1e3"      -> 1000, not known
double ParseNumber(std::string_view text, NumberEcho& echo);

}  // namespace lintaro
