// Opening a file with the program the user has for its kind, through the
// shell, as Explorer's double click does.
#pragma once

#include <windows.h>

#include <string>

namespace lintaro::win32 {

// Opens `path` with the shell's verb "open". Returns 0 when it opened, else
// the system's error number for why not: the shell's own codes of failure
// given as the errors they stand for (no program for the file's kind:
// ERROR_NO_ASSOCIATION), so that the system's text can say why.
DWORD OpenWithTheShell(HWND owner, const std::wstring& path);

}  // namespace lintaro::win32
