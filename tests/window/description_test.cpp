// The window description's own rules, the same for every toolkit: the stop
// warning's wording and the error box's closing full stop.
#include <gtest/gtest.h>

#include <string>

#include "window/message_texts.h"

namespace lintaro::window {
namespace {

std::u16string Warning(StopReason reason, std::uint64_t line, int system_error = 0) {
  ConversionResult result;
  result.reason = reason;
  result.line = line;
  result.system_error = system_error;
  return StopWarningText(result);
}

TEST(StopWarningText, NamesTheLineAndTheReason) {
  struct Case {
    StopReason reason;
    std::uint64_t line;
    int system_error;
    std::u16string expected;
  };
  const Case cases[] = {
      {StopReason::kNumberOutOfRange, 3, 0,
       u"ファイルの 3 行目で変換を中断しました。\n理由: 数値が扱える範囲を超えています。\n"
       u"そこまでの変換結果は残っています。"},
      {StopReason::kInvalidOperation, 18446744073709551615u, 0,
       u"ファイルの 18446744073709551615 行目で変換を中断しました。\n理由: 無限大の座標どうしは比較できません。\n"
       u"そこまでの変換結果は残っています。"},
      {StopReason::kReadError, 70, 5,
       u"ファイルの 70 行目で変換を中断しました。\n理由: ファイルの読み込みに失敗しました (エラー 5)。\n"
       u"そこまでの変換結果は残っています。"},
      // Before any line: even the header lines did not fit.
      {StopReason::kOutputFull, 0, 0, u"変換を中断しました。\n理由: 出力が上限の 4,096,000 バイトに達しました。"},
      {StopReason::kOutOfMemory, 0, 0, u"変換を中断しました。\n理由: メモリが足りません。"},
      {StopReason::kLineTooLong, 2, 0,
       u"ファイルの 2 行目で変換を中断しました。\n理由: 行が長すぎます（上限 256 MiB）。\n"
       u"そこまでの変換結果は残っています。"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Warning(c.reason, c.line, c.system_error) == c.expected) << static_cast<int>(c.reason);
  }
}

TEST(ErrorBoxText, FullStopAfterAnyCharacterThatSortsAfterIt) {
  struct Case {
    std::u16string error;
    std::u16string shown;
  };
  const Case cases[] = {
      {u"I/O エラー (103)", u"I/O エラー (103)"},  // ')' sorts before '.'
      {u"エラー", u"エラー."},
      {u"ｴﾗｰ", u"ｴﾗｰ."},
      {u"done.", u"done."},
      {u"stop!", u"stop!"},
      {u"a/", u"a/."},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_TRUE(ErrorBoxText(c.error) == c.shown);
}

}  // namespace
}  // namespace lintaro::window
