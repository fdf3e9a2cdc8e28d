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

// The same value, and in `digits` the digits of its number text when they can
// be taken from `text` itself (else a count of 0): for a malformed or empty
// text, a zero, and a number of at most 15 mantissa digits from its first
// nonzero one whose first digit stands for 10^-4 to 10^14.
//   "0012.50"  -> 12.5, digits 125 from 10^1
//   "-3e-4"    -> -0.0003, digits 3 from 10^-4, negative
//   "1e15"     -> 1e15, count 0 (written in scientific form)
double ParseNumber(std::string_view text, DecimalDigits& digits);

}  // namespace lintaro
