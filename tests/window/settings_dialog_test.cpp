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
  SettingsDraft draft(ColumnNumbers{1, 2, 3}, InputEncoding::kUtf8);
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

TEST(SettingsDraft, EncodingItems) {
  for (const InputEncoding encoding : {InputEncoding::kCp932, InputEncoding::kUtf8, InputEncoding::kAuto}) {
    EXPECT_EQ(EncodingOfItem(ItemOfEncoding(encoding)), encoding);
  }
  EXPECT_EQ(ItemOfEncoding(InputEncoding::kCp932), 0);
}

}  // namespace
}  // namespace lintaro::window
