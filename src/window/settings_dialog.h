// The settings dialog, once for every toolkit: what it shows (the table of
// its controls: their kinds, places, captions, groups and when each acts)
// and what its controls do to the settings it edits. The settings last
// while the program runs; the dialog edits a copy and gives it back on OK.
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
#include <cstdint>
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

// How the file is read, as the dialog's 読み方 offers it.
enum class ReadingFormat { kCoordinates, kSima, kAuto };

// The draft's choices, each made with radio items (SettingsDraft::Item).
enum class Choice {
  kNone,
  kFormat,    // FormatOfItem
  kSimaAxes,  // AxesOfItem
  kColumns,   // 0 automatic, 1 chosen in the grid
  kEncoding,  // EncodingOfItem
};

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
  ReadingFormat Format() const { return format_; }
  void SetFormat(ReadingFormat format) { format_ = format; }
  SimaAxes Axes() const { return axes_; }
  void SetAxes(SimaAxes axes) { axes_ = axes; }
  // The controls of the columns (automatic or chosen, the grid, the swap,
  // Z none) act: the file is read as a text of coordinates. Else they are
  // shown disabled.
  bool ColumnsApply() const { return format_ == ReadingFormat::kCoordinates; }
  // The SIMA axes' items act: the file may be read as SIMA.
  bool AxesApply() const { return format_ != ReadingFormat::kCoordinates; }

  // The index of the item chosen in `choice`, and choosing another;
  // Choice::kNone has no items.
  int Item(Choice choice) const;
  void SetItem(Choice choice, int item);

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
  ReadingFormat format_ = ReadingFormat::kCoordinates;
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

// The encoding of the item of the encoding group at `index`, and back; the
// same for the format's group and the SIMA axes' items.
InputEncoding EncodingOfItem(int index);
int ItemOfEncoding(InputEncoding encoding);
ReadingFormat FormatOfItem(int index);
int ItemOfFormat(ReadingFormat format);
SimaAxes AxesOfItem(int index);
int ItemOfAxes(SimaAxes axes);

// The dialog's controls, in the order of kSettingsControls: the order they
// are made in, which is their tab order.
enum class SettingsControlId : std::uint8_t {
  kFormatGroup,
  kFormatCoordinates,
  kFormatSima,
  kFormatAutomatic,
  kSimaAxesCaption,
  kSimaAxesYX,
  kSimaAxesXY,
  kColumnsGroup,
  kColumnsAutomatic,
  kColumnsChosen,
  kGridHint,
  kGrid,
  kChoice,
  kSwapXY,
  kClearZ,
  kEncodingGroup,
  kEncodingCp932,
  kEncodingUtf8,
  kEncodingAutomatic,
  kOk,
  kCancel,
  kCount,
};
inline constexpr std::size_t kSettingsControlCount = static_cast<std::size_t>(SettingsControlId::kCount);

enum class SettingsControlKind {
  kGroup,       // a captioned frame around the controls that name it
  kLabel,       // its caption, one line
  kChoiceText,  // a label that shows what the draft chose: ChoiceText
  kRadioItem,   // an item of one of the draft's choices
  kPushButton,  // does to the draft what Press says
  kGrid,        // the file's first rows; a click on a column's head is ClickColumn
  kOk,          // the default button: closes the dialog with the draft
  kCancel,      // closes it without
};

// When a control acts; else it is shown disabled.
enum class Applies {
  kAlways,
  kWithColumns,   // SettingsDraft::ColumnsApply
  kWithAxes,      // SettingsDraft::AxesApply
  kWhenComplete,  // SettingsDraft::Complete
};

struct SettingsControlLayout {
  SettingsControlId id;
  // The name the control goes by in the dialog.
  std::string_view name;
  SettingsControlKind kind;
  // In the dialog's client area, at 96 dots per inch.
  Bounds bounds;
  std::u16string_view caption;
  // The group it stands in, if any.
  std::optional<SettingsControlId> group;
  Applies applies;
  // Of a radio item: the choice, and the item's index in it.
  Choice choice = Choice::kNone;
  int item = 0;
};

// The dialog's client area, its caption, and how many of the file's first
// rows the grid shows at most.
struct SettingsDialogLayout {
  std::u16string_view caption;
  int client_width;
  int client_height;
  std::size_t grid_rows;
};
inline constexpr SettingsDialogLayout kSettingsDialog = {kSettingsCaption, 520, 488, 10};

