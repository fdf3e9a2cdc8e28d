// The Win32 window with a full output area, timed: the conversion into the
// window, a second one after it, and the copy of all of it, in milliseconds
// of wall-clock time, best of the runs asked for. Run it under wine (or on
// Windows); no Google Benchmark is built for the target, and each step takes
// seconds.
//   output_bench.exe [RUNS]
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "main_window.h"
#include "open_dialog.h"

namespace {

using Clock = std::chrono::steady_clock;

// More than fills the output area: points far enough apart to be drawn,
// with 15 significant digits, as the Qt window's benchmark converts.
std::filesystem::path WriteOverfullInput() {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "lintaro_overfull.csv";
  std::ofstream file(path, std::ios::binary);
  char line[64];
  for (int i = 0; i < 60000; ++i) {
    std::snprintf(line, sizeof line, "%.9f,%.9f\n", 100000 + i * 0.123456789, 200000 - i * 0.987654321);
    file << line;
  }
  return path;
}

class FixedChooser final : public lintaro::win32::FileChooser {
 public:
  explicit FixedChooser(std::wstring path) : path_(std::move(path)) {}
  std::optional<lintaro::win32::OpenFileAnswer> Choose(const lintaro::win32::OpenFileRequest&) override {
    return lintaro::win32::OpenFileAnswer{path_, 1};
  }

 private:
  std::wstring path_;
};

class SilentBoxes final : public lintaro::win32::MessageDisplay {
 public:
  bool Show(HWND, const lintaro::window::Message&) override { return false; }
};

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

double Milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 1;
  const std::filesystem::path input = WriteOverfullInput();
  double first = 1e300, second = 1e300, copy = 1e300;
  for (int run = 0; run < runs; ++run) {
    lintaro::win32::TForm1 form(GetModuleHandleW(nullptr));
    form.OpenDialog1->SetChooser(std::make_unique<FixedChooser>(input.wstring()));
    form.SetMessageBox(std::make_unique<SilentBoxes>());
    ShowWindow(form.Handle(), SW_SHOW);
    Pump();
    Clock::time_point start = Clock::now();
    form.Button1Click();
    UpdateWindow(form.Handle());
    Pump();
    first = std::min(first, Milliseconds(start));
    start = Clock::now();
    form.Button1Click();
    UpdateWindow(form.Handle());
    Pump();
    second = std::min(second, Milliseconds(start));
    form.Button3Click();
    start = Clock::now();
    SendMessageW(form.RichEdit1, WM_COPY, 0, 0);
    copy = std::min(copy, Milliseconds(start));
  }
  std::filesystem::remove(input);
  std::printf("full output area into the window: %.0f ms\n", first);
  std::printf("a second full output after it:    %.0f ms\n", second);
  std::printf("copy of all of it:                %.0f ms\n", copy);
  return 0;
}
