// The text functions on arbitrary bytes.
//   SplitFields: writes only inside its slots (an exactly sized heap array,
//     watched by AddressSanitizer) and returns the true
//     field count, checked against a second splitter written byte by byte
//     below.
//   SplitNumberLine: takes the line exactly when it is not empty and holds
//     number characters and commas alone (or, with a free first field, when
//     that field holds visible ASCII characters but the double quote), and
//     then finds SplitFields' count and fields, each after a free first one
//     its own number characters.
//   RemoveBlanks, IsBlankLine, FilterNumberChars: keep only what their rules
//     allow.
//   ParseNumber: a value, or the overflow error and nothing else.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/extended.h"
#include "core/parse_number.h"
#include "core/text_functions.h"
#include "fuzz_support.h"

namespace {

using lintaro::fuzz::Check;

// Comma-text fields stepped byte by byte with an explicit state.
std::vector<std::string> SplitByteByByte(std::string_view raw) {
  const std::string_view s = raw.substr(0, raw.find('\0'));
  const std::size_t n = s.size();
  auto blank = [&](std::size_t k) { return static_cast<unsigned char>(s[k]) <= 0x20; };
  auto pair = [&](std::size_t k) {
    const auto b = static_cast<unsigned char>(s[k]);
    return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && k + 1 < n;
  };
  enum class State { kBetween, kPlain, kQuoted, kAfterField };
  std::vector<std::string> fields;
  std::string field;
  State state = State::kBetween;
  std::size_t i = 0;
  while (i < n) {
    switch (state) {
      case State::kBetween:
        if (blank(i)) {
          ++i;
        } else if (s[i] == '"') {
          state = State::kQuoted;
          ++i;
        } else {
          state = State::kPlain;
        }
        break;
      case State::kPlain:
        if (blank(i) || s[i] == ',') {
          fields.push_back(field);
          field.clear();
          state = State::kAfterField;
        } else {
          const std::size_t step = pair(i) ? 2 : 1;
          field.append(s.substr(i, step));
          i += step;
        }
        break;
      case State::kQuoted:
        if (pair(i)) {
          field.append(s.substr(i, 2));
          i += 2;
        } else if (s[i] == '"' && i + 1 < n && s[i + 1] == '"') {
          field.push_back('"');
          i += 2;
        } else if (s[i] == '"') {
          fields.push_back(field);
          field.clear();
          ++i;
          state = State::kAfterField;
        } else {
          field.push_back(s[i++]);
        }
        break;
      case State::kAfterField:
        if (blank(i)) {
          ++i;
        } else if (s[i] == ',') {
          if (i == n - 1) fields.emplace_back();
          ++i;
          state = State::kBetween;
        } else {
          state = State::kBetween;
        }
        break;
    }
  }
  if (state == State::kPlain) fields.push_back(field);
  if (state == State::kQuoted) {
    if (!field.empty()) field.pop_back();
    fields.push_back(field);
  }
  return fields;
}

bool IsNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'E' || c == 'e' || c == '+' || c == '-';
}

void CheckNoBlankLeft(std::string_view kept) {
  for (std::size_t i = 0; i < kept.size();) {
    const auto b = static_cast<unsigned char>(kept[i]);
    if (lintaro::IsLeadByte(b)) {
      Check(i + 1 >= kept.size() || !(b == 0x81 && static_cast<unsigned char>(kept[i + 1]) == 0x40));
      i += 2;
    } else {
      Check(b > 0x20);
      ++i;
    }
  }
}

void ParseAllowingOnlyOverflow(std::string_view text) {
  try {
    lintaro::ParseNumber(text);
  } catch (const lintaro::FloatOverflowError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);

  constexpr std::size_t kSlots = lintaro::kFieldArraySize;
  auto slots = std::make_unique<std::string[]>(kSlots);
  const std::ptrdiff_t count = lintaro::SplitFields(line, slots.get(), kSlots);
  const std::vector<std::string> expected = SplitByteByByte(line);
  Check(count == static_cast<std::ptrdiff_t>(expected.size()));
  for (std::size_t i = 0; i < expected.size() && i < kSlots; ++i) Check(slots[i] == expected[i]);

  constexpr std::size_t kViews = 7;
  auto views = std::make_unique<std::string_view[]>(kViews);
  for (const bool free_first_field : {false, true}) {
    const std::ptrdiff_t number_count = lintaro::SplitNumberLine(line, views.get(), kViews, free_first_field);
    bool number_line = !line.empty();
    bool first = free_first_field;
    for (char c : line) {
      if (first && c == ',') first = false;
      number_line = number_line && (first ? c > 0x20 && c < 0x7F && c != '"' : IsNumberCharacter(c) || c == ',');
    }
    Check((number_count >= 0) == number_line);
    if (!number_line) continue;
    Check(number_count == count);
    for (std::size_t i = 0; i < expected.size() && i < kViews; ++i) {
      Check(views[i] == expected[i] &&
            ((free_first_field && i == 0) || lintaro::FilterNumberChars(views[i]) == views[i]));
    }
  }

  const std::string kept = lintaro::RemoveBlanks(line);
  Check(kept.size() <= line.size());
  CheckNoBlankLeft(kept);
  Check(lintaro::RemoveBlanks(kept) == kept);
  Check(lintaro::IsBlankLine(line) == kept.empty());

  const std::string number = lintaro::FilterNumberChars(line);
  for (char c : number) Check(IsNumberCharacter(c));
  Check(lintaro::FilterNumberChars(number) == number);

  ParseAllowingOnlyOverflow(line);
  ParseAllowingOnlyOverflow(number);
  return 0;
}
