// The settings dialog, once for every toolkit: what it shows (its texts and
// the places of its controls at 96 dots per inch) and what its controls do
// to the settings it edits. The settings last while the program runs; the
// dialog edits a copy and gives it back on OK.
//
// Where the coordinates stand: automatic (the count of a line's fields
// decides, as always), or the columns of X, Y and, optionally, Z, chosen in a
// grid of the file's first rows: a click on a column's head assigns it to
// the axis whose turn it is, X, then Y, then Z, then X again. And how the
// file is read: Shift-JIS (code page 932), UTF-8, or automatic.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/cells.h"
#include "core/input_encoding.h"
#include "form_layout.h"

namespace lintaro::window {

enum class Axis { kX, kY, kZ };

// The settings as the dialog edits them.
class SettingsDraft {
 public:
  SettingsDraft() = default;
  SettingsDraft(std::optional<ColumnNumbers> columns, InputEncoding encoding);

  // Nothing: automatic. Columns count from 0.
  std::optional<ColumnNumbers> Columns() const;
  InputEncoding Encoding() const { return encoding_; }
  void SetEncoding(InputEncoding encoding) { encoding_ = encoding; }

  bool Automatic() const { return automatic_; }
  void SetAutomatic(bool automatic) { automatic_ = automatic; }
  // The column of `axis`, when one is assigned.
  std::optional<std::size_t> ColumnOf(Axis axis) const { return columns_[static_cast<std::size_t>(axis)]; }
  // The axis the next click on a column's head assigns.
  Axis NextAxis() const { return next_; }

  // A click on the head of `column`: the columns are chosen from now on,
  // `column` becomes the next axis's (taken from another axis that had it)
  // and the turn passes on.
  void ClickColumn(std::size_t column);
  void SwapXAndY();
  void ClearZ();
  // OK can be pressed: automatic, or X and Y both chosen.
  bool Complete() const;

 private:
  bool automatic_ = true;
  std::array<std::optional<std::size_t>, 3> columns_;
  Axis next_ = Axis::kX;
  InputEncoding encoding_ = InputEncoding::kCp932;
};

// The head of column `column` in the grid, as a spreadsheet names columns
// by number ("1", "2", …) and, when an axis has it, the axis:
//   u"3 (X)".
std::u16string ColumnHead(const SettingsDraft& draft, std::size_t column);
// What the draft chose, one line: u"X: 3 列目、Y: 2 列目、Z: 4 列目" or
// u"自動（数値の数で決めます）".
std::u16string ChoiceText(const SettingsDraft& draft);

// The dialog's other texts are in texts.h (kSettingsCaption and on).
inline constexpr std::u16string_view kGridHint = u"列の見出しをクリックすると、X、Y、Z の順に割り当てます。";
inline constexpr std::u16string_view kClearZ = u"Z なし";
inline constexpr std::array<std::u16string_view, 3> kEncodingItems = {kEncodingCp932, kEncodingUtf8,
                                                                      kEncodingAutomatic};
inline constexpr std::u16string_view kNoFileForGrid = u"ファイルを選ぶと、ここに最初の行が表示されます。";
inline constexpr std::u16string_view kOk = u"OK";
inline constexpr std::u16string_view kCancel = u"キャンセル";

// The encoding of the item of the encoding group at `index`, and back.
InputEncoding EncodingOfItem(int index);
int ItemOfEncoding(InputEncoding encoding);

// Places at 96 dots per inch, in the dialog's client area of 520 x 400.
struct SettingsDialogLayout {
  int client_width = 520;
  int client_height = 400;
  Bounds columns_group{8, 8, 504, 280};
  Bounds automatic{20, 28, 300, 18};
  Bounds chosen{20, 50, 300, 18};
  Bounds hint{40, 72, 460, 14};
  Bounds grid{40, 90, 460, 150};
  Bounds choice{40, 248, 250, 16};
  Bounds swap{300, 244, 110, 24};
  Bounds clear_z{416, 244, 84, 24};
  Bounds encoding_group{8, 296, 504, 56};
  std::array<Bounds, 3> encoding_items{{{20, 320, 140, 18}, {170, 320, 140, 18}, {320, 320, 140, 18}}};
  Bounds ok{336, 364, 84, 26};
  Bounds cancel{428, 364, 84, 26};
  // The grid shows at most this many of the file's first rows.
  std::size_t grid_rows = 10;
};
inline constexpr SettingsDialogLayout kSettingsDialog{};

}  // namespace lintaro::window
