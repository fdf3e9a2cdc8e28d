// The settings dialog on the Win32 API: how the file is read (a text of
// coordinates, SIMA or automatic, and SIMA's axes), where the coordinates
// stand (automatic, or the columns chosen in a grid of the file's first
// rows) and the file's encoding. It renders window/settings_dialog.h and
// edits a SettingsDraft. Modal to its owner while Execute runs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "window/settings_dialog.h"

namespace lintaro::win32 {

class SettingsDialog {
 public:
  // Creates the dialog, hidden, at the DPI of its owner's monitor, which
  // `font` is drawn for. `rows`: the first rows of the file, as cells; none
  // before a file was chosen.
  SettingsDialog(HWND owner, HFONT font, const window::SettingsDraft& draft,
                 const std::vector<std::vector<std::u16string>>& rows);
  ~SettingsDialog();
  SettingsDialog(const SettingsDialog&) = delete;
  SettingsDialog& operator=(const SettingsDialog&) = delete;

  HWND Handle() const { return handle_; }
  HWND Grid() const { return grid_; }
  const window::SettingsDraft& Draft() const { return draft_; }

  // Shows it, with its owner disabled, until OK or Cancel; the draft on OK.
  std::optional<window::SettingsDraft> Execute();

  // The control identifiers, for tests that press them.
  enum Id : int {
    kAutomatic = 101,
    kChosen,
    kSwap,
    kClearZ,
    kGrid,
    kChoice,
    kHint,
    kColumnsGroup,
    kSimaAxesCaption,
    kFirstEncoding = 120,
    kFirstFormat = 130,
    kFirstSimaAxes = 140,
  };

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  HWND Create(const wchar_t* window_class, std::u16string_view text, DWORD style, const window::Bounds& at, int id,
              DWORD extended_style = 0);
  // The controls as the draft stands: the checked items, the grid's heads,
  // which controls act, whether OK can be pressed.
  void Refresh();
  void Close(bool accepted);

  HWND owner_;
  HFONT font_;
  int dpi_;
  HWND handle_ = nullptr;
  HWND grid_ = nullptr;
  HWND choice_ = nullptr;
  HWND automatic_ = nullptr;
  HWND chosen_ = nullptr;
  int columns_ = 0;
  window::SettingsDraft draft_;
  std::optional<bool> accepted_;
};

}  // namespace lintaro::win32
