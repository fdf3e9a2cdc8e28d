// Texts of the window in the wide (UTF-16) strings of the Windows API.
#pragma once

#include <string>
#include <string_view>

namespace lintaro::win32 {

// The window description's UTF-16 texts; wchar_t is 16 bits on Windows.
std::wstring Wide(std::u16string_view text);

// Code page 932 text, such as the conversion's output and its error
// messages, as UTF-16. The system's converter does the work; CR LF stays.
std::wstring Cp932ToWide(std::string_view text);

}  // namespace lintaro::win32
