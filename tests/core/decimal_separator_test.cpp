#include "core/decimal_separator.h"

#include <gtest/gtest.h>

namespace lintaro {
namespace {

struct SeparatorCase {
  const char* setting;
  char expected;
};

TEST(DecimalSeparator, OneAsciiCharacterThatCannotBeReadAsPartOfANumber) {
  const SeparatorCase cases[] = {
      {".", '.'},        {",", ','},  {"'", '\''},   {"/", '/'}, {";", ';'},  {"_", '_'},
      {"5", '.'},        {"0", '.'},  {"+", '.'},    {"-", '.'}, {"E", '.'},  {"e", '.'},
      {" ", '.'},        {"\t", '.'}, {"\x7f", '.'}, {"", '.'},  {",,", '.'}, {"\xd9\xab", '.'},  // U+066B
      {"\x81\x43", '.'},  // the full-width comma in code page 932
  };
  for (const auto& [setting, expected] : cases) {
    EXPECT_EQ(DecimalSeparatorOrFullStop(setting), expected) << testing::PrintToString(std::string(setting));
    EXPECT_EQ(IsAllowedDecimalSeparator(setting), expected != '.' || std::string_view(setting) == ".") << setting;
  }
}

}  // namespace
}  // namespace lintaro
