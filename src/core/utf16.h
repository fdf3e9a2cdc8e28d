// UTF-8 to and from the UTF-16 of the Windows wide API (Windows only). The
// program keeps every text it gets from the system as UTF-8 and widens it
// only where it calls the system, so that any file name can be passed on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lintaro {

// Nothing when `text` is not valid UTF-8; GetLastError() then says why.
std::optional<std::wstring> Utf8ToUtf16(std::string_view text);

// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::wstring_view text);

}  // namespace lintaro
