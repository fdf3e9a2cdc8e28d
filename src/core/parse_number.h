// Reading a field's number characters as a double, in 80-bit extended
// precision step by step.
#pragma once

#include <string_view>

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

}  // namespace lintaro
