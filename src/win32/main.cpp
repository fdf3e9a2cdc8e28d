// lintaro.exe: the window that converts a coordinate file into Vextal code.

#include <windows.h>

#include "main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  lintaro::win32::TForm1 Form1(instance);
  ShowWindow(Form1.Handle(), show);
  UpdateWindow(Form1.Handle());
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (Form1.PreTranslateMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
