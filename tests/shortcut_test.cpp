// The fast paths of the text functions and the number text against the plain
// rules they stand for, on many values.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
using testing_plain::PlainFilterNumberChars;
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

bool IsNumberLineByte(char byte) {
  return (byte >= '0' && byte <= '9') || byte == '.' || byte == 'E' || byte == 'e' || byte == '+' || byte == '-' ||
         byte == ',';
}

// SplitNumberLine takes a line exactly when it is not empty and holds number
// characters and commas alone, and then finds SplitFields' count and fields,
// each its own number characters; the views past `capacity` are not stored.
void ExpectSplitNumberLineAgrees(const std::string& line, std::size_t capacity) {
  std::array<std::string_view, kFieldArraySize> views;
  const std::ptrdiff_t count = SplitNumberLine(line, views.data(), capacity);
  const bool number_line = !line.empty() && std::all_of(line.begin(), line.end(), IsNumberLineByte);
  ASSERT_EQ(count >= 0, number_line) << testing::PrintToString(line);
  if (!number_line) return;
  FieldArray fields;
  ASSERT_EQ(count, SplitFields(line, fields)) << testing::PrintToString(line);
  for (std::size_t i = 0; i < std::min({static_cast<std::size_t>(count), capacity, kFieldArraySize}); ++i) {
    ASSERT_EQ(views[i], fields[i]) << testing::PrintToString(line) << " field " << i;
    ASSERT_EQ(PlainFilterNumberChars(fields[i]), fields[i]) << testing::PrintToString(line) << " field " << i;
  }
}

TEST(Shortcuts, SplitNumberLineIsSplitFieldsOnEveryShortLine) {
  // Number characters, the comma, and a blank, a quote and a letter that
  // make a line go to SplitFields.
  constexpr std::string_view kAlphabet = "1.,-e \"x";
  std::string line;
  for (std::size_t length = 0; length <= 6; ++length) {
    line.assign(length, kAlphabet[0]);
    for (;;) {
      ExpectSplitNumberLineAgrees(line, 7);
      std::size_t i = length;
      while (i > 0 && line[i - 1] == kAlphabet.back()) line[--i] = kAlphabet[0];
      if (i == 0) break;
      line[i - 1] = kAlphabet[kAlphabet.find(line[i - 1]) + 1];
    }
  }
}

TEST(Shortcuts, SplitNumberLineIsSplitFieldsOnLongLines) {
  std::mt19937_64 random(5);
  // One byte of another kind turns a number line into a near miss.
  const std::string near_misses("  \t\"x;\0\x81\x40\xff\x7f", 11);
  for (int i = 0; i < 20000; ++i) {
    std::string line = RandomBytes(random, i % 2 == 0 ? "0123456789.eE+-,," : "9,", 1 + random() % 400);
    if (!line.empty() && random() % 4 == 0) line[random() % line.size()] = near_misses[random() % near_misses.size()];
    ExpectSplitNumberLineAgrees(line, i % 3 == 0 ? kFieldArraySize : 7);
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
