// The settings dialog's behaviour without a toolkit: a click on a column's
// head, the swap, the choice it gives back.
#include "window/settings_dialog.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lintaro::window
