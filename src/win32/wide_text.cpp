#include "wide_text.h"

#include <windows.h>

#include <climits>

namespace lintaro::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

std::wstring Cp932ToWide(std::string_view text) {
  constexpr UINT kCodePage932 = 932;
  std::wstring wide;
  if (text.empty() || text.size() > INT_MAX) return wide;
  const int size = static_cast<int>(text.size());
  // The conversion writes only code page 932 text; a byte that were none
  // would become the code page's default character.
  const int length = MultiByteToWideChar(kCodePage932, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return wide;
  wide.resize(static_cast<std::size_t>(length));
  MultiByteToWideChar(kCodePage932, 0, text.data(), size, wide.data(), length);
  return wide;
}

}  // namespace lintaro::win32
