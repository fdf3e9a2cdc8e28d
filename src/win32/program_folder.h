// The folder the open dialog starts in: the one that holds the program.
#pragma once

#include <string>
#include <string_view>

namespace lintaro::win32 {

// The folder part of a file's full path, without a trailing separator unless
// it is a drive root:
//   C:\Tools\lintaro.exe -> C:\Tools
//   \\server\share\lintaro.exe -> \\server\share
//   C:\lintaro.exe -> C:\ (the drive root)
// Empty for a name without a folder.
std::wstring FolderOf(std::wstring_view path);

// The folder of the running program's executable.
std::wstring ProgramFolder();

}  // namespace lintaro::win32
