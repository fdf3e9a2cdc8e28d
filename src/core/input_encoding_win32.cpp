#include <windows.h>

#include "input_encoding.h"

namespace lintaro {
namespace {

constexpr UINT kCodePage932 = 932;

}  // namespace

// The Windows code page functions keep no state between calls.
struct Utf8LineConverter::System {};

Utf8LineConverter::Utf8LineConverter() : system_(std::make_unique<System>()) {}

Utf8LineConverter::~Utf8LineConverter() = default;

// Through UTF-16: one character, or two for a surrogate pair. With
// WC_NO_BEST_FIT_CHARS a character whose code page 932 code would read back
// as another one takes the default character, and used_default says so.
bool Utf8LineConverter::AppendCp932(std::string_view character) {
  wchar_t wide[2];
  const int wide_length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, character.data(), static_cast<int>(character.size()), wide, 2);
  if (wide_length == 0) return false;
  char bytes[4];
  BOOL used_default = FALSE;
  const int length = WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide, wide_length, bytes,
                                         static_cast<int>(sizeof bytes), nullptr, &used_default);
  if (length == 0 || used_default) return false;
  result_.append(bytes, static_cast<std::size_t>(length));
  return true;
}

}  // namespace lintaro
