// The settings dialog in Qt: how the file is read (a text of coordinates,
// SIMA or automatic, and SIMA's axes), where the coordinates stand
// (automatic, or the columns chosen in a grid of the file's first rows) and
// the encoding. It renders the table of window/settings_dialog.h, each row
// a widget named as the row is, and edits a SettingsDraft; a control the
// draft says does not act is disabled.
#pragma once

#include <QDialog>
#include <array>

#include "window/settings_dialog.h"

class QAbstractButton;
class QLabel;
class QTableWidget;

namespace lintaro::qt {

class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // `read_grid` gives the grid's rows for the draft, at once and again
  // whenever the draft's choices cut them otherwise (window::GridChanged).
  SettingsDialog(QWidget* owner, const window::SettingsDraft& draft, window::GridReader read_grid);

  const window::SettingsDraft& Draft() const { return draft_; }
  // As a click on the head of `column` in the grid.
  void ClickColumn(int column);

 private:
  // Builds the control of `row` inside `parent`, placed there.
  QWidget* CreateControl(const window::SettingsControlLayout& row, QWidget* parent);
  QTableWidget* CreateGrid(QWidget* parent);
  // `button`, whose click is a press of `row` (window::Press).
  QAbstractButton* Pressing(QAbstractButton* button, const window::SettingsControlLayout& row);
  // The controls as the draft stands: the chosen items, the grid's heads,
  // the choice's text, which controls act.
  void Refresh();
  // The grid's rows anew from `grid`, or, without rows, the line saying why
  // in its place.
  void Fill(const window::SettingsGrid& grid);

  window::SettingsDraft draft_;
  window::GridReader read_grid_;
  // The draft the grid was read for.
  window::SettingsDraft grid_draft_;
  std::array<QWidget*, window::kSettingsControlCount> controls_{};
  QTableWidget* grid_ = nullptr;
  QLabel* why_empty_ = nullptr;
};

}  // namespace lintaro::qt
