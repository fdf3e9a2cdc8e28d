// The settings dialog's behaviour without a toolkit: a click on a column's
// head, the swap, the choice it gives back; the table of its controls, when
// each acts and what a press of each does.
#include "window/settings_dialog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace lintaro::window {
namespace {

TEST(SettingsDraft, ClicksAssignXThenYThenZ) {
  SettingsDraft draft;
  EXPECT_TRUE(draft.Automatic());
  EXPECT_TRUE(draft.Complete());
  EXPECT_FALSE(draft.Columns());
  draft.ClickColumn(2);
  EXPECT_FALSE(draft.Automatic());
  EXPECT_FALSE(draft.Complete()) << "Y is missing";
  draft.ClickColumn(1);
  ASSERT_TRUE(draft.Columns());
  EXPECT_EQ(draft.Columns()->x, 2u);
  EXPECT_EQ(draft.Columns()->y, 1u);
  EXPECT_FALSE(draft.Columns()->z);
  EXPECT_EQ(draft.NextAxis(), Axis::kZ);
  draft.ClickColumn(3);
  EXPECT_EQ(draft.Columns()->z, 3u);
  EXPECT_EQ(ChoiceText(draft), u"X: 3 列目、Y: 2 列目、Z: 4 列目");
  EXPECT_EQ(ColumnHead(draft, 2), u"3 (X)");
  EXPECT_EQ(ColumnHead(draft, 0), u"1");

  // A column taken by another axis leaves it.
  draft.ClickColumn(1);  // X's turn again
  EXPECT_EQ(draft.ColumnOf(Axis::kX), 1u);
  EXPECT_FALSE(draft.ColumnOf(Axis::kY));
  EXPECT_FALSE(draft.Complete());
}

TEST(SettingsDraft, SwapClearAndBackToAutomatic) {
  ReadingSettings settings;
  settings.layout = ByColumns{ChoiceOf(ColumnNumbers{1, 2, 3})};
  settings.input_encoding = InputEncoding::kUtf8;
  SettingsDraft draft(settings);
  EXPECT_FALSE(draft.Automatic());
  EXPECT_EQ(draft.Encoding(), InputEncoding::kUtf8);
  draft.SwapXAndY();
  EXPECT_EQ(draft.Columns()->x, 2u);
  EXPECT_EQ(draft.Columns()->y, 1u);
  draft.ClearZ();
  EXPECT_FALSE(draft.Columns()->z);
  EXPECT_EQ(ChoiceText(draft), u"X: 3 列目、Y: 2 列目、Z: なし");
  draft.SetAutomatic(true);
  EXPECT_FALSE(draft.Columns());
  EXPECT_EQ(ChoiceText(draft), u"自動（数値の数で決めます）");
  EXPECT_EQ(ColumnHead(draft, 1), u"2") << "no axis shown while automatic";
}

TEST(SettingsDraft, Items) {
  for (const InputEncoding encoding : {InputEncoding::kCp932, InputEncoding::kUtf8, InputEncoding::kAuto}) {
    EXPECT_EQ(EncodingOfItem(ItemOfEncoding(encoding)), encoding);
  }
  EXPECT_EQ(ItemOfEncoding(InputEncoding::kCp932), 0);
  for (const ReadingFormat format : {ReadingFormat::kCoordinates, ReadingFormat::kSima, ReadingFormat::kAuto}) {
    EXPECT_EQ(FormatOfItem(ItemOfFormat(format)), format);
  }
  EXPECT_EQ(kFormatItems[static_cast<std::size_t>(ItemOfFormat(ReadingFormat::kSima))], u"SIMA");
  EXPECT_EQ(kFormatItems[static_cast<std::size_t>(ItemOfFormat(ReadingFormat::kAuto))], u"自動");
  EXPECT_EQ(kSimaAxesItems[static_cast<std::size_t>(ItemOfAxes(SimaAxes::kYX))], u"x = Y（東）、y = X（北）");
  EXPECT_EQ(AxesOfItem(ItemOfAxes(SimaAxes::kXY)), SimaAxes::kXY);
}

// The columns apply to the text of coordinates alone: another format
// disables them, and their unfinished choice does not hold OK back; the
// axes apply wherever SIMA may be read. OK gives back every choice and
// keeps what the dialog does not edit.
TEST(SettingsDraft, TheFormatDecidesWhatApplies) {
  const ReadingSettings settings;
  SettingsDraft draft(settings);
  EXPECT_EQ(draft.Format(), ReadingFormat::kCoordinates);
  EXPECT_EQ(draft.Axes(), SimaAxes::kYX);
  EXPECT_TRUE(draft.ColumnsApply());
  EXPECT_FALSE(draft.AxesApply());
  draft.ClickColumn(4);
  EXPECT_FALSE(draft.Complete());
  for (const ReadingFormat format : {ReadingFormat::kSima, ReadingFormat::kAuto}) {
    draft.SetFormat(format);
    EXPECT_FALSE(draft.ColumnsApply());
    EXPECT_TRUE(draft.AxesApply());
    EXPECT_TRUE(draft.Complete());
  }
  draft.ClickColumn(3);
  draft.SetAxes(SimaAxes::kXY);
  draft.SetEncoding(InputEncoding::kAuto);
  const ReadingSettings applied = draft.Applied(settings);
  EXPECT_TRUE(std::holds_alternative<Detected>(applied.layout));
  EXPECT_EQ(ChosenAxes(applied), SimaAxes::kXY);
  EXPECT_EQ(applied.input_encoding, InputEncoding::kAuto);
  ASSERT_TRUE(ChosenColumns(applied)) << "kept for when the text of coordinates is chosen again";
  EXPECT_EQ(ChosenColumns(applied)->x, 4u);

  const SettingsDraft again(applied);
  EXPECT_EQ(again.Format(), ReadingFormat::kAuto);
  EXPECT_EQ(again.Axes(), SimaAxes::kXY);
  EXPECT_EQ(again.ColumnOf(Axis::kY), 3u);
}

// What the dialog does not edit stays: the columns' separator, through
// another format and back.
TEST(SettingsDraft, KeepsTheSeparatorOfTheColumns) {
  ReadingSettings settings;
  settings.layout = ByColumns{ChoiceOf(ColumnNumbers{0, 1, std::nullopt}), CellSeparator::kTab};
  SettingsDraft draft(settings);
  draft.SetFormat(ReadingFormat::kSima);
  const ReadingSettings as_sima = draft.Applied(settings);
  EXPECT_TRUE(std::holds_alternative<AsSima>(as_sima.layout));
  ASSERT_TRUE(as_sima.kept_columns);
  EXPECT_EQ(as_sima.kept_columns->separator, CellSeparator::kTab);

  SettingsDraft back(as_sima);
  EXPECT_FALSE(back.Automatic());
  back.SetFormat(ReadingFormat::kCoordinates);
  const ReadingSettings applied = back.Applied(as_sima);
  const auto* columns = std::get_if<ByColumns>(&applied.layout);
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(columns->separator, CellSeparator::kTab);
  EXPECT_FALSE(applied.kept_columns);
}

// The dialog's controls as it has them: every name, kind, place, caption,
// the group it stands in, and when it acts.
TEST(SettingsControls, EveryControlAsTheDialogHasIt) {
  struct Case {
    std::string_view name;
    SettingsControlKind kind;
    Bounds bounds;
    std::u16string_view caption;
    std::string_view group;
    Applies applies;
  };
  using enum SettingsControlKind;
  using enum Applies;
  const Case cases[] = {
      {"FormatGroup", kGroup, {8, 8, 504, 80}, u"読み方", "", kAlways},
      {"Format0", kRadioItem, {20, 28, 170, 18}, u"座標の並んだテキスト", "FormatGroup", kAlways},
      {"Format1", kRadioItem, {200, 28, 100, 18}, u"SIMA", "FormatGroup", kAlways},
      {"Format2", kRadioItem, {310, 28, 100, 18}, u"自動", "FormatGroup", kAlways},
      {"SimaAxesCaption", kLabel, {20, 56, 90, 18}, u"SIMA の座標:", "FormatGroup", kWithAxes},
      {"SimaAxes0", kRadioItem, {110, 56, 180, 18}, u"x = Y（東）、y = X（北）", "FormatGroup", kWithAxes},
      {"SimaAxes1", kRadioItem, {300, 56, 200, 18}, u"x = X、y = Y（ファイルの順）", "FormatGroup", kWithAxes},
      {"ColumnsGroup", kGroup, {8, 96, 504, 280}, u"座標の列", "", kWithColumns},
      {"AutomaticColumns", kRadioItem, {20, 116, 300, 18}, u"自動（数値の数で決める）", "ColumnsGroup", kWithColumns},
      {"ChosenColumns",
       kRadioItem,
       {20, 138, 300, 18},
       u"列を指定する（表の列の見出しをクリック）",
       "ColumnsGroup",
       kWithColumns},
      {"GridHint",
       kLabel,
       {40, 160, 460, 14},
       u"列の見出しをクリックすると、X、Y、Z の順に割り当てます。",
       "ColumnsGroup",
       kWithColumns},
      {"Grid", kGrid, {40, 178, 460, 150}, u"", "ColumnsGroup", kWithColumns},
      {"Choice", kChoiceText, {40, 336, 250, 16}, u"", "ColumnsGroup", kWithColumns},
      {"SwapXY", kPushButton, {300, 332, 110, 24}, u"X と Y を入れ替え", "ColumnsGroup", kWithColumns},
      {"ClearZ", kPushButton, {416, 332, 84, 24}, u"Z なし", "ColumnsGroup", kWithColumns},
      {"EncodingGroup", kGroup, {8, 384, 504, 56}, u"文字コード", "", kAlways},
      {"Encoding0", kRadioItem, {20, 408, 140, 18}, u"Shift-JIS", "EncodingGroup", kAlways},
      {"Encoding1", kRadioItem, {170, 408, 140, 18}, u"UTF-8", "EncodingGroup", kAlways},
      {"Encoding2", kRadioItem, {320, 408, 140, 18}, u"自動", "EncodingGroup", kAlways},
      {"Ok", kOk, {336, 452, 84, 26}, u"OK", "", kWhenComplete},
      {"Cancel", kCancel, {428, 452, 84, 26}, u"キャンセル", "", kAlways},
  };
  ASSERT_EQ(std::size(cases), kSettingsControls.size());
  for (std::size_t i = 0; i < kSettingsControls.size(); ++i) {
    const Case& c = cases[i];
    const SettingsControlLayout& control = kSettingsControls[i];
    EXPECT_EQ(control.name, c.name);
    EXPECT_EQ(control.kind, c.kind) << c.name;
    EXPECT_TRUE(control.bounds == c.bounds) << c.name;
    EXPECT_TRUE(control.caption == c.caption) << c.name;
    EXPECT_EQ(control.group ? Control(*control.group).name : "", c.group) << c.name;
    EXPECT_EQ(control.applies, c.applies) << c.name;
    // A control in a group stands inside it.
    if (control.group) {
      const Bounds& group = Control(*control.group).bounds;
      EXPECT_TRUE(control.bounds.left >= group.left && control.bounds.top >= group.top &&
                  control.bounds.left + control.bounds.width <= group.left + group.width &&
                  control.bounds.top + control.bounds.height <= group.top + group.height)
          << c.name;
    }
  }
  EXPECT_TRUE(kSettingsDialog.caption == u"読み込みの設定");
  EXPECT_EQ(kSettingsDialog.client_width, 520);
  EXPECT_EQ(kSettingsDialog.client_height, 488);
  EXPECT_EQ(kSettingsDialog.grid_rows, 10u);
}

// The names of the controls that do not act while the draft is as it is.
std::set<std::string_view> NotActing(const SettingsDraft& draft) {
  std::set<std::string_view> names;
  for (const SettingsControlLayout& control : kSettingsControls) {
    if (!Acts(control, draft)) names.insert(control.name);
  }
  return names;
}

// The columns' controls act with the text of coordinates alone, the SIMA
// axes' wherever SIMA may be read, and OK once the columns chosen are
// complete where they apply.
TEST(SettingsControls, WhatActsFollowsTheFormat) {
  const std::set<std::string_view> columns = {"ColumnsGroup", "AutomaticColumns", "ChosenColumns", "GridHint",
                                              "Grid",         "Choice",           "SwapXY",        "ClearZ"};
  const std::set<std::string_view> axes = {"SimaAxesCaption", "SimaAxes0", "SimaAxes1"};
  SettingsDraft draft;
  EXPECT_EQ(NotActing(draft), axes);
  draft.ClickColumn(2);  // Y is missing
  std::set<std::string_view> with_ok = axes;
  with_ok.insert("Ok");
  EXPECT_EQ(NotActing(draft), with_ok);
  for (const ReadingFormat format : {ReadingFormat::kSima, ReadingFormat::kAuto}) {
    draft.SetFormat(format);
    EXPECT_EQ(NotActing(draft), columns) << static_cast<int>(format);
  }
}

// A press of a row does to the draft what its control stands for, and the
// row of the item chosen is the one Chosen names.
TEST(SettingsControls, APressChangesTheDraft) {
  using enum SettingsControlId;
  const auto chosen = [](const SettingsDraft& draft) {
    std::set<std::string_view> names;
    for (const SettingsControlLayout& control : kSettingsControls) {
      if (Chosen(control, draft)) names.insert(control.name);
    }
    return names;
  };
  SettingsDraft draft;
  EXPECT_EQ(chosen(draft), (std::set<std::string_view>{"Format0", "SimaAxes0", "AutomaticColumns", "Encoding0"}));
  for (const SettingsControlId id : {kFormatAutomatic, kSimaAxesXY, kColumnsChosen, kEncodingUtf8}) {
    Press(Control(id), draft);
  }
  EXPECT_EQ(draft.Format(), ReadingFormat::kAuto);
  EXPECT_EQ(draft.Axes(), SimaAxes::kXY);
  EXPECT_FALSE(draft.Automatic());
  EXPECT_EQ(draft.Encoding(), InputEncoding::kUtf8);
  EXPECT_EQ(chosen(draft), (std::set<std::string_view>{"Format2", "SimaAxes1", "ChosenColumns", "Encoding1"}));

  draft.SetFormat(ReadingFormat::kCoordinates);
  for (const std::size_t column : {2, 1, 3}) draft.ClickColumn(column);
  Press(Control(kSwapXY), draft);
  Press(Control(kClearZ), draft);
  EXPECT_EQ(ChoiceText(draft), u"X: 2 列目、Y: 3 列目、Z: なし");
  // The grid, OK and Cancel change nothing by a press.
  for (const SettingsControlId id : {kGrid, kOk, kCancel, kGridHint, kColumnsGroup}) Press(Control(id), draft);
  EXPECT_EQ(ChoiceText(draft), u"X: 2 列目、Y: 3 列目、Z: なし");
  EXPECT_EQ(chosen(draft), (std::set<std::string_view>{"Format0", "SimaAxes1", "ChosenColumns", "Encoding1"}));
  Press(Control(kColumnsAutomatic), draft);
  EXPECT_FALSE(draft.Columns());
}

}  // namespace
}  // namespace lintaro::window
