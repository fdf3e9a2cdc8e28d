// The number text of a coordinate moved by a fixed offset, as the ends of a
// point's mark are (x - h and x + h), found from the decimal digits the
// coordinate was read from and those of the offset, without the number text's extended
// arithmetic, wherever those digits can tell it; WriteNumberText
// (number_text.h) writes the rest.
//
// Why the digits tell it. Let r be the exact decimal sum of the coordinate's
// digits and the offset's shortest decimal, of at most 15 significant digits,
// its first standing for 10^-4 to 10^14. The number text of the double
// nearest r is r itself in the fixed form: that double lies within half a
// unit of its 53rd bit of r, under 1.2e-16 of r, while the number text
// rounds to the 15th digit, whose half unit is at least 5e-16 of r, with 18
// digits of extended precision. The sum is that double when r's digits D,
// below 2^53, divided by 10^f, for f up to 22, give it: both are exact as
// doubles and the quotient is correctly rounded. Otherwise nothing is said.
//
// Examples, with the offset 0.25, of the coordinate read from its digits:
//   "1234.567" and 1234.817  -> "1234.817"
//   "-0.1" and 0.15          -> "0.15"
//   "1e15" and 1e15 + 0.25   -> nothing (the echo of "1e15" is not known)
//   "0.0001" and 0.2501      -> "0.2501"
#pragma once

#include <cstdint>

#include "number_text.h"

namespace lintaro {

class DecimalOffset {
 public:
  explicit DecimalOffset(double offset);

  // Writes at `out`, which has room for kMaxNumberTextLength bytes, the
  // number text of `sum` with `decimal_separator`, where `echo` is the
  // coordinate's digits as it was read (ParseNumber) and `sum` the double
  // nearest the coordinate plus the offset; returns where it ends, or
  // nullptr, having written nothing, where the digits cannot tell it (an
  // echo not known among them). Does not throw.
  char* WriteSum(char* out, const NumberEcho& echo, char decimal_separator, double sum) const;

 private:
  bool usable_ = false;  // the offset's shortest decimal has the digits needed
  bool negative_ = false;
  std::uint64_t digits_ = 0;  // the offset is digits_ / 10^fraction_digits_
  int fraction_digits_ = 0;
};

}  // namespace lintaro
