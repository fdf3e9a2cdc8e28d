// lintaro.exe's window with its drawing preview open, for the screenshots of
// scripts/screenshot.sh: FILE converted with both options ticked, as chosen
// in the open dialog, and the preview opened over the main window; then the
// program's own message loop until the main window is closed.
//   preview_shot.exe FILE
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "main_window.h"
#include "preview_window.h"

namespace {

class FixedChooser final : public lintaro::win32::FileChooser {
 public:
  explicit FixedChooser(std::wstring path) : path_(std::move(path)) {}
  std::optional<lintaro::win32::OpenFileAnswer> Choose(const lintaro::win32::OpenFileRequest&) override {
    return lintaro::win32::OpenFileAnswer{path_, 1};
  }

 private:
  std::wstring path_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  lintaro::win32::TForm1 Form1(GetModuleHandleW(nullptr));
  Form1.OpenDialog1->SetChooser(std::make_unique<FixedChooser>(argv[1]));
  ShowWindow(Form1.Handle(), SW_SHOW);
  UpdateWindow(Form1.Handle());
  SendMessageW(Form1.CheckBox1, BM_CLICK, 0, 0);
  SendMessageW(Form1.CheckBox2, BM_CLICK, 0, 0);
  SendMessageW(Form1.Button1, BM_CLICK, 0, 0);
  Form1.ShowPreview();
  return Form1.RunMessageLoop();
}
