// The window description's own rules, the same for every toolkit: the stop
// warning's wording, the SIMA findings' wording in the warning and the
// report, the error box's closing full stop, the layout's and the menus'
// tables, the layout's figures at another DPI, and the open dialog's place.
// The toolkits' tests compare what they render with these tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/suggestion.h"
#include "window/conversion_summary.h"
#include "window/dialog_place.h"
#include "window/form_layout.h"
#include "window/menus.h"
#include "window/message_texts.h"
#include "window/preview_place.h"

namespace lintaro::window {
namespace {

// Sets only the reason, the line and the system error on an otherwise default result, so each case
// checks StopWarningText alone.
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
    // The reason's number is streamed into the failure to tell which case failed.
    EXPECT_TRUE(Warning(c.reason, c.line, c.system_error) == c.expected) << static_cast<int>(c.reason);
  }
}

// A SIMA reading's findings that a fixture of the form's tests does not
// give, from a report made here, names in ASCII.
TEST(WarningText, TellsOfEachSimaChoiceAndOfTheContinuousLinesStopped) {
  // Every Add is counted, but each line is listed once: the numbers 5, 5 and 6 give "3 個（5、6 行目）"
  // in the warning.
  const auto lines = [](std::initializer_list<std::uint64_t> numbers) {
    LinesFound found;
    for (const std::uint64_t number : numbers) found.Add(number);
    return found;
  };
  // Widens each byte to one char16_t, which is only right for the ASCII names used here.
  const auto ascii = [](std::string_view text) { return std::u16string(text.begin(), text.end()); };
  SimaReading sima;
  sima.points = 5;
  sima.continuous_lines = 8;
  sima.continuous_lines_drawn = 7;
  sima.line_missing_points = 7;
  for (std::uint64_t i = 0; i < 6; ++i) {
    sima.stops.push_back({SimaBlock::kContinuousLine, std::to_string(i + 1), "", "9", "K-9", 14 + i, std::nullopt,
                          i == 0 ? std::optional<std::uint64_t>(30) : std::nullopt});
  }
  sima.repeated_points = lines({7});
  sima.blocks_left_open = lines({13, 20});
  sima.partial_coordinates = lines({5, 5, 6});
  ConversionSummary summary;
  summary.result.report.reader = sima;
  EXPECT_EQ(WarningText(summary.result, AdviceOf(summary.result), ascii),
            u"変換は最後まで終わりましたが、図形が意図したものか確かめてください。\n"
            u"\n"
            u"・座標のない点で止まった連続線が 7 本あります。その前の点までを描きました:\n"
            u"\u3000連続線 1: 点 9「K-9」（14 行目）、その点の A01 の記録は後の 30 行目にあります\n"
            u"\u3000連続線 2: 点 9「K-9」（15 行目）、その点の A01 の記録がありません\n"
            u"\u3000連続線 3: 点 9「K-9」（16 行目）、その点の A01 の記録がありません\n"
            u"\u3000連続線 4: 点 9「K-9」（17 行目）、その点の A01 の記録がありません\n"
            u"\u3000連続線 5: 点 9「K-9」（18 行目）、その点の A01 の記録がありません\n"
            u"\u3000ほか 2 本\n"
            u"・前と同じ点番号で座標の違う A01 の記録があります: 1 個（7 行目）。その番号の最初の記録で描きました。\n"
            u"・D99 や F99 で閉じる前に次の画地か連続線が始まっています: 2 か所（13、20 "
            u"行目）。前のものはそこで閉じました。\n"
            u"・数値の書き方になっていない座標があります: 3 個（5、6 行目）。数値に使う文字だけを読みました（1.2.3 は "
            u"0、X1E5 は 100000）。");
  // The report gives the same findings as counts with their lines, and the stops' total comes from
  // the continuous-line figures.
  const std::u16string report = ReportText(summary);
  EXPECT_NE(report.find(u"\nSIMA の連続線 8 本（描いた連続線 7 本）、座標のない連続線の点 7 個\n"),
            std::u16string::npos);
  EXPECT_TRUE(
      report.ends_with(u"\n同じ点番号で座標の違う A01 の記録 1 個: 7 行目"
                       u"\n閉じる前に次が始まった画地・連続線 2 か所: 13、20 行目"
                       u"\n数値の書き方になっていない座標 3 個: 5、6 行目"));
}

// The cases show the rule. ')' (0x29) and '!' (0x21) sort before '.' (0x2E) and get no stop. '/'
// (0x2F) and the Japanese characters sort after it and get one. An empty text stays empty.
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