// Every control of the dialog: what it is, where it stands, what it says,
// when it acts. Both toolkits make the dialog and refresh it from these rows
// alone.
inline constexpr std::array<SettingsControlLayout, kSettingsControlCount> kSettingsControls = [] {
  using Id = SettingsControlId;
  using Kind = SettingsControlKind;
  constexpr std::optional<Id> kNoGroup = std::nullopt;
  // A row to a control, in as few lines as it takes.
  // clang-format off
  return std::array<SettingsControlLayout, kSettingsControlCount>{{
      {Id::kFormatGroup, "FormatGroup", Kind::kGroup, {8, 8, 504, 80}, kFormatCaption, kNoGroup, Applies::kAlways},
      {Id::kFormatCoordinates, "Format0", Kind::kRadioItem, {20, 28, 170, 18}, kFormatItems[0], Id::kFormatGroup,
       Applies::kAlways, Choice::kFormat, 0},
      {Id::kFormatSima, "Format1", Kind::kRadioItem, {200, 28, 100, 18}, kFormatItems[1], Id::kFormatGroup,
       Applies::kAlways, Choice::kFormat, 1},
      {Id::kFormatAutomatic, "Format2", Kind::kRadioItem, {310, 28, 100, 18}, kFormatItems[2], Id::kFormatGroup,
       Applies::kAlways, Choice::kFormat, 2},
      {Id::kSimaAxesCaption, "SimaAxesCaption", Kind::kLabel, {20, 56, 90, 18}, kSimaAxesCaption, Id::kFormatGroup,
       Applies::kWithAxes},
      {Id::kSimaAxesYX, "SimaAxes0", Kind::kRadioItem, {110, 56, 180, 18}, kSimaAxesItems[0], Id::kFormatGroup,
       Applies::kWithAxes, Choice::kSimaAxes, 0},
      {Id::kSimaAxesXY, "SimaAxes1", Kind::kRadioItem, {300, 56, 200, 18}, kSimaAxesItems[1], Id::kFormatGroup,
       Applies::kWithAxes, Choice::kSimaAxes, 1},
      {Id::kColumnsGroup, "ColumnsGroup", Kind::kGroup, {8, 96, 504, 280}, kColumnsGroupCaption, kNoGroup,
       Applies::kWithColumns},
      {Id::kColumnsAutomatic, "AutomaticColumns", Kind::kRadioItem, {20, 116, 300, 18}, kColumnsAutomatic,
       Id::kColumnsGroup, Applies::kWithColumns, Choice::kColumns, 0},
      {Id::kColumnsChosen, "ChosenColumns", Kind::kRadioItem, {20, 138, 300, 18}, kColumnsChosen, Id::kColumnsGroup,
       Applies::kWithColumns, Choice::kColumns, 1},
      {Id::kGridHint, "GridHint", Kind::kLabel, {40, 160, 460, 14}, kGridHint, Id::kColumnsGroup,
       Applies::kWithColumns},
      {Id::kGrid, "Grid", Kind::kGrid, {40, 178, 460, 150}, u"", Id::kColumnsGroup, Applies::kWithColumns},
      {Id::kChoice, "Choice", Kind::kChoiceText, {40, 336, 250, 16}, u"", Id::kColumnsGroup, Applies::kWithColumns},
      {Id::kSwapXY, "SwapXY", Kind::kPushButton, {300, 332, 110, 24}, kSwapXYButton, Id::kColumnsGroup,
       Applies::kWithColumns},
      {Id::kClearZ, "ClearZ", Kind::kPushButton, {416, 332, 84, 24}, kClearZ, Id::kColumnsGroup,
       Applies::kWithColumns},
      {Id::kEncodingGroup, "EncodingGroup", Kind::kGroup, {8, 384, 504, 56}, kEncodingCaption, kNoGroup,
       Applies::kAlways},
      {Id::kEncodingCp932, "Encoding0", Kind::kRadioItem, {20, 408, 140, 18}, kEncodingItems[0], Id::kEncodingGroup,
       Applies::kAlways, Choice::kEncoding, 0},
      {Id::kEncodingUtf8, "Encoding1", Kind::kRadioItem, {170, 408, 140, 18}, kEncodingItems[1], Id::kEncodingGroup,
       Applies::kAlways, Choice::kEncoding, 1},
      {Id::kEncodingAutomatic, "Encoding2", Kind::kRadioItem, {320, 408, 140, 18}, kEncodingItems[2],
       Id::kEncodingGroup, Applies::kAlways, Choice::kEncoding, 2},
      {Id::kOk, "Ok", Kind::kOk, {336, 452, 84, 26}, kOk, kNoGroup, Applies::kWhenComplete},
      {Id::kCancel, "Cancel", Kind::kCancel, {428, 452, 84, 26}, kCancel, kNoGroup, Applies::kAlways},
  }};
  // clang-format on
}();
static_assert(InIdentifierOrder(kSettingsControls), "kSettingsControls stands in the order of SettingsControlId");

constexpr const SettingsControlLayout& Control(SettingsControlId id) {
  return kSettingsControls[static_cast<std::size_t>(id)];
}

// Whether `control` acts while the draft is as it is.
bool Acts(const SettingsControlLayout& control, const SettingsDraft& draft);
// Whether `control`, a radio item, is the one its choice has chosen.
bool Chosen(const SettingsControlLayout& control, const SettingsDraft& draft);
// A press of `control`: a radio item chooses its item, the swap swaps X and
// Y, 「Z なし」 clears Z. The grid, OK and Cancel are not pressed so: the
// grid's clicks are ClickColumn's, and OK and Cancel close the dialog.
void Press(const SettingsControlLayout& control, SettingsDraft& draft);

}  // namespace lintaro::window
