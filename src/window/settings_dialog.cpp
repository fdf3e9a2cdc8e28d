/*
 * Implements the dialog's draft and the per-control rules read from kSettingsControls. A draft is
 * built from the live settings and changed by Press, SetItem and ClickColumn as the controls are
 * used. Acts, Chosen, ColumnHead and ChoiceText read it to refresh the controls, and Applied turns
 * it back into settings on OK. The item and enum mappings pair up so that each radio group's index
 * maps to its enum and back, and an unknown index falls back to item 0.
 */
#include "settings_dialog.h"

#include "message_texts.h"

namespace lintaro::window {
namespace {

// The axes turn in order: X to Y, Y to Z, and Z back to X.
Axis After(Axis axis) {
  switch (axis) {
    case Axis::kX:
      return Axis::kY;
    case Axis::kY:
      return Axis::kZ;
    case Axis::kZ:
      break;
  }
  return Axis::kX;
}

}  // namespace

namespace {

// ByLines and ByColumns both map to kCoordinates; the draft tells them apart by `automatic_`.
ReadingFormat FormatOf(const Layout& layout) {
  if (std::holds_alternative<AsSima>(layout)) return ReadingFormat::kSima;
  if (std::holds_alternative<Detected>(layout)) return ReadingFormat::kAuto;
  return ReadingFormat::kCoordinates;
}

}  // namespace

// The draft is automatic exactly when no columns are chosen or kept. So a SIMA reading with kept
// columns opens with those columns shown as chosen.
SettingsDraft::SettingsDraft(const ReadingSettings& settings)
    : encoding_(settings.input_encoding), format_(FormatOf(settings.layout)), axes_(ChosenAxes(settings)) {
  const std::optional<ColumnNumbers> columns = ChosenColumns(settings);
  automatic_ = !columns;
  if (columns) columns_ = {columns->x, columns->y, columns->z};
}

// The columns are built before the layout is overwritten, because their separator and decimal mark
// are read from the incoming settings, whether active or kept.
ReadingSettings SettingsDraft::Applied(ReadingSettings settings) const {
  std::optional<ByColumns> columns;
  if (const std::optional<ColumnNumbers> numbers = Columns()) {
    columns = ByColumns{ChoiceOf(*numbers), SeparatorOf(settings), DecimalOf(settings)};
  }
  settings.input_encoding = encoding_;
  // For coordinates this clears the kept columns for good, so choosing automatic drops the earlier
  // columns. The other formats set `kept_columns` again at the end.
  settings.kept_columns.reset();
  settings.kept_axes = axes_;
  switch (format_) {
    case ReadingFormat::kCoordinates:
      if (columns) {
        settings.layout = std::move(*columns);
      } else {
        settings.layout = ByLines{};
      }
      return settings;
    case ReadingFormat::kSima:
      settings.layout = AsSima{axes_};
      break;
    case ReadingFormat::kAuto:
      settings.layout = Detected{axes_};
      break;
  }
  // The kept columns are nullopt when the draft is automatic or X or Y is unassigned.
  settings.kept_columns = std::move(columns);
  return settings;
}

std::optional<ColumnNumbers> SettingsDraft::Columns() const {
  // Z is optional, but X and Y must both be assigned.
  if (automatic_ || !columns_[0] || !columns_[1]) return std::nullopt;
  return ColumnNumbers{*columns_[0], *columns_[1], columns_[2]};
}

// For example, take X=2, Y=5, no Z and the turn at Z. A click on 2 clears X, sets Z=2 and passes
// the turn to X, leaving X unassigned, Y=5, Z=2; Complete is then false until X is chosen again.
void SettingsDraft::ClickColumn(std::size_t column) {
  automatic_ = false;
  // A column is first taken from any axis that holds it, so one column never serves two axes.
  for (std::optional<std::size_t>& assigned : columns_) {
    if (assigned == column) assigned.reset();
  }
  columns_[static_cast<std::size_t>(next_)] = column;
  next_ = After(next_);
}

// The turn (`next_`) is left where it was.
void SettingsDraft::SwapXAndY() { std::swap(columns_[0], columns_[1]); }

void SettingsDraft::ClearZ() {
  columns_[2].reset();
  // The turn moves off Z, so the next click starts again at X instead of refilling the Z just
  // cleared.
  if (next_ == Axis::kZ) next_ = Axis::kX;
}

bool SettingsDraft::Complete() const { return !ColumnsApply() || automatic_ || (columns_[0] && columns_[1]); }

int SettingsDraft::Item(Choice choice) const {
  switch (choice) {
    case Choice::kFormat:
      return ItemOfFormat(format_);
    case Choice::kSimaAxes:
      return ItemOfAxes(axes_);
    case Choice::kColumns:
      return automatic_ ? 0 : 1;
    case Choice::kEncoding:
      return ItemOfEncoding(encoding_);
    case Choice::kNone:
      break;
  }
  return 0;
}

void SettingsDraft::SetItem(Choice choice, int item) {
  switch (choice) {
    case Choice::kFormat:
      format_ = FormatOfItem(item);
      break;
    case Choice::kSimaAxes:
      axes_ = AxesOfItem(item);
      break;
    case Choice::kColumns:
      // Any item other than 0 means the columns are chosen in the grid.
      automatic_ = item == 0;
      break;
    case Choice::kEncoding:
      encoding_ = EncodingOfItem(item);
      break;
    case Choice::kNone:
      break;
  }
}

// Only the encoding is compared. The draft holds no separator, and format and column choices
// change which columns are marked, not how the cells are cut.
bool GridChanged(const SettingsDraft& shown, const SettingsDraft& now) { return shown.Encoding() != now.Encoding(); }

std::u16string ColumnHead(const SettingsDraft& draft, std::size_t column) {
  // Heads count from 1: column index 2 is headed "3".
  const std::u16string number = Decimal(std::uint64_t{column + 1});
  for (std::size_t axis = 0; axis < kAxisNames.size(); ++axis) {
    // An automatic draft marks no axes, even though `columns_` may still hold earlier choices.
    if (!draft.Automatic() && draft.ColumnOf(static_cast<Axis>(axis)) == column) {
      return Fill(kColumnHeadWithAxis, {number, kAxisNames[axis]});
    }
  }
  return number;
}

std::u16string ChoiceText(const SettingsDraft& draft) {
  if (draft.Automatic()) return std::u16string(kChoiceAutomatic);
  std::u16string text;
  for (std::size_t axis = 0; axis < kAxisNames.size(); ++axis) {
    if (axis != 0) text += kReportListSeparator;
    const std::optional<std::size_t> column = draft.ColumnOf(static_cast<Axis>(axis));
    // An axis without a column shows kChoiceNoColumn in place of its number.
    text += Fill(kChoiceAxis, {kAxisNames[axis], column ? Fill(kChoiceColumn, {Decimal(std::uint64_t{*column + 1})})
                                                        : std::u16string(kChoiceNoColumn)});
  }
  return text;
}

// Index 0 and any unknown index give Shift-JIS, the inverse of ItemOfEncoding's 0.
InputEncoding EncodingOfItem(int index) {
  switch (index) {
    case 1:
      return InputEncoding::kUtf8;
    case 2:
      return InputEncoding::kAuto;
    default:
      break;
  }
  return InputEncoding::kCp932;
}

int ItemOfEncoding(InputEncoding encoding) {
  switch (encoding) {
    case InputEncoding::kUtf8:
      return 1;
    case InputEncoding::kAuto:
      return 2;
    case InputEncoding::kCp932:
      break;
  }
  return 0;
}

ReadingFormat FormatOfItem(int index) {
  switch (index) {
    case 1:
      return ReadingFormat::kSima;
    case 2:
      return ReadingFormat::kAuto;
    default:
      break;
  }
  return ReadingFormat::kCoordinates;
}

int ItemOfFormat(ReadingFormat format) {
  switch (format) {
    case ReadingFormat::kSima:
      return 1;
    case ReadingFormat::kAuto:
      return 2;
    case ReadingFormat::kCoordinates:
      break;
  }
  return 0;
}

// Any index but 1 gives kYX.
SimaAxes AxesOfItem(int index) { return index == 1 ? SimaAxes::kXY : SimaAxes::kYX; }

int ItemOfAxes(SimaAxes axes) { return axes == SimaAxes::kXY ? 1 : 0; }

bool Acts(const SettingsControlLayout& control, const SettingsDraft& draft) {
  switch (control.applies) {
    case Applies::kWithColumns:
      return draft.ColumnsApply();
    case Applies::kWithAxes:
      return draft.AxesApply();
    case Applies::kWhenComplete:
      return draft.Complete();
    case Applies::kAlways:
      break;
  }
  return true;
}

// kNone is excluded first, because Item returns 0 for it and would otherwise match every control
// whose `item` is 0.
bool Chosen(const SettingsControlLayout& control, const SettingsDraft& draft) {
  return control.choice != Choice::kNone && draft.Item(control.choice) == control.item;
}

// Radio items are recognised by their choice and buttons by their id; labels, groups, the grid, OK
// and Cancel change nothing here.
void Press(const SettingsControlLayout& control, SettingsDraft& draft) {
  if (control.choice != Choice::kNone) {
    draft.SetItem(control.choice, control.item);
  } else if (control.id == SettingsControlId::kSwapXY) {
    draft.SwapXAndY();
  } else if (control.id == SettingsControlId::kClearZ) {
    draft.ClearZ();
  }
}

}  // namespace lintaro::window
