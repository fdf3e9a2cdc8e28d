// lintaro.exe: the window that converts a coordinate file into Vextal code.

#include <windows.h>

#include "main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  lintaro::win32::TForm1 Form1(instance);
  ShowWindow(Form1.Handle(), show);
  UpdateWindow(Form1.Handle());
  return Form1.RunMessageLoop();
}
