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

SettingsDraft::SettingsDraft(const ReadingSettings& settings)
    : automatic_(!settings.columns),
      encoding_(settings.input_encoding),
      format_(settings.format),
      axes_(settings.sima_axes) {
  if (settings.columns) columns_ = {settings.columns->x, settings.columns->y, settings.columns->z};
}

ReadingSettings SettingsDraft::Applied(ReadingSettings settings) const {
  settings.columns = Columns();
  settings.input_encoding = encoding_;
  settings.format = format_;
  settings.sima_axes = axes_;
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

bool GridChanged(const SettingsDraft& shown, const SettingsDraft& now) { return shown.Encoding() != now.Encoding(); }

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

InputFormat FormatOfItem(int index) {
  switch (index) {
    case 1:
      return InputFormat::kSima;
    case 2:
      return InputFormat::kAuto;
    default:
      break;
  }
  return InputFormat::kCoordinates;
}

int ItemOfFormat(InputFormat format) {
  switch (format) {
    case InputFormat::kSima:
      return 1;
    case InputFormat::kAuto:
      return 2;
    case InputFormat::kCoordinates:
      break;
  }
  return 0;
}

SimaAxes AxesOfItem(int index) { return index == 1 ? SimaAxes::kXY : SimaAxes::kYX; }

int ItemOfAxes(SimaAxes axes) { return axes == SimaAxes::kXY ? 1 : 0; }

}  // namespace lintaro::window
