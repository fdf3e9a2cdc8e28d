// The settings dialog on the Win32 API: how the file is read (a text of
// coordinates, SIMA or automatic, and SIMA's axes), where the coordinates
// stand (automatic, or the columns chosen in a grid of the file's first
// rows) and the file's encoding. It renders window/settings_dialog.h and
// edits a SettingsDraft. Modal to its owner while Execute runs.
//
// The grid's column heads take a click of the mouse, and the keyboard as
// the heads of a details list do where they take the focus: the grid is
// one stop of the Tab key, whose focus is on a head (a focus rectangle
// around it); Left and Right (Home, End) move it from head to head, Space
// or Enter chooses the head's column as a click does, Up and Down scroll
// the rows.
#pragma once

#include <windows.h>

#include <optional>

#include "window/settings_dialog.h"

namespace lintaro::win32 {

class SettingsDialog {
 public:
  // Creates the dialog, hidden, at the DPI of its owner's monitor, which
  // `font` is drawn for. `read_grid` gives the grid's rows for the draft,
  // at once and again whenever the draft's choices cut them otherwise.
  SettingsDialog(HWND owner, HFONT font, const window::SettingsDraft& draft, window::GridReader read_grid);
  ~SettingsDialog();
  SettingsDialog(const SettingsDialog&) = delete;
  SettingsDialog& operator=(const SettingsDialog&) = delete;

  HWND Handle() const { return handle_; }
  HWND Grid() const { return grid_; }
  // The grid's row of column heads.
  HWND Heads() const { return heads_; }
  // The head the keyboard is on.
  int FocusedHead() const { return focused_head_; }
  const window::SettingsDraft& Draft() const { return draft_; }

  // Shows it, with its owner disabled, until OK or Cancel; the draft on OK.
  std::optional<window::SettingsDraft> Execute();

  // The control identifiers, for tests that find the controls.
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
    kGridWhyEmpty,
    kFirstEncoding = 120,
    kFirstFormat = 130,
    kFirstSimaAxes = 140,
  };

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK GridProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR subclass,
                                        DWORD_PTR data);
  static LRESULT CALLBACK HeadsProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR subclass,
                                         DWORD_PTR data);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // The keys the focused heads take; false for those they leave to the
  // dialog.
  bool HeadsKey(WPARAM key);
  HWND Create(const wchar_t* window_class, std::u16string_view text, DWORD style, const window::Bounds& at, int id,
              DWORD extended_style = 0);
  // The grid's columns and rows anew from `grid`, or, without rows, the
  // line saying why in its place.
  void Fill(const window::SettingsGrid& grid);
  void FocusHead(int head);
  void ChooseColumn(int column);
  // The controls as the draft stands: the grid read again when it has to
  // be, the checked items, the grid's heads, which controls act, whether
  // OK can be pressed.
  void Refresh();
  // Ends Execute's loop, the owner enabled and the dialog hidden at once.
  void Close(bool accepted);

  HWND owner_;
  HFONT font_;
  int dpi_;
  window::GridReader read_grid_;
  HWND handle_ = nullptr;
  HWND grid_ = nullptr;
  HWND heads_ = nullptr;
  HWND why_empty_ = nullptr;
  HWND choice_ = nullptr;
  HWND automatic_ = nullptr;
  HWND chosen_ = nullptr;
  int columns_ = 0;
  int focused_head_ = 0;
  window::SettingsDraft draft_;
  // The draft the grid was read for.
  window::SettingsDraft grid_draft_;
  std::optional<bool> accepted_;
};

}  // namespace lintaro::win32
