// The settings dialog on the Win32 API: how the file is read (a text of
// coordinates, SIMA or automatic, and SIMA's axes), where the coordinates
// stand (automatic, or the columns chosen in a grid of the file's first
// rows) and the file's encoding. It renders the table of
// window/settings_dialog.h, each row a child window, and edits a
// SettingsDraft. Modal to its owner while Execute runs.
//
// The grid's column heads take a click of the mouse, and the keyboard as
// the heads of a details list do where they take the focus: the grid is
// one stop of the Tab key, whose focus is on a head (a focus rectangle
// around it); Left and Right (Home, End) move it from head to head, Space
// or Enter chooses the head's column as a click does, Up and Down (Page Up,
// Page Down) scroll the rows.
#pragma once

#include <windows.h>

#include <array>
#include <optional>

#include "base_window.h"
#include "window/settings_dialog.h"

namespace lintaro::win32 {

class SettingsDialog : public BaseWindow<SettingsDialog> {
 public:
  // Creates the dialog, hidden, at the DPI of its owner's monitor, which
  // `font` is drawn for. `read_grid` gives the grid's rows for the draft,
  // at once and again whenever the draft's choices cut them otherwise
  // (window::GridChanged).
  SettingsDialog(HWND owner, HFONT font, const window::SettingsDraft& draft, window::GridReader read_grid);
  ~SettingsDialog();

  HWND Grid() const { return Control(window::SettingsControlId::kGrid); }
  // The grid's row of column heads.
  HWND Heads() const { return heads_; }
  // The head the keyboard is on.
  int FocusedHead() const { return focused_head_; }
  // The control of the table's row `id`.
  HWND Control(window::SettingsControlId id) const { return controls_[static_cast<std::size_t>(id)]; }
  const window::SettingsDraft& Draft() const { return draft_; }

  // Shows it, with its owner disabled, until OK or Cancel; the draft on OK.
  std::optional<window::SettingsDraft> Execute();

  // The control identifier of the row `id`: IDOK and IDCANCEL for OK and
  // Cancel, which Enter and Escape press.
  static int IdOf(window::SettingsControlId id);
  // The identifier of the line in the grid's place while it has no rows.
  static int GridWhyEmptyId();

 private:
  friend class BaseWindow<SettingsDialog>;
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK GridProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR subclass,
                                        DWORD_PTR data);
  static LRESULT CALLBACK HeadsProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR subclass,
                                         DWORD_PTR data);
  // The keys the focused heads take; false for those they leave to the
  // dialog.
  bool HeadsKey(WPARAM key);
  HWND CreateControl(const window::SettingsControlLayout& row);
  // The grid with its heads, which take the keyboard, and the line that
  // stands in its place.
  HWND CreateGrid(HWND grid, const window::SettingsControlLayout& row);
  // The grid's columns and rows anew from `grid`, or, without rows, the
  // line saying why in its place.
  void FillGrid(const window::SettingsGrid& grid);
  void FocusHead(int head);
  void ChooseColumn(int column);
  // The controls as the draft stands: the grid read again when it has to
  // be, the checked items, the grid's heads, the choice's text, which
  // controls act.
  void Refresh();
  // Ends Execute's loop, the owner enabled and the dialog hidden at once.
  void Close(bool accepted);

  HWND owner_;
  HFONT font_;
  int dpi_;
  window::GridReader read_grid_;
  std::array<HWND, window::kSettingsControlCount> controls_{};
  HWND heads_ = nullptr;
  HWND why_empty_ = nullptr;
  int columns_ = 0;
  int focused_head_ = 0;
  window::SettingsDraft draft_;
  // The draft the grid was read for.
  window::SettingsDraft grid_draft_;
  std::optional<bool> accepted_;
};

}  // namespace lintaro::win32
