// The window description's own rules, the same for every toolkit: the stop
// warning's wording, the error box's closing full stop, and the layout's
// figures at another DPI, and the open dialog's place.
#include <gtest/gtest.h>

#include <string>

#include "window/dialog_place.h"
#include "window/form_layout.h"
#include "window/message_texts.h"
#include "window/preview_place.h"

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

TEST(Scaled, RoundsAsMulDivDoes) {
  struct Case {
    int value;
    int dpi;
    int expected;
    const char* why;
  };
  const Case cases[] = {
      {569, 96, 569, "the figures themselves at 96 dpi"},
      {569, 144, 854, "853.5: a half goes up"},
      {401, 144, 602, "601.5"},
      {89, 144, 134, "133.5"},
      {12, 144, 18, "the font"},
      {25, 120, 31, "31.25 goes down"},
      {7, 72, 5, "5.25"},
      {3, 80, 3, "2.5 goes up"},
      {401, 192, 802, "twice"},
      {0, 144, 0, "nothing stays nothing"},
      {-1, 144, -2, "-1.5: halves away from zero below it too"},
      {-7, 72, -5, "-5.25"},
      {47, 1, 0, "just under a half"},
      {48, 1, 1, "exactly a half"},
      {2147483647, 96, 2147483647, "no overflow on the way"},
  };
  for (const Case& c : cases) EXPECT_EQ(Scaled(c.value, c.dpi), c.expected) << c.why;
}

// Each figure is rounded on its own, so a control's right edge may move a
// pixel against its neighbour's left; at the DPIs Windows offers no two
// controls come to overlap that did not, and every control stays inside the
// client area.
TEST(Scaled, KeepsTheLayoutApartAndInside) {
  const auto overlap = [](const Bounds& a, const Bounds& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
  };
  for (const int dpi : {96, 120, 144, 168, 192, 216, 240, 288, 336, 384, 432, 480}) {
    const int width = Scaled(kForm.client_width, dpi);
    const int height = Scaled(kForm.client_height, dpi);
    for (const ControlLayout& a : kControls) {
      const Bounds at = Scaled(a.bounds, dpi);
      EXPECT_TRUE(at.left >= 0 && at.top >= 0 && at.left + at.width <= width && at.top + at.height <= height)
          << a.name << " at " << dpi;
      for (const ControlLayout& b : kControls) {
        if (&a != &b && !overlap(a.bounds, b.bounds)) {
          EXPECT_FALSE(overlap(at, Scaled(b.bounds, dpi))) << a.name << " and " << b.name << " at " << dpi;
        }
      }
    }
  }
}

TEST(DialogPlace, CentredAcrossAThirdDown) {
  struct Case {
    Bounds work_area;
    int width;
    int height;
    Point expected;
    const char* why;
  };
  const Case cases[] = {
      {{0, 0, 1280, 1024}, 600, 400, {340, 208}, "the primary monitor, whole"},
      {{0, 0, 1920, 1040}, 802, 503, {559, 179}, "above a task bar: halves and thirds rounded down"},
      {{0, 40, 1920, 1040}, 800, 500, {560, 220}, "below a task bar at the top"},
      {{-1920, -200, 1920, 1080}, 800, 500, {-1360, -7}, "a monitor left of and above the primary"},
      {{2560, 0, 1280, 720}, 1400, 900, {2560, 0}, "larger than the work area: at its top left"},
      {{0, 0, 1024, 768}, 1024, 768, {0, 0}, "exactly as large"},
  };
  for (const Case& c : cases) {
    const Point place = DialogPlace(c.work_area, c.width, c.height);
    EXPECT_EQ(place.x, c.expected.x) << c.why;
    EXPECT_EQ(place.y, c.expected.y) << c.why;
  }
}

TEST(PreviewPlace, BesideTheMainWindowElseCoveringTheLeast) {
  struct Case {
    Bounds work_area;
    Bounds main_window;
    int width;
    int height;
    Point expected;
    const char* why;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1040}, {196, 111, 585, 465}, 656, 539, {781, 111}, "to the right, level with its top"},
      {{0, 0, 1920, 1040}, {1300, 100, 600, 460}, 656, 539, {644, 100}, "no room to the right: to the left"},
      {{0, 0, 1280, 1024}, {100, 50, 1100, 400}, 656, 539, {100, 450}, "no room at the sides: below"},
      {{0, 0, 1280, 1024}, {100, 560, 1100, 400}, 656, 539, {100, 21}, "nor below: above"},
      {{0, 0, 1920, 1040}, {196, 800, 585, 465}, 656, 539, {781, 501}, "slid up into the work area"},
      {{-1920, 0, 1920, 1040}, {-1800, 100, 585, 465}, 656, 539, {-1215, 100}, "a monitor left of the primary"},
      {{0, 40, 1920, 1040}, {196, 20, 585, 465}, 656, 539, {781, 40}, "below a task bar at the top"},
      {{0, 0, 1024, 768}, {0, 0, 800, 600}, 656, 539, {368, 229}, "no room beside: the corner that covers least"},
      {{0, 0, 800, 600}, {0, 0, 585, 465}, 1000, 700, {0, 0}, "larger than the work area: at its top left"},
  };
  for (const Case& c : cases) {
    const Point place = PreviewPlace(c.work_area, c.main_window, c.width, c.height);
    EXPECT_EQ(place.x, c.expected.x) << c.why;
    EXPECT_EQ(place.y, c.expected.y) << c.why;
  }
}

}  // namespace
}  // namespace lintaro::window
