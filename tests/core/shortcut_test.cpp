// The fast paths of the text functions and the number text against the
// reference rules they stand for, on many values.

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
#include "reference/rules.h"

namespace lintaro {
namespace {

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

// A first field passed over may hold any visible ASCII character but the
// double quote.
bool IsFreeFirstFieldByte(char byte) { return byte > 0x20 && byte < 0x7F && byte != '"'; }

// SplitNumberLine takes a line exactly when it is not empty and holds number
// characters and commas alone (or, with a free first field, when that field
// holds visible ASCII characters but the double quote), and then finds
// SplitFields' count and fields, each after a free first one its own number
// characters; the views past `capacity` are not stored.
void ExpectSplitNumberLineAgrees(const std::string& line, std::size_t capacity, bool free_first_field) {
  std::array<std::string_view, kFieldArraySize> views;
  const std::ptrdiff_t count = SplitNumberLine(line, views.data(), capacity, free_first_field);
  const auto rest = free_first_field ? std::find(line.begin(), line.end(), ',') : line.begin();
  const bool number_line = !line.empty() && std::all_of(line.begin(), rest, IsFreeFirstFieldByte) &&
                           std::all_of(rest, line.end(), IsNumberLineByte);
  const std::string what = testing::PrintToString(line) + (free_first_field ? " with a free first field" : "");
  ASSERT_EQ(count >= 0, number_line) << what;
  if (!number_line) return;
  FieldArray fields;
  ASSERT_EQ(count, SplitFields(line, fields)) << what;
  for (std::size_t i = 0; i < std::min({static_cast<std::size_t>(count), capacity, kFieldArraySize}); ++i) {
    ASSERT_EQ(views[i], fields[i]) << what << " field " << i;
    if (i != 0 || !free_first_field) {
      ASSERT_EQ(reference::FilterNumberChars(fields[i]), fields[i]) << what << " field " << i;
    }
  }
}

TEST(Shortcuts, SplitNumberLineIsSplitFieldsOnEveryShortLine) {
  // Number characters, the comma, a letter a free first field may hold, and
  // a blank and a quote that make a line go to SplitFields.
  constexpr std::string_view kAlphabet = "1.,-e \"x";
  std::string line;
  for (std::size_t length = 0; length <= 6; ++length) {
    line.assign(length, kAlphabet[0]);
    for (;;) {
      ExpectSplitNumberLineAgrees(line, 7, false);
      ExpectSplitNumberLineAgrees(line, 7, true);
      std::size_t i = length;
      while (i > 0 && line[i - 1] == kAlphabet.back()) line[--i] = kAlphabet[0];
      if (i == 0) break;
      line[i - 1] = kAlphabet[kAlphabet.find(line[i - 1]) + 1];
    }
  }
}

// Long enough to be read many bytes at a time, with a stray byte anywhere.
TEST(Shortcuts, SplitNumberLineIsSplitFieldsOnLongLines) {
  std::mt19937_64 random(5);
  // One byte of another kind turns a number line into a near miss.
  const std::string near_misses("  \t\"x;/*\0\x81\x40\xff\x7f", 13);
  std::string visible;
  for (char byte = 0x21; byte < 0x7F; ++byte) visible.push_back(byte);
  for (int i = 0; i < 20000; ++i) {
    const bool free_first_field = i % 4 == 1;
    std::string line = free_first_field ? RandomBytes(random, visible, 12) + "," : "";
    line += RandomBytes(random, i % 2 == 0 ? "0123456789.eE+-,," : "9,", 1 + random() % 400);
    if (!line.empty() && random() % 4 == 0) line[random() % line.size()] = near_misses[random() % near_misses.size()];
    ExpectSplitNumberLineAgrees(line, i % 3 == 0 ? kFieldArraySize : 7, free_first_field);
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
    ASSERT_EQ(ParseNumber(text), reference::ParseDigits(digits, fraction, exponent)) << text;
  }
}

TEST(Shortcuts, NumberTextEqualsTheReference) {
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
    ASSERT_EQ(NumberText(value, ','), reference::NumberText(value, ',')) << std::hexfloat << value;
  }
}

}  // namespace
}  // namespace lintaro
