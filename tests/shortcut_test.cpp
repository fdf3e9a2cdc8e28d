// The fast paths of the text functions and the number text against the plain
// rules they stand for, on many values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "core/extended.h"
#include "core/number_text.h"
#include "core/parse_number.h"
#include "core/text_functions.h"
#include "plain_rules.h"

namespace lintaro {
namespace {

using testing_plain::ParseByPlainSteps;
using testing_plain::PlainNumberText;

std::string RandomBytes(std::mt19937_64& random, std::string_view alphabet, std::size_t max_length) {
  std::string text(random() % (max_length + 1), '\0');
  for (auto& byte : text) byte = alphabet[random() % alphabet.size()];
  return text;
}

TEST(Shortcuts, IsBlankLineIsRemoveBlanksEmpty) {
  std::mt19937_64 random(1);
  const std::string alphabet(
      "  \t\r\x01\x81\x40\x81\x40\x80\x9f\xe0\xfd\xfe\x7f"
      "a,\0",
      19);
  for (int i = 0; i < 200000; ++i) {
    const std::string line = RandomBytes(random, alphabet, 8);
    ASSERT_EQ(IsBlankLine(line), RemoveBlanks(line).empty()) << testing::PrintToString(line);
  }
}

TEST(Shortcuts, IntegerAccumulationEqualsExtendedSteps) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 200000; ++i) {
    std::string digits = RandomBytes(random, "0123456789", 40);
    if (digits.empty()) digits.assign(1, '0');
    const auto fraction = static_cast<std::int64_t>(random() % (digits.size() + 1));
    const auto exponent = static_cast<std::int64_t>(random() % 80) - 40;
    const std::string text = digits.substr(0, digits.size() - fraction) + "." +
                             digits.substr(digits.size() - fraction) + "e" + std::to_string(exponent);
    ASSERT_EQ(ParseNumber(text), ParseByPlainSteps(digits, fraction, exponent)) << text;
  }
}

TEST(Shortcuts, NumberTextEqualsPlainSteps) {
  std::mt19937_64 random(4);
  std::uniform_real_distribution<double> coordinate(-100000, 100000);
  for (int i = 0; i < 300000; ++i) {
    double value;
    if (i % 3 == 0) {
      const std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
      if (std::isnan(value)) continue;
    } else if (i % 3 == 1) {
      value = std::round(coordinate(random) * 1000) / 1000;
    } else {
      value = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 2100) - 1100);
    }
    ASSERT_EQ(NumberText(value, ','), PlainNumberText(value, ',')) << std::hexfloat << value;
  }
}

}  // namespace
}  // namespace lintaro
