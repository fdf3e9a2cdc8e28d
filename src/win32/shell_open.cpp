#include "shell_open.h"

#include <shellapi.h>

namespace lintaro::win32 {

DWORD OpenWithTheShell(HWND owner, const std::wstring& path) {
  // More than 32 is success; at most 32 one of the codes the call's
  // documentation lists, the smaller of them the system's error numbers
  // themselves. The shell sets no error of its own to read instead.
  const auto code =
      reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  switch (code) {
    case 0:
    case SE_ERR_OOM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case SE_ERR_SHARE:
      return ERROR_SHARING_VIOLATION;
    case SE_ERR_ASSOCINCOMPLETE:
    case SE_ERR_NOASSOC:
      return ERROR_NO_ASSOCIATION;
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY:
      return ERROR_DDE_FAIL;
    case SE_ERR_DLLNOTFOUND:
      return ERROR_DLL_NOT_FOUND;
    default:
      break;
  }
  return code > 32 ? 0 : static_cast<DWORD>(code);
}

}  // namespace lintaro::win32
