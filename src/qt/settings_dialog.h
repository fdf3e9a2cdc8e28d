// The settings dialog in Qt: how the file is read (a text of coordinates,
// SIMA or automatic, and SIMA's axes), where the coordinates stand
// (automatic, or the columns chosen in a grid of the file's first rows) and
// the encoding. It renders window/settings_dialog.h and edits a
// SettingsDraft; the controls the draft says do not apply are disabled.
#pragma once

#include <QDialog>

#include "window/settings_dialog.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace lintaro::qt {

class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // `read_grid` gives the grid's rows for the draft, at once and again
  // whenever the draft's choices cut them otherwise.
  SettingsDialog(QWidget* owner, const window::SettingsDraft& draft, window::GridReader read_grid);

  const window::SettingsDraft& Draft() const { return draft_; }
  // As a click on the head of `column` in the grid.
  void ClickColumn(int column);

 private:
  // The grid's rows anew from `grid`, or, without rows, the line saying why
  // in its place.
  void Fill(const window::SettingsGrid& grid);
  void Refresh();

  window::SettingsDraft draft_;
  window::GridReader read_grid_;
  // The draft the grid was read for.
  window::SettingsDraft grid_draft_;
  QButtonGroup* formats_;
  QLabel* axes_caption_;
  QButtonGroup* axes_;
  QWidget* columns_;
  QRadioButton* automatic_;
  QRadioButton* chosen_;
  QTableWidget* grid_;
  QLabel* why_empty_;
  QLabel* choice_;
  QPushButton* ok_;
  QButtonGroup* encodings_;
};

}  // namespace lintaro::qt
