#include "program_folder.h"

#include <windows.h>

namespace lintaro::win32 {

std::wstring FolderOf(std::wstring_view path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring_view::npos) return {};
  const bool drive_root = separator == 2 && path[1] == L':';
  return std::wstring(path.substr(0, drive_root ? separator + 1 : separator));
}

std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A path that filled the buffer may have been cut short.
    if (length < path.size()) {
      path.resize(length);
      return FolderOf(path);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace lintaro::win32
