// The settings dialog, once for every toolkit: what it shows (its texts and
// the places of its controls at 96 dots per inch) and what its controls do
// to the settings it edits. The settings last while the program runs; the
// dialog edits a copy and gives it back on OK.
//
// Where the coordinates stand: automatic (the count of a line's fields
// decides, as always), or the columns of X, Y and, optionally, Z, chosen in a
// grid of the file's first rows: a click on a column's head assigns it to
// the axis whose turn it is, X, then Y, then Z, then X again. How the file
// is read: as a text of coordinates, as SIMA, or automatic (SIMA when its
// first record looks like one), and for SIMA which coordinate is drawn to
// the right; the columns apply to the text of coordinates alone. And its
// encoding: Shift-JIS (code page 932), UTF-8, or automatic.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cells.h"
#include "core/conversion.h"
#include "core/input_encoding.h"
#include "core/sima.h"
#include "form_layout.h"
#include "reading_settings.h"
#include "texts.h"

namespace lintaro::window {

enum class Axis { kX, kY, kZ };

// The settings as the dialog edits them.
class SettingsDraft {
 public:
  SettingsDraft() = default;
  explicit SettingsDraft(const ReadingSettings& settings);

  // `settings` with what the draft chose: what OK gives back. The columns
  // are kept whatever the format, for when the coordinates' text is chosen
  // again.
  ReadingSettings Applied(ReadingSettings settings) const;

  // Nothing: automatic. Columns count from 0.
  std::optional<ColumnNumbers> Columns() const;
  InputEncoding Encoding() const { return encoding_; }
  void SetEncoding(InputEncoding encoding) { encoding_ = encoding; }
  InputFormat Format() const { return format_; }
  void SetFormat(InputFormat format) { format_ = format; }
  SimaAxes Axes() const { return axes_; }
  void SetAxes(SimaAxes axes) { axes_ = axes; }
  // The controls of the columns (automatic or chosen, the grid, the swap,
  // Z none) act: the file is read as a text of coordinates. Else they are
  // shown disabled.
  bool ColumnsApply() const { return format_ == InputFormat::kCoordinates; }
  // The SIMA axes' items act: the file may be read as SIMA.
  bool AxesApply() const { return format_ != InputFormat::kCoordinates; }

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
  // OK can be pressed: the columns do not apply, or are automatic, or X
  // and Y are both chosen.
  bool Complete() const;

 private:
  bool automatic_ = true;
  std::array<std::optional<std::size_t>, 3> columns_;
  Axis next_ = Axis::kX;
  InputEncoding encoding_ = InputEncoding::kCp932;
  InputFormat format_ = InputFormat::kCoordinates;
  SimaAxes axes_ = SimaAxes::kYX;
};

// What the grid shows: the first rows of the file chosen last, as cells,
// cut as the draft would read them; or, when there are none to show, a
// line saying why, in their place.
struct SettingsGrid {
  std::vector<std::vector<std::u16string>> rows;  // a blank line is a row of no cells
  std::u16string why_empty;                       // empty while there are rows
};

// The grid for a draft; the dialog asks again whenever GridChanged says so.
using GridReader = std::function<SettingsGrid(const SettingsDraft& draft)>;

// Whether the grid shown for `shown` must be read again for `now`: what
// cuts the file into rows and cells (its encoding) is not the same.
bool GridChanged(const SettingsDraft& shown, const SettingsDraft& now);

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
inline constexpr std::u16string_view kGridNoLines = u"ファイルに読み込める行がありません。";
// %1 is the file, %2 why (ReadingErrorReason, or the error's own text).
inline constexpr std::u16string_view kGridNotRead = u"%1 を読み込めませんでした。\n理由: %2";
inline constexpr std::u16string_view kOk = u"OK";
inline constexpr std::u16string_view kCancel = u"キャンセル";

inline constexpr std::array<std::u16string_view, 3> kFormatItems = {kFormatCoordinates, kFormatSima, kFormatAutomatic};
inline constexpr std::array<std::u16string_view, 2> kSimaAxesItems = {kSimaAxesYX, kSimaAxesXY};

// The encoding of the item of the encoding group at `index`, and back; the
// same for the format's group and the SIMA axes' items.
InputEncoding EncodingOfItem(int index);
int ItemOfEncoding(InputEncoding encoding);
InputFormat FormatOfItem(int index);
int ItemOfFormat(InputFormat format);
SimaAxes AxesOfItem(int index);
int ItemOfAxes(SimaAxes axes);

// Places at 96 dots per inch, in the dialog's client area of 520 x 488.
struct SettingsDialogLayout {
  int client_width = 520;
  int client_height = 488;
  Bounds format_group{8, 8, 504, 80};
  std::array<Bounds, 3> format_items{{{20, 28, 170, 18}, {200, 28, 100, 18}, {310, 28, 100, 18}}};
  Bounds sima_axes_caption{20, 56, 90, 18};
  std::array<Bounds, 2> sima_axes_items{{{110, 56, 180, 18}, {300, 56, 200, 18}}};
  Bounds columns_group{8, 96, 504, 280};
  Bounds automatic{20, 116, 300, 18};
  Bounds chosen{20, 138, 300, 18};
  Bounds hint{40, 160, 460, 14};
  Bounds grid{40, 178, 460, 150};
  Bounds choice{40, 336, 250, 16};
  Bounds swap{300, 332, 110, 24};
  Bounds clear_z{416, 332, 84, 24};
  Bounds encoding_group{8, 384, 504, 56};
  std::array<Bounds, 3> encoding_items{{{20, 408, 140, 18}, {170, 408, 140, 18}, {320, 408, 140, 18}}};
  Bounds ok{336, 452, 84, 26};
  Bounds cancel{428, 452, 84, 26};
  // The grid shows at most this many of the file's first rows.
  std::size_t grid_rows = 10;
};
inline constexpr SettingsDialogLayout kSettingsDialog{};

}  // namespace lintaro::window
