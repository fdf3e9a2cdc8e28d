#include "settings_dialog.h"

#include "message_texts.h"

namespace lintaro::window {
namespace {

constexpr std::array<char16_t, 3> kAxisLetters = {u'X', u'Y', u'Z'};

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

ReadingFormat FormatOf(const Layout& layout) {
  if (std::holds_alternative<AsSima>(layout)) return ReadingFormat::kSima;
  if (std::holds_alternative<Detected>(layout)) return ReadingFormat::kAuto;
  return ReadingFormat::kCoordinates;
}

}  // namespace

SettingsDraft::SettingsDraft(const ReadingSettings& settings)
    : encoding_(settings.input_encoding), format_(FormatOf(settings.layout)), axes_(ChosenAxes(settings)) {
  const std::optional<ColumnNumbers> columns = ChosenColumns(settings);
  automatic_ = !columns;
  if (columns) columns_ = {columns->x, columns->y, columns->z};
}

ReadingSettings SettingsDraft::Applied(ReadingSettings settings) const {
  std::optional<ByColumns> columns;
  if (const std::optional<ColumnNumbers> numbers = Columns()) {
    columns = ByColumns{ChoiceOf(*numbers), SeparatorOf(settings), DecimalOf(settings)};
  }
  settings.input_encoding = encoding_;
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
  settings.kept_columns = std::move(columns);
  return settings;
}

std::optional<ColumnNumbers> SettingsDraft::Columns() const {
  if (automatic_ || !columns_[0] || !columns_[1]) return std::nullopt;
  return ColumnNumbers{*columns_[0], *columns_[1], columns_[2]};
}

void SettingsDraft::ClickColumn(std::size_t column) {
  automatic_ = false;
  for (std::optional<std::size_t>& assigned : columns_) {
    if (assigned == column) assigned.reset();
  }
  columns_[static_cast<std::size_t>(next_)] = column;
  next_ = After(next_);
}

void SettingsDraft::SwapXAndY() { std::swap(columns_[0], columns_[1]); }

void SettingsDraft::ClearZ() {
  columns_[2].reset();
  if (next_ == Axis::kZ) next_ = Axis::kX;
}

bool SettingsDraft::Complete() const { return !ColumnsApply() || automatic_ || (columns_[0] && columns_[1]); }

std::u16string ColumnHead(const SettingsDraft& draft, std::size_t column) {
  std::u16string head = Decimal(std::uint64_t{column + 1});
  for (std::size_t axis = 0; axis < kAxisLetters.size(); ++axis) {
    if (!draft.Automatic() && draft.ColumnOf(static_cast<Axis>(axis)) == column) {
      head += u" (";
      head += kAxisLetters[axis];
      head += u')';
    }
  }
  return head;
}

std::u16string ChoiceText(const SettingsDraft& draft) {
  if (draft.Automatic()) return u"自動（数値の数で決めます）";
  std::u16string text;
  for (std::size_t axis = 0; axis < kAxisLetters.size(); ++axis) {
    if (axis != 0) text += u"、";
    text += kAxisLetters[axis];
    text += u": ";
    const std::optional<std::size_t> column = draft.ColumnOf(static_cast<Axis>(axis));
    text += column ? Decimal(std::uint64_t{*column + 1}) + u" 列目" : std::u16string(u"なし");
  }
  return text;
}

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

SimaAxes AxesOfItem(int index) { return index == 1 ? SimaAxes::kXY : SimaAxes::kYX; }

int ItemOfAxes(SimaAxes axes) { return axes == SimaAxes::kXY ? 1 : 0; }

}  // namespace lintaro::window
