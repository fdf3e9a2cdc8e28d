#include <windows.h>

#include <climits>

#include "code_page.h"

namespace lintaro {

namespace {

constexpr UINT kCodePage932 = 932;

}  // namespace

// Through UTF-16, the only road the system's converters offer between two
// code pages. With MB_ERR_INVALID_CHARS a lead byte without its trail byte,
// or with a trail byte outside the code page, fails instead of becoming a
// question mark.
std::string Cp932ToUtf8(std::string_view text) {
  std::string result;
  if (text.empty()) return result;
  if (text.size() > INT_MAX) throw EncodingError("text too long for the system's converter");
  const int size = static_cast<int>(text.size());
  const int wide_length = MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (wide_length == 0) throw EncodingError("text is not code page 932");
  std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
  MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), wide_length);
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
  if (length == 0) throw EncodingError("no UTF-8 for the code page 932 text");
  result.resize(static_cast<std::size_t>(length));
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, result.data(), length, nullptr, nullptr);
  return result;
}

}  // namespace lintaro
