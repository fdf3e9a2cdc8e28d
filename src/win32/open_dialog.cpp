#include "open_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <array>

namespace lintaro::win32 {

std::optional<OpenFileAnswer> SystemFileChooser::Choose(const OpenFileRequest& request) {
  std::array<wchar_t, MAX_PATH> file{};
  // A path that does not fit is not pre-filled rather than cut short.
  if (request.file_name.size() < file.size())
    std::copy(request.file_name.begin(), request.file_name.end(), file.data());
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = request.owner;
  dialog.lpstrFilter = request.filter.empty() ? nullptr : request.filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(request.filter_index);
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = request.directory.empty() ? nullptr : request.directory.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return OpenFileAnswer{file.data(), static_cast<int>(dialog.nFilterIndex)};
}

std::wstring NulSeparatedFilter(std::u16string_view bar_list) {
  std::wstring filter(bar_list.begin(), bar_list.end());
  std::replace(filter.begin(), filter.end(), L'|', L'\0');
  // c_str() adds the final NUL after this one.
  filter += L'\0';
  return filter;
}

TOpenDialog::TOpenDialog(HWND owner, window::OpenDialogMemory& memory)
    : owner_(owner), memory_(memory), chooser_(std::make_unique<SystemFileChooser>()) {}

bool TOpenDialog::Execute() {
  OpenFileRequest request;
  request.owner = owner_;
  request.directory = InitialDir();
  request.file_name = FileName();
  request.filter = filter_;
  request.filter_index = memory_.filter_index;
  const std::optional<OpenFileAnswer> answer = chooser_->Choose(request);
  if (!answer) return false;
  memory_.Remember(std::u16string(answer->path.begin(), answer->path.end()), answer->filter_index);
  return true;
}

}  // namespace lintaro::win32
