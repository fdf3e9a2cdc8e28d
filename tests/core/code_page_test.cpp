#include "core/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace lintaro {
namespace {

// Each platform has its own converter behind Cp932ToUtf8; both must agree.
TEST(Cp932ToUtf8, ConvertsTheOutputAreaText) {
  struct Case {
    const char* name;
    std::string cp932;
    std::string utf8;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"ascii and CR LF kept", "#DRAW\r\n", "#DRAW\r\n"},
      {"ideographic space", "\x81\x40LINE\x81\x40", "\xE3\x80\x80LINE\xE3\x80\x80"},
      {"half-width katakana", "\xB1", "\xEF\xBD\xB1"},
      {"kanji", "\x8D\xC0\x95\x57", "\xE5\xBA\xA7\xE6\xA8\x99"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.name;
}

TEST(Cp932ToUtf8, RejectsBytesThatAreNoCodePage932Text) {
  EXPECT_THROW(Cp932ToUtf8("1,2\x81"), EncodingError) << "lead byte at the end";
  EXPECT_THROW(Cp932ToUtf8("\x81\x20"), EncodingError) << "lead byte before a space";
}

}  // namespace
}  // namespace lintaro
