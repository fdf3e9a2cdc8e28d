// The settings dialog in Qt: how the file is read (a text of coordinates,
// SIMA or automatic, and SIMA's axes), where the coordinates stand
// (automatic, or the columns chosen in a grid of the file's first rows) and
// the encoding. It renders the table of window/settings_dialog.h, each row
// a widget named as the row is, and edits a SettingsDraft; a control the
// draft says does not act is disabled.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "window/settings_dialog.h"

class QAbstractButton;
class QTableWidget;

namespace lintaro::qt {

class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // `rows`: the first rows of the file, as cells; none before a file was
  // chosen.
  SettingsDialog(QWidget* owner, const window::SettingsDraft& draft,
                 const std::vector<std::vector<std::u16string>>& rows);

  const window::SettingsDraft& Draft() const { return draft_; }
  // As a click on the head of `column` in the grid.
  void ClickColumn(int column);

 private:
  // Builds the control of `row` inside `parent`, placed there.
  QWidget* CreateControl(const window::SettingsControlLayout& row, QWidget* parent,
                         const std::vector<std::vector<std::u16string>>& rows);
  QTableWidget* CreateGrid(QWidget* parent, const std::vector<std::vector<std::u16string>>& rows);
  // `button`, whose click is a press of `row` (window::Press).
  QAbstractButton* Pressing(QAbstractButton* button, const window::SettingsControlLayout& row);
  // The controls as the draft stands: the chosen items, the grid's heads,
  // the choice's text, which controls act.
  void Refresh();

  window::SettingsDraft draft_;
  std::array<QWidget*, window::kSettingsControlCount> controls_{};
  QTableWidget* grid_ = nullptr;
};

}  // namespace lintaro::qt
