#include "number_text.h"

#include <cmath>
#include <cstdint>

#include "extended.h"

namespace lintaro {
namespace {

constexpr std::uint64_t kTenPow17 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t kTenPow18 = 1'000'000'000'000'000'000ULL;
constexpr int kDigits = 15;

// The 18-digit integer whose first digit stands for 10^(E - 1), in the
// extended format.
Extended ScaledToEighteenDigits(Extended magnitude, int decimal_e) {
  return std::nearbyint(ScaleByPowerOfTen(magnitude, 18 - decimal_e));
}

}  // namespace

void AppendNumberText(std::string& out, double value, char decimal_separator) {
  if (std::isnan(value)) {
    out += "NAN";
    return;
  }
  if (std::signbit(value) && value != 0) out.push_back('-');
  if (std::isinf(value)) {
    out += "INF";
    return;
  }
  if (value == 0) {
    out.push_back('0');
    return;
  }

  // Step 1: e is the binary exponent, 2^e <= |value| < 2^(e+1), and E a first
  // estimate of the decimal digits before the point: floor(e * log10 2) + 1,
  // with log10 2 taken as 19728 / 65536. The estimate is at most one too low
  // or one too high, which the two corrections below mend.
  const Extended magnitude = std::fabs(static_cast<Extended>(value));
  int binary_exponent = 0;
  std::frexp(value, &binary_exponent);
  --binary_exponent;
  int decimal_e = ((binary_exponent * 19728) >> 16) + 1;

  // Step 2: scale to an 18-digit integer, rounded to nearest, ties to even.
  Extended scaled = ScaledToEighteenDigits(magnitude, decimal_e);
  if (scaled >= static_cast<Extended>(kTenPow18)) {
    scaled = std::nearbyint(scaled / 10);
    ++decimal_e;
  } else if (scaled < static_cast<Extended>(kTenPow17)) {
    --decimal_e;
    scaled = ScaledToEighteenDigits(magnitude, decimal_e);
  }
  const auto eighteen = static_cast<std::uint64_t>(scaled);

  // Step 3: keep 15 digits, half up on the 16th alone; a carry out of the
  // first digit leaves the single digit 1 one place higher.
  std::uint64_t kept = eighteen / 1000;
  if ((eighteen / 100) % 10 >= 5) ++kept;
  if (kept == 1'000'000'000'000'000ULL) {
    kept = 1;
    ++decimal_e;
  }
  char digits[kDigits];
  int count = 0;
  for (std::uint64_t rest = kept; rest != 0; rest /= 10) digits[count++] = static_cast<char>('0' + rest % 10);
  // Reverse into reading order, then drop trailing zeros.
  for (int left = 0, right = count - 1; left < right; ++left, --right) std::swap(digits[left], digits[right]);
  while (count > 1 && digits[count - 1] == '0') --count;

  // Step 4 and 5: scientific form outside decimal exponents -4 to 14.
  const int x = decimal_e - 1;
  if (x >= 15 || x < -4) {
    out.push_back(digits[0]);
    if (count > 1) {
      out.push_back(decimal_separator);
      out.append(digits + 1, count - 1);
    }
    out.push_back('E');
    out += std::to_string(x);
    return;
  }
  if (x >= 0) {
    const int whole = x + 1;
    if (count <= whole) {
      out.append(digits, count);
      out.append(static_cast<std::size_t>(whole - count), '0');
    } else {
      out.append(digits, whole);
      out.push_back(decimal_separator);
      out.append(digits + whole, count - whole);
    }
    return;
  }
  out.push_back('0');
  out.push_back(decimal_separator);
  out.append(static_cast<std::size_t>(-x - 1), '0');
  out.append(digits, count);
}

std::string NumberText(double value, char decimal_separator) {
  std::string text;
  AppendNumberText(text, value, decimal_separator);
  return text;
}

}  // namespace lintaro
