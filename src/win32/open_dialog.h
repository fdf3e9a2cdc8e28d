// The open-file dialog of the window. What the dialog remembers between
// openings (the last full path and the last filter entry) is the form's; the
// running of the dialog goes to a FileChooser, which tests replace.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "wide_text.h"
#include "window/form.h"

namespace lintaro::win32 {

struct OpenFileRequest {
  HWND owner = nullptr;    // disabled while the dialog is up
  std::wstring directory;  // the folder shown first
  std::wstring file_name;  // pre-filled in the file-name box; may be empty
  // The entries as the system's dialog takes them: description and pattern
  // list, each ended by a NUL, the whole ended by one more.
  std::wstring filter;
  int filter_index = 1;  // 1-based entry of the filter
};

struct OpenFileAnswer {
  std::wstring path;  // full path of an existing file
  int filter_index = 1;
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // Runs the dialog; nothing when the user cancels or the dialog fails.
  virtual std::optional<OpenFileAnswer> Choose(const OpenFileRequest& request) = 0;
};

// The system's explorer-style open dialog (the common item dialog),
// resizable, without a read-only box; the folder and the file must exist,
// in the file system. It opens centred across the monitor of the active
// window, a third of the free height down (window::DialogPlace). A path is
// pre-filled only when it fits in MAX_PATH characters with the terminating
// NUL, as the file-name box of the older dialog held.
class SystemFileChooser final : public FileChooser {
 public:
  std::optional<OpenFileAnswer> Choose(const OpenFileRequest& request) override;
};

// "Description|*.a;*.b|All|*.*" in the system dialog's NUL-separated form.
std::wstring NulSeparatedFilter(std::u16string_view bar_list);

class TOpenDialog {
 public:
  // Remembers in `memory`, which must outlive it.
  TOpenDialog(HWND owner, window::OpenDialogMemory& memory);

  void SetFilter(std::u16string_view bar_list) { filter_ = NulSeparatedFilter(bar_list); }
  // 1-based entry of the filter, the first one until the user chooses another.
  int FilterIndex() const { return memory_.filter_index; }
  std::wstring InitialDir() const { return Wide(memory_.initial_dir); }
  void SetInitialDir(std::wstring_view folder) { memory_.initial_dir.assign(folder.begin(), folder.end()); }
  // The full path chosen last; empty before the first choice.
  std::wstring FileName() const { return Wide(memory_.file_name); }

  // Runs the dialog. True when the user chose a file, which FileName() then
  // holds; false when the user cancelled or the dialog failed.
  bool Execute();

  void SetChooser(std::unique_ptr<FileChooser> chooser) { chooser_ = std::move(chooser); }

 private:
  HWND owner_;
  window::OpenDialogMemory& memory_;
  std::unique_ptr<FileChooser> chooser_;
  std::wstring filter_;
};

}  // namespace lintaro::win32
