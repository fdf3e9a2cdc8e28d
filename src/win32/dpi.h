// The DPI the window is drawn at, and the system's figures at that DPI.
// Windows 10 from 1607 knows the DPI of each monitor; older Windows have one
// DPI for the whole system. The calls that know of monitors are looked up
// when first needed, so that the program still starts where they are
// missing.
#pragma once

#include <windows.h>

namespace lintaro::win32 {

// The DPI of the monitor `window` is on, or the system's where Windows does
// not tell them apart.
int WindowDpi(HWND window);

// The outer rectangle of a window with `style` and `extended_style` (and a
// menu bar of one line when `has_menu`) around the client area `client`,
// with the frame drawn at `dpi`.
RECT FrameAround(RECT client, DWORD style, DWORD extended_style, int dpi, bool has_menu = false);

// GetSystemMetrics(index) at `dpi`.
int SystemMetric(int index, int dpi);

// The window's font, window::kForm's face and size, at `dpi`. The caller
// deletes it.
HFONT CreateFormFont(int dpi);

// The icon resource `id` of `instance` at `size` x `size` pixels: its image
// of that size, else its nearest larger image shrunk (the common controls of
// version 6), else the system's choice stretched. Null when there is none.
HICON LoadIconOfSize(HINSTANCE instance, int id, int size);

// The icon resource `id` on a window's caption and task bar button, at the
// sizes the system shows them at `dpi`; the icons are kept while they are
// shown, and destroyed when others take their place and with this.
class WindowIcons {
 public:
  WindowIcons() = default;
  ~WindowIcons();
  WindowIcons(const WindowIcons&) = delete;
  WindowIcons& operator=(const WindowIcons&) = delete;

  void SetOn(HWND window, HINSTANCE instance, int id, int dpi);

 private:
  HICON big_ = nullptr;
  HICON small_ = nullptr;
};

}  // namespace lintaro::win32
