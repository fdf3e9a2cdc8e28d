// A person's pointer and keys for the window's tests under wine: xdotool,
// the X server's own tool, moves the pointer on the virtual display the
// tests run on and clicks or types there, and what it did comes to the
// window under the pointer the way a person's hand does, through the X
// server, wine and the system's hit testing, never as a message a test
// made up. Wine starts a Unix program as it starts a Windows one.
#pragma once

#include <windows.h>
// The other system headers build on the definitions of windows.h.
#include <commctrl.h>

#include <chrono>
#include <functional>
#include <string>

namespace lintaro::win32::testing {

// Handles the messages that are queued, as the loop that runs at the time
// would: the program's, or a dialog's.
using Pump = std::function<void()>;

// Handles messages until `done` holds or `seconds` have passed; whether it
// held.
inline bool PumpUntil(const std::function<bool()>& done, const Pump& pump, double seconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    pump();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

// Runs xdotool with `arguments` and handles messages while it runs; false
// when it could not run or failed. Wine cannot wait for a Unix program's
// handle: a shell runs it and leaves a file behind when it succeeded, on
// the drive Z: that wine maps to the Unix root.
inline bool Xdotool(const std::string& arguments, const Pump& pump) {
  static int runs = 0;
  const std::string marker =
      "/tmp/lintaro_xdotool_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++runs);
  std::string command = "/bin/sh -c \"" + std::string(LINTARO_XDOTOOL) + " " + arguments + " && touch " + marker + "\"";
  std::wstring wide(command.begin(), command.end());
  std::string shown = "Z:" + marker;
  for (char& c : shown) c = c == '/' ? '\\' : c;
  const std::wstring done(shown.begin(), shown.end());
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const bool succeeded =
      PumpUntil([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, pump, 30);
  DeleteFileW(done.c_str());
  return succeeded;
}

// The pointer moved to `at` on the screen, then the left button pressed and
// released there; then messages until `done` holds. Whether it held.
inline bool ClickAt(POINT at, const std::function<bool()>& done, const Pump& pump) {
  return Xdotool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " sleep 0.1 click 1", pump) &&
         PumpUntil(done, pump);
}

// The middle of `rect`, in the client area of `window`, on the screen.
inline POINT MiddleOnScreen(HWND window, RECT rect) {
  POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ClientToScreen(window, &middle);
  return middle;
}

// A click at the middle of `control`.
inline bool ClickOn(HWND control, const std::function<bool()>& done, const Pump& pump) {
  RECT client{};
  GetClientRect(control, &client);
  return ClickAt(MiddleOnScreen(control, client), done, pump);
}

// A click on the head of column `column` of a header control.
inline bool ClickOnHead(HWND heads, int column, const std::function<bool()>& done, const Pump& pump) {
  RECT head{};
  if (!SendMessageW(heads, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&head))) {
    return false;
  }
  return ClickAt(MiddleOnScreen(heads, head), done, pump);
}

// Keys pressed and released, as xdotool names them ("space", "shift+Tab"),
// on the window that has the keyboard; then messages until `done` holds.
inline bool Type(const std::string& keys, const std::function<bool()>& done, const Pump& pump) {
  return Xdotool("key --delay 50 " + keys, pump) && PumpUntil(done, pump);
}

}  // namespace lintaro::win32::testing
