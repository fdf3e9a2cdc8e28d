// The open-file dialog of the window. It keeps what the dialog remembers
// between openings (the last full path and the last filter entry) and hands
// the running of the dialog to a FileChooser, which tests replace.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lintaro::win32 {

struct OpenFileRequest {
  HWND owner = nullptr;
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

// The system's explorer-style open dialog, resizable, without the read-only
// box; the folder and the file must exist. Its owner is disabled while it is
// up. The file-name box holds MAX_PATH characters with the terminating NUL.
class SystemFileChooser final : public FileChooser {
 public:
  std::optional<OpenFileAnswer> Choose(const OpenFileRequest& request) override;
};

// "Description|*.a;*.b|All|*.*" in the system dialog's NUL-separated form.
std::wstring NulSeparatedFilter(std::u16string_view bar_list);

class TOpenDialog {
 public:
  explicit TOpenDialog(HWND owner);

  void SetFilter(std::u16string_view bar_list) { filter_ = NulSeparatedFilter(bar_list); }
  // 1-based entry of the filter, the first one until the user chooses another.
  int FilterIndex() const { return filter_index_; }
  const std::wstring& InitialDir() const { return initial_dir_; }
  void SetInitialDir(std::wstring folder) { initial_dir_ = std::move(folder); }
  // The full path chosen last; empty before the first choice.
  const std::wstring& FileName() const { return file_name_; }

  // Runs the dialog. True when the user chose a file, which FileName() then
  // holds; false when the user cancelled or the dialog failed.
  bool Execute();

  void SetChooser(std::unique_ptr<FileChooser> chooser) { chooser_ = std::move(chooser); }

 private:
  HWND owner_;
  std::unique_ptr<FileChooser> chooser_;
  std::wstring filter_;
  int filter_index_ = 1;
  std::wstring initial_dir_;
  std::wstring file_name_;
};

}  // namespace lintaro::win32
