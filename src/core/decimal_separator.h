// The decimal separator written between the whole and the fraction digits of
// every number, taken from the user's regional settings wherever the program
// runs. One rule decides which settings can be used.
#pragma once

#include <string_view>

namespace lintaro {

inline constexpr char kFullStop = '.';

// Whether `setting` (the separator as the system gives it, in UTF-8 or any
// ASCII-compatible encoding) is one ASCII character that cannot be taken for
// part of a number or for a field boundary: not a digit, not a sign, not E or
// e, not a blank and not a control character.
//   ","  -> true      "."  -> true      "'" -> true
//   "5", "-", "e", " ", "\t", "" , ",,", "\u066B" -> false
bool IsAllowedDecimalSeparator(std::string_view setting);

// The setting's character when it is allowed, the full stop otherwise.
char DecimalSeparatorOrFullStop(std::string_view setting);

// The allowed separators in words, for messages.
inline constexpr std::string_view kAllowedDecimalSeparators =
    "one ASCII character other than a digit, +, -, E, e, a space or a control character";

}  // namespace lintaro
