#include "radio_group.h"

#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>

namespace lintaro::qt {

TRadioGroup::TRadioGroup(std::u16string_view caption, std::span<const std::u16string_view> items, QWidget* parent)
    : QGroupBox(QStringView(caption).toString(), parent) {
  for (const std::u16string_view item : items) {
    auto* button = new QRadioButton(QStringView(item).toString(), this);
    connect(button, &QRadioButton::toggled, this, &TRadioGroup::UpdateTabStop);
    items_.push_back(button);
  }
  UpdateTabStop();
}

void TRadioGroup::UpdateTabStop() {
  // The group is one stop of the tab order: its chosen item, or its first
  // while none is chosen. The arrow keys move between the items.
  const int chosen = std::max(ItemIndex(), 0);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    items_[i]->setFocusPolicy(static_cast<int>(i) == chosen ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

int TRadioGroup::ItemIndex() const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->isChecked()) return static_cast<int>(i);
  }
  return -1;
}

void TRadioGroup::SetItemIndex(int index) { Item(index)->setChecked(true); }

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  // The items share the room below the caption in equal rows. The group's
  // contents rectangle already starts below its caption.
  const QRect room = contentsRect().adjusted(8, 0, -2, -2);
  const int rows = static_cast<int>(items_.size());
  for (int i = 0; i < rows; ++i) {
    const int top = room.top() + room.height() * i / rows;
    const int bottom = room.top() + room.height() * (i + 1) / rows;
    items_[static_cast<std::size_t>(i)]->setGeometry(room.left(), top, room.width(), bottom - top);
  }
}

}  // namespace lintaro::qt
