// The settings dialog on the Win32 API: how the file is read (a text of
// coordinates, SIMA or automatic, and SIMA's axes), where the coordinates
// stand (automatic, or the columns chosen in a grid of the file's first
// rows) and the file's encoding. It renders the table of
// window/settings_dialog.h, each row a child window, and edits a
// SettingsDraft. Modal to its owner while Execute runs.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base_window.h"
#include "window/settings_dialog.h"

namespace lintaro::win32 {

class SettingsDialog : public BaseWindow<SettingsDialog> {
 public:
  // Creates the dialog, hidden, at the DPI of its owner's monitor, which
  // `font` is drawn for. `rows`: the first rows of the file, as cells; none
  // before a file was chosen.
  SettingsDialog(HWND owner, HFONT font, const window::SettingsDraft& draft,
                 const std::vector<std::vector<std::u16string>>& rows);
  ~SettingsDialog();

  HWND Grid() const { return Control(window::SettingsControlId::kGrid); }
  // The control of the table's row `id`.
  HWND Control(window::SettingsControlId id) const { return controls_[static_cast<std::size_t>(id)]; }
  const window::SettingsDraft& Draft() const { return draft_; }

  // Shows it, with its owner disabled, until OK or Cancel; the draft on OK.
  std::optional<window::SettingsDraft> Execute();

  // The control identifier of the row `id`: IDOK and IDCANCEL for OK and
  // Cancel, which Enter and Escape press.
  static int IdOf(window::SettingsControlId id);

 private:
  friend class BaseWindow<SettingsDialog>;
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  HWND CreateControl(const window::SettingsControlLayout& row);
  void FillGrid(const std::vector<std::vector<std::u16string>>& rows);
  // The controls as the draft stands: the checked items, the grid's heads,
  // the choice's text, which controls act.
  void Refresh();
  void Close(bool accepted);

  HWND owner_;
  HFONT font_;
  int dpi_;
  std::array<HWND, window::kSettingsControlCount> controls_{};
  int columns_ = 0;
  window::SettingsDraft draft_;
  std::optional<bool> accepted_;
};

}  // namespace lintaro::win32
