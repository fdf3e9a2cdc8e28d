#include "core/text_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lintaro {
namespace {

using Fields = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string line;
  std::ptrdiff_t count;
  Fields fields;
};

class SplitFieldsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldsTest, CountAndFields) {
  const SplitCase& c = GetParam();
  FieldArray slots;
  slots.fill("stale");
  ASSERT_EQ(SplitFields(c.line, slots), c.count);
  for (std::size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(slots[i], c.fields[i]) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(
    CommaText, SplitFieldsTest,
    testing::Values(
        SplitCase{"comma", "1,2", 2, {"1", "2"}}, SplitCase{"blanks_around", " 1 , 2 ", 2, {"1", "2"}},
        SplitCase{"space_separates", "1 2", 2, {"1", "2"}}, SplitCase{"tab_separates", "1\t2", 2, {"1", "2"}},
        SplitCase{"empty_between", "1,,2", 3, {"1", "", "2"}}, SplitCase{"empty_first", ",1,2", 3, {"", "1", "2"}},
        SplitCase{"trailing_comma", "1,2,", 3, {"1", "2", ""}},
        SplitCase{"trailing_comma_space", "1,2, ", 2, {"1", "2"}}, SplitCase{"lone_comma", ",", 2, {"", ""}},
        SplitCase{"comma_space", ", ", 1, {""}}, SplitCase{"quoted_comma", "\"1,5\",2", 2, {"1,5", "2"}},
        SplitCase{"doubled_quote", "\"a\"\"b\",c", 2, {"a\"b", "c"}},
        SplitCase{"text_after_quote", "\"a\"b,c", 3, {"a", "b", "c"}},
        SplitCase{"quote_inside_plain", "x\"y\",z", 2, {"x\"y\"", "z"}}, SplitCase{"unclosed", "\"abc", 1, {"ab"}},
        SplitCase{"unclosed_number", "\"1.5", 1, {"1."}}, SplitCase{"unclosed_doubled", "\"a\"\"bc", 1, {"a\"b"}},
        SplitCase{"unclosed_one_byte", "\"a", 1, {""}}, SplitCase{"empty_quoted", "\"\",1", 2, {"", "1"}},
        SplitCase{"semicolon_is_text", "1;2", 1, {"1;2"}}, SplitCase{"words", "a b,c d", 4, {"a", "b", "c", "d"}},
        SplitCase{"ideographic_space_is_text",
                  "1\x81\x40"
                  "2",
                  1,
                  {"1\x81\x40"
                   "2"}},
        SplitCase{"empty", "", 0, {}}, SplitCase{"blanks_only", "   ", 0, {}},
        SplitCase{"cut_at_nul", std::string("1,2\0,3", 6), 2, {"1", "2"}},
        SplitCase{"nul_first",
                  std::string("\0"
                              "1,2",
                              4),
                  0,
                  {}},
        // 0x82 0x22 is one character: its trail byte does not close the field.
        SplitCase{"quote_as_trail_byte", "\"\x82\"\",x", 2, {"\x82\"", "x"}},
        SplitCase{"comma_as_trail_byte", "\x81,2", 1, {"\x81,2"}},
        SplitCase{"lead_byte_last", "1,\x81", 2, {"1", "\x81"}},
        SplitCase{"high_bytes_not_blank", "\x7f,\xa0", 2, {"\x7f", "\xa0"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Where SplitNumberLine takes a line, its fields are SplitFields' fields.
TEST_P(SplitFieldsTest, NumberLineSplitAgrees) {
  const SplitCase& c = GetParam();
  for (const bool free_first_field : {false, true}) {
    std::string_view views[kFieldArraySize];
    const std::ptrdiff_t count = SplitNumberLine(c.line, views, kFieldArraySize, free_first_field);
    if (count < 0) continue;
    ASSERT_EQ(count, c.count);
    for (std::size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(views[i], c.fields[i]) << "field " << i;
  }
}

TEST(SplitNumberLine, TakesNumberCharactersAndCommasAloneAndAFreeFirstField) {
  struct Case {
    std::string line;
    bool free_first_field;
    std::ptrdiff_t count;  // -1: not taken
  };
  const Case cases[] = {
      {"-2726.621,-127.012", false, 2},
      {"1.5E+3,-2e-4,+.5", false, 3},
      {",", false, 2},
      {"1,2 ", false, -1},
      {"1;2", false, -1},
      {"\"1\",2", false, -1},
      {"P1,-2726.621,-127.012,102.55", false, -1},
      {"P1,-2726.621,-127.012,102.55", true, 4},
      {"No.5/x,1,2", true, 3},
      {"P1", true, 1},
      {"P 1,2,3", true, -1},
      {"\"P1\",2,3", true, -1},
      {"\x82\xa0,2,3", true, -1},
      {"P1,x,3", true, -1},
  };
  for (const Case& c : cases) {
    std::string_view views[kFieldArraySize];
    EXPECT_EQ(SplitNumberLine(c.line, views, kFieldArraySize, c.free_first_field), c.count) << c.line;
  }
}

// Lines long enough to be read sixteen bytes at a time: every comma is
// found, and a byte that does not belong is refused wherever it stands.
TEST(SplitNumberLine, FindsEveryCommaAndRefusesAnyStrayByteInLongLines) {
  for (std::size_t size = 1; size <= 50; ++size) {
    std::string line;
    for (std::size_t i = 0; i < size; ++i) line += i % 4 == 3 ? ',' : static_cast<char>('0' + i % 10);
    FieldArray slots;
    const std::ptrdiff_t expected = SplitFields(line, slots);
    std::string_view views[kFieldArraySize];
    ASSERT_EQ(SplitNumberLine(line, views, kFieldArraySize), expected) << line;
    for (std::ptrdiff_t i = 0; i < expected; ++i) EXPECT_EQ(views[i], slots[static_cast<std::size_t>(i)]) << line;
    for (std::size_t at = 0; at < size; ++at) {
      for (const char stray : {' ', '\0', '"', '\x81', 'x', '/', ':', '\x2a'}) {
        std::string bad = line;
        bad[at] = stray;
        EXPECT_EQ(SplitNumberLine(bad, views, kFieldArraySize), -1) << at << " in " << size;
      }
    }
  }
}

TEST(SplitFields, StoresAtMostCapacityButCountsEveryField) {
  std::string line;
  for (int i = 0; i < 250; ++i) line += std::to_string(i) + ",";
  FieldArray slots;
  EXPECT_EQ(SplitFields(line, slots), 251);
  EXPECT_EQ(slots[0], "0");
  EXPECT_EQ(slots[99], "99");

  std::string small[3];
  EXPECT_EQ(SplitFields("a,b,c,d,e", small, 3), 5);
  EXPECT_EQ(small[2], "c");
}

struct TextCase {
  std::string input;
  std::string expected;
};

TEST(RemoveBlanks, DropsSpacesControlsAndIdeographicSpaces) {
  const TextCase cases[] = {
      {" \t\x81\x40\r\n\x01 \x81\x40", ""},
      {",", ","},
      {" 1 , 2 ", "1,2"},
      {std::string("\0a", 2), "a"},
      {"\x81\x41 x", "\x81\x41x"},  // another two-byte character stays whole
      {"\x82\x20", "\x82\x20"},     // a trail byte 0x20 is no space
      {"a\x81", "a\x81"},           // a lead byte at the end is kept
      {"\x7f\xa0\xdf\xfe\xff", "\x7f\xa0\xdf\xfe\xff"},
      {"\x80\x40", "\x80\x40"},
  };
  for (const auto& c : cases) EXPECT_EQ(RemoveBlanks(c.input), c.expected) << testing::PrintToString(c.input);
}

TEST(FirstNonBlank, IsTheFirstCharacterRemoveBlanksKeeps) {
  const TextCase cases[] = {
      {" \t\x81\x40> -Z5", ">"}, {"#", "#"}, {"\x81\x41x", "\x81\x41"}, {" \x81\x40 ", ""}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstNonBlank(c.input), c.expected) << testing::PrintToString(c.input);
}

TEST(IsNanField, ReadsNaNInAnyCaseAfterASign) {
  for (const char* field : {"NaN", "nan", "NAN", "-nan", "+NaN"}) EXPECT_TRUE(IsNanField(field)) << field;
  for (const char* field : {"", "na", "nann", "--nan", " NaN", "NaN1", "inf", "\x82\x6d\x82\x81\x82\x6d"}) {
    EXPECT_FALSE(IsNanField(field)) << field;
  }
}

TEST(FilterNumberChars, KeepsNumberCharactersAndDropsTwoByteCharacters) {
  const TextCase cases[] = {
      {"12.5m", "12.5"},
      {"x=3", "3"},
      {"2005-01-02", "2005-01-02"},
      {"2.5E+2", "2.5E+2"},
      {"\x82\x50\x82\x51", ""},  // full-width 1 and 2
      {"1\x81\x40"
       "2",
       "12"},  // two numbers run together across an ideographic space
      {"\x81"
       "5",
       ""},            // the digit is the lead byte's trail
      {"7\x81", "7"},  // a lead byte at the end goes alone
      {"\xa1"
       "3",
       "3"},  // half-width katakana is one byte
      {"-1,5 e", "-15e"},
  };
  for (const auto& c : cases) EXPECT_EQ(FilterNumberChars(c.input), c.expected) << testing::PrintToString(c.input);
}

}  // namespace
}  // namespace lintaro
