// The Win32 window as the tests drive it: the real TForm1 with its dialog
// and message boxes answered by stand-ins, and the program's message loop.
#pragma once

#include <windows.h>
// Builds on the definitions of windows.h.
#include <richedit.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "main_window.h"
#include "test_doubles.h"

namespace lintaro::win32::testing {

// The full Windows form of a fixture's path, as the system's dialog gives it:
// of the window's fixtures, or of those in `folder`.
inline std::wstring Fixture(const char* name, const char* folder = LINTARO_WINDOW_FIXTURES) {
  const std::filesystem::path path = std::filesystem::path(folder) / name;
  wchar_t full[MAX_PATH] = {};
  GetFullPathNameW(path.wstring().c_str(), MAX_PATH, full, nullptr);
  return full;
}

// The DPI of the system the tests run at: wine takes it from the prefix's
// registry, which the entry at 144 dpi sets before it starts the tests.
inline int ExpectedDpi() {
  const char* dpi = std::getenv("LINTARO_EXPECTED_DPI");
  return dpi != nullptr ? std::atoi(dpi) : 96;
}

inline std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The window with its dialog and boxes replaced, shown and active.
struct Window {
  TForm1 form{GetModuleHandleW(nullptr)};
  std::shared_ptr<DialogScript> dialog = std::make_shared<DialogScript>();
  std::shared_ptr<BoxRecord> boxes = std::make_shared<BoxRecord>();
  bool quit_posted = false;

  Window() {
    form.OpenDialog1->SetChooser(std::make_unique<ScriptedFileChooser>(dialog));
    form.SetMessageBox(std::make_unique<RecordingMessageDisplay>(boxes));
    ShowWindow(form.Handle(), SW_SHOW);
    SetForegroundWindow(form.Handle());
    Pump();
  }

  // Handles what is queued, as the program's message loop does.
  void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quit_posted = true;
        continue;
      }
      if (form.PreTranslateMessage(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  // A key pressed and released on the control that has the focus.
  void Key(UINT key) {
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1 | (scan << 16));
    Pump();
    PostMessageW(GetFocus(), WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
    Pump();
  }

  void Click(HWND button) {
    SendMessageW(button, BM_CLICK, 0, 0);
    Pump();
  }

  // The user chooses `path` in the dialog (or cancels, given nothing).
  void Choose(std::optional<std::wstring> path, int filter_index = 1) {
    dialog->answers.push_back(path ? std::optional(OpenFileAnswer{*path, filter_index}) : std::nullopt);
    Click(form.Button1);
  }

  // The output area's text with CR LF line ends.
  std::wstring Output() const {
    GETTEXTLENGTHEX length_query{GTL_NUMCHARS | GTL_USECRLF, 1200};
    const auto length = SendMessageW(form.RichEdit1, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length_query), 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GETTEXTEX query{static_cast<DWORD>(text.size() * sizeof(wchar_t)), GT_USECRLF, 1200, nullptr, nullptr};
    const auto copied = SendMessageW(form.RichEdit1, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&query),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
  }

  void SetOutput(const std::wstring& text) {
    SETTEXTEX how{ST_DEFAULT, 1200};
    SendMessageW(form.RichEdit1, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(text.c_str()));
  }

  CHARRANGE Selection() const {
    CHARRANGE range{};
    SendMessageW(form.RichEdit1, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
  }
};

}  // namespace lintaro::win32::testing
