#include <windows.h>

#include <climits>

#include "utf16.h"

namespace lintaro {

std::optional<std::wstring> Utf8ToUtf16(std::string_view text) {
  std::wstring result;
  if (text.empty()) return result;
  if (text.size() > INT_MAX) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return std::nullopt;
  }
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length == 0) return std::nullopt;
  result.resize(static_cast<std::size_t>(length));
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, result.data(), length) != length) {
    return std::nullopt;
  }
  return result;
}

std::string Utf16ToUtf8(std::wstring_view text) {
  std::string result;
  if (text.empty() || text.size() > INT_MAX) return result;
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return result;
  result.resize(static_cast<std::size_t>(length));
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), length, nullptr, nullptr);
  return result;
}

}  // namespace lintaro
