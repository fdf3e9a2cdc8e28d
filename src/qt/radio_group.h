// A captioned group of exclusive choices, one below the other, with the index
// of the chosen one: the window's mode group.
#pragma once

#include <QGroupBox>
#include <span>
#include <string_view>
#include <vector>

class QRadioButton;

namespace lintaro::qt {

class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  TRadioGroup(std::u16string_view caption, std::span<const std::u16string_view> items, QWidget* parent);
  // -1 when none is chosen.
  int ItemIndex() const;
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateTabStop();

  std::vector<QRadioButton*> items_;
};

}  // namespace lintaro::qt