// The form's controls as the window has them: every name, kind, place,
// size, caption and place in the tab order.
TEST(FormLayout, EveryControlAsTheWindowHasIt) {
  struct Case {
    std::string_view name;
    ControlKind kind;
    Bounds bounds;
    std::u16string_view caption;
    std::optional<int> tab_order;
  };
  using enum ControlKind;
  // In the order of kControls. Bounds are left, top, width and height, as the overlap test below
  // reads them, and the labels have no place in the tab order.
  const Case cases[] = {
      {"Button1", kPushButton, {0, 8, 89, 25}, u"ファイル参照", 0},
      {"Edit1", kEdit, {96, 8, 465, 25}, u"", 1},
      {"RadioGroup1", kRadioGroup, {0, 40, 89, 65}, u"変換モード", 2},
      {"CheckBox1", kCheckBox, {0, 112, 89, 17}, u"第1行無視", 3},
      {"CheckBox2", kCheckBox, {0, 136, 89, 17}, u"第1列無視", 4},
      {"RichEdit1", kRichEdit, {96, 40, 465, 353}, u"", 5},
      {"Button3", kPushButton, {0, 328, 89, 25}, u"全選択", 6},
      {"Button2", kPushButton, {0, 368, 89, 25}, u"閉じる", 7},
      {"Label1", kLabel, {0, 160, 89, 12}, u"変換モードを", std::nullopt},
      {"Label2", kLabel, {0, 176, 89, 12}, u"指定してから", std::nullopt},
      {"Label3", kLabel, {0, 192, 89, 12}, u"ファイル参照", std::nullopt},
      {"Label4", kLabel, {0, 208, 89, 12}, u"を行って下さい", std::nullopt},
      {"Label5", kLabel, {0, 240, 89, 12}, u"変換を行い、", std::nullopt},
      {"Label6", kLabel, {0, 256, 89, 12}, u"コピー＆", std::nullopt},
      {"Label7", kLabel, {0, 272, 89, 12}, u"ペーストにて", std::nullopt},
      {"Label8", kLabel, {0, 288, 89, 12}, u"持っていって", std::nullopt},
      {"Label9", kLabel, {0, 304, 89, 12}, u"下さい", std::nullopt},
  };
  // The counts must match first, so kControls[i] below stays in range.
  ASSERT_EQ(std::size(cases), kControls.size());
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const Case& c = cases[i];
    const ControlLayout& control = kControls[i];
    EXPECT_EQ(control.name, c.name);
    EXPECT_EQ(control.kind, c.kind) << c.name;
    EXPECT_TRUE(control.bounds == c.bounds) << c.name;
    EXPECT_TRUE(control.caption == c.caption) << c.name;
    EXPECT_EQ(control.tab_order, c.tab_order) << c.name;
  }
  EXPECT_EQ(kForm.name, "Form1");
  EXPECT_TRUE(kForm.caption == u"Lintaro\u3000座標ファイルからVextalコードへの変換");
  EXPECT_TRUE(kModeItems[0] == u"Vextal" && kModeItems[1] == u"Vextal3D");
}

// An entry as the menus show it: its caption, and after a tab its key; a
// separator before it is an entry "-" of its own.
std::vector<std::u16string> Entries(std::span<const MenuItem> items) {
  // The key is appended as one char16_t, so a shortcut's key must be its character code. For
  // example, 'O' with control gives "\tCtrl+O".
  std::vector<std::u16string> entries;
  for (const MenuItem& item : items) {
    if (item.separator_before) entries.emplace_back(u"-");
    std::u16string entry(item.caption);
    if (item.shortcut) {
      entry += item.shortcut->control ? u"\tCtrl+" : u"\t";
      entry += static_cast<char16_t>(item.shortcut->key);
    }
    entries.push_back(entry);
  }
  return entries;
}

TEST(Menus, CaptionsKeysAndSeparators) {
  struct Case {
    std::u16string_view caption;
    std::vector<std::u16string> entries;
  };
  const Case bar[] = {
      {u"ファイル(&F)", {u"ファイル参照(&O)...\tCtrl+O", u"-", u"閉じる(&X)"}},
      {u"編集(&E)", {u"コピー(&C)\tCtrl+C", u"すべて選択(&A)\tCtrl+A"}},
      {u"表示(&V)", {u"図形の確認(&P)...", u"変換結果の報告をコピー(&R)"}},
      {u"設定(&S)", {u"読み込みの設定(&R)..."}},
      {u"ヘルプ(&H)", {u"使い方(&H)", u"バージョン情報(&A)..."}},
  };
  // Checking the count first means every menu on the bar is listed here, in order.
  ASSERT_EQ(std::size(bar), kMenuBar.size());
  for (std::size_t i = 0; i < kMenuBar.size(); ++i) {
    EXPECT_TRUE(kMenuBar[i].caption == bar[i].caption) << i;
    EXPECT_EQ(Entries(kMenuBar[i].items), bar[i].entries) << i;
  }
  EXPECT_EQ(Entries(kOutputMenuItems),
            (std::vector<std::u16string>{u"元に戻す(&U)", u"-", u"切り取り(&T)", u"コピー(&C)", u"貼り付け(&P)",
                                         u"削除(&D)", u"-", u"すべて選択(&A)", u"-", u"図形の確認(&V)...",
                                         u"変換結果の報告をコピー(&O)"}));
}

