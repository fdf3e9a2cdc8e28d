#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>

#include "console.h"
#include "core/utf16.h"

namespace lintaro::cli {
namespace {

// The console `stream` writes to, or nothing when it goes to a file, a pipe
// or nowhere.
std::optional<HANDLE> ConsoleOf(std::FILE* stream) {
  const int descriptor = _fileno(stream);
  if (descriptor < 0) return std::nullopt;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode)) return std::nullopt;
  return handle;
}

bool WriteConsoleText(HANDLE console, std::wstring_view text) {
  // In pieces: older consoles refuse a single write of more than 64 KiB.
  constexpr std::size_t kPiece = 8192;
  while (!text.empty()) {
    const std::wstring_view piece = text.substr(0, kPiece);
    DWORD written = 0;
    if (!WriteConsoleW(console, piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr) || written == 0) {
      errno = EIO;
      return false;
    }
    text.remove_prefix(std::min<std::size_t>(written, text.size()));
  }
  return true;
}

// Code page 932 text as UTF-16, by the system's converter; what is no code
// page 932 text becomes its default character.
std::optional<std::wstring> Cp932ToUtf16(std::string_view text) {
  if (text.empty()) return std::wstring();
  if (text.size() > INT_MAX) return std::nullopt;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(932, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(932, 0, text.data(), size, wide.data(), length);
  return wide;
}

}  // namespace

bool WriteText(std::FILE* stream, std::string_view text, TextEncoding encoding) {
  if (const std::optional<HANDLE> console = ConsoleOf(stream)) {
    const std::optional<std::wstring> wide = encoding == TextEncoding::kUtf8 ? Utf8ToUtf16(text) : Cp932ToUtf16(text);
    if (wide) {
      // What the C runtime still holds for the stream goes first.
      if (std::fflush(stream) != 0) return false;
      return WriteConsoleText(*console, *wide);
    }
  }
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

bool WriteMessage(std::FILE* stream, std::string_view text) {
  return WriteText(stream, text, TextEncoding::kUtf8) && std::fflush(stream) == 0;
}

}  // namespace lintaro::cli
