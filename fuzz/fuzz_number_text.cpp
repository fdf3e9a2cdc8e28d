// The number text of every finite double: at most 15 significant digits, only
// the characters of the form, and ParseNumber of the text gives back a double
// within one unit of the 15th significant digit of the original. Only the
// doubles from 1.797693134862315E308 up have a text, 1.79769313486232E308,
// that lies beyond the double range and reads back as an overflow.
//
// The same input read as a text: ParseNumber's value bit for bit that of the
// reference reading step by step (reference/rules.h), and the coordinate text
// the conversion writes for it (the echo of its digits when ParseNumber gives
// one) the reference number text, with the full stop and with the comma.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "core/extended.h"
#include "core/number_text.h"
#include "core/parse_number.h"
#include "fuzz_support.h"
#include "reference/rules.h"

namespace {

using lintaro::fuzz::Check;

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

// A NaN that no reading returns stands for the overflow error.
constexpr std::uint64_t kOverflowBits = 0x7FF8'0000'0000'0BADULL;

template <class Read>
std::uint64_t BitsOrOverflow(Read read) {
  try {
    return std::bit_cast<std::uint64_t>(read());
  } catch (const lintaro::FloatOverflowError&) {
    return kOverflowBits;
  }
}

void CheckTextAgainstReference(std::string_view text) {
  lintaro::NumberEcho echo;
  const std::uint64_t bits = BitsOrOverflow([&] { return lintaro::ParseNumber(text, echo); });
  Check(bits == BitsOrOverflow([&] { return lintaro::reference::ParseNumber(text); }));
  if (bits == kOverflowBits) return;
  const double value = std::bit_cast<double>(bits);
  for (const char separator : {'.', ','}) {
    char formatted[lintaro::kMaxNumberTextLength];
    const std::string_view number_text(formatted, lintaro::WriteNumberText(formatted, value, separator) - formatted);
    const std::string expected = lintaro::reference::NumberText(value, separator);
    Check(number_text == expected);
    if (echo.known) {
      char echoed[lintaro::kMaxNumberTextLength];
      Check(std::string_view(echoed, lintaro::WriteNumberEcho(echoed, echo, separator) - echoed) == expected);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckTextAgainstReference(std::string_view(reinterpret_cast<const char*>(data), size));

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