// Every command is on a menu, below the count the window dispatches by.
TEST(Menus, EveryCommandHasAnEntry) {
  // Indexed by command value. An out-of-range command fails the ASSERT, which returns from the
  // lambda before the index is used.
  std::vector<bool> on_a_menu(kCommandCount, false);
  const auto mark = [&on_a_menu](std::span<const MenuItem> items) {
    for (const MenuItem& item : items) {
      ASSERT_LT(static_cast<std::size_t>(item.command), kCommandCount);
      on_a_menu[static_cast<std::size_t>(item.command)] = true;
    }
  };
  for (const Menu& menu : kMenuBar) mark(menu.items);
  mark(kOutputMenuItems);
  for (std::size_t command = 0; command < kCommandCount; ++command) EXPECT_TRUE(on_a_menu[command]) << command;
}

// Which entries can act, as the system's own edit menu greys what it cannot
// do; the others always can.
TEST(Menus, AnEntryActsWhenItCan) {
  struct Case {
    CommandState state;
    std::vector<Command> acting;
  };
  using enum Command;
  // These commands act whatever the state is, so every case's expected set includes them.
  const std::vector<Command> always = {kChooseFile, kClose, kPreview, kSettings, kHelp, kAbout};
  const auto with = [&always](std::vector<Command> more) {
    more.insert(more.end(), always.begin(), always.end());
    return more;
  };
  // State flags by position: the first enables undo, the third paste and the fifth the report
  // copy; the second and fourth together enable cut, copy, delete and select all.
  const Case cases[] = {
      {{}, always},
      {{true, false, false, false, false}, with({kUndo})},
      {{false, true, false, true, false}, with({kCut, kCopy, kDelete, kSelectAll})},
      {{false, false, true, false, false}, with({kPaste})},
      {{false, false, false, false, true}, with({kCopyReport})},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < kCommandCount; ++i) {
      const auto command = static_cast<Command>(i);
      const bool acting = std::find(c.acting.begin(), c.acting.end(), command) != c.acting.end();
      EXPECT_EQ(Enabled(command, c.state), acting) << i;
    }
  }
}

// Scales value × dpi / 96 and rounds halves away from zero. For example, 569 at 144 is 853.5,
// which becomes 854, and -1 is -1.5, which becomes -2. The last case needs a wider product, since
// 2147483647 × 96 overflows int.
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
  // Edges that only touch, as when a.left + a.width equals b.left, do not count as overlapping.
  const auto overlap = [](const Bounds& a, const Bounds& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
  };
  // From 100% to 500% scaling in the steps the list gives.
  for (const int dpi : {96, 120, 144, 168, 192, 216, 240, 288, 336, 384, 432, 480}) {
    const int width = Scaled(kForm.client_width, dpi);
    const int height = Scaled(kForm.client_height, dpi);
    for (const ControlLayout& a : kControls) {
      const Bounds at = Scaled(a.bounds, dpi);
      EXPECT_TRUE(at.left >= 0 && at.top >= 0 && at.left + at.width <= width && at.top + at.height <= height)
          << a.name << " at " << dpi;
      for (const ControlLayout& b : kControls) {
        // Only pairs that are apart at the design size are checked, so controls that already
        // overlap are not held to this rule.
        if (&a != &b && !overlap(a.bounds, b.bounds)) {
          EXPECT_FALSE(overlap(at, Scaled(b.bounds, dpi))) << a.name << " and " << b.name << " at " << dpi;
        }
      }
    }
  }
}

// The cases fit x = left + (area width − width) / 2 and y = top + (area height − height) / 3, both
// rounded down, with a dialog too large placed at the area's top left. For example, −200 + (1080 −
// 500) / 3 = −200 + 193 = −7.
TEST(DialogPlace, CentredAcrossAThirdDown) {
  struct Case {
    Bounds work_area;
    int width;
    int height;
    Point expected;
    const char* why;
  };
  // The last case shows a dialog exactly as large as the area staying at its top left.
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

// The order is right of the window level with its top, then left, below, above, then the corner
// that covers least. For example, the right is 196 + 585 = 781, the left is 1300 − 656 = 644, and
// sliding up gives 1040 − 539 = 501.
TEST(PreviewPlace, BesideTheMainWindowElseCoveringTheLeast) {
  struct Case {
    Bounds work_area;
    Bounds main_window;
    int width;
    int height;
    Point expected;
    const char* why;
  };
  // "no room beside" gives 1024 − 656 = 368 and 768 − 539 = 229, the bottom right corner; the top
  // task bar case moves y from 20 down to the area's top at 40.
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
