// The number text of every finite double: at most 15 significant digits, only
// the characters of the form, and ParseNumber of the text gives back a double
// within one unit of the 15th significant digit of the original. Only the
// doubles from 1.797693134862315E308 up have a text, 1.79769313486232E308,
// that lies beyond the double range and reads back as an overflow.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "core/extended.h"
#include "core/parse_number.h"
#include "core/number_text.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The decimal exponent X with 10^X <= |value| < 10^(X+1), by exact comparison
// with correctly rounded powers of ten.
int DecimalExponent(double value) {
  const long double magnitude = std::fabs(static_cast<long double>(value));
  int x = static_cast<int>(std::floor(std::log10(magnitude)));
  const auto power = [](int n) { return std::strtold(("1e" + std::to_string(n)).c_str(), nullptr); };
  while (power(x) > magnitude) --x;
  while (power(x + 1) <= magnitude) ++x;
  return x;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  if (!std::isfinite(value)) return 0;

  const std::string text = lintaro::NumberText(value, '.');
  Check(text.size() <= static_cast<std::size_t>(lintaro::kMaxNumberTextLength));
  int significant = 0;
  bool leading = true;
  bool exponent = false;
  for (char c : text) {
    Check((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'E');
    if (c == 'E') exponent = true;
    if (exponent || c < '0' || c > '9') continue;
    if (c != '0') leading = false;
    if (!leading) ++significant;
  }
  Check(significant <= 15);

  double back;
  try {
    back = lintaro::ParseNumber(text);
  } catch (const lintaro::FloatOverflowError&) {
    Check(std::fabs(value) >= 1.797693134862315e308);
    return 0;
  }
  if (value == 0) {
    Check(back == 0);
    return 0;
  }
  const long double unit = std::pow(10.0L, DecimalExponent(value) - 14);
  const long double difference = std::fabs(static_cast<long double>(back) - static_cast<long double>(value));
  Check(difference <= unit + std::numeric_limits<double>::denorm_min());
  return 0;
}
