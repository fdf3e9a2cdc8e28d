// Input files written as UTF-8, read into the code page 932 text the rest
// of the core works with. Which encoding a file is in is chosen by the user
// or, for kAuto, told from its first bytes; UTF-8 lines are converted one
// by one through the system's converters (iconv on POSIX, the Windows code
// page functions).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lintaro {

enum class InputEncoding { kCp932, kUtf8, kAuto };

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// The geta mark, written for each character code page 932 lacks.
inline constexpr std::string_view kCp932Substitute = "\x81\xAC";

// Whether `text` looks like UTF-8: it starts with the byte-order mark, or
// it is well-formed UTF-8 holding at least one character of more than one
// byte. ASCII alone does not: it reads the same either way. A sequence cut
// short by the end of `text` passes, so that `text` can be a file's first
// block. Code page 932 text hardly ever passes, as its lead bytes 0x81 to
// 0x9F cannot start a UTF-8 sequence; so for a file read as code page 932,
// a true here is worth a warning.
//   "\xEF\xBB\xBF" "1,2"     -> true
//   "\xE7\x82\xB9,1,2" (UTF-8 点) -> true
//   "\x93\x5F,1,2" (code page 932 点) -> false
//   "1,2"                    -> false
bool LooksLikeUtf8(std::string_view text);

// kCp932 or kUtf8: `chosen` itself, or for kAuto kUtf8 when
// LooksLikeUtf8(first_bytes), else kCp932.
InputEncoding ResolveInputEncoding(InputEncoding chosen, std::string_view first_bytes);

// A file's first line without the byte-order mark it may start with.
std::string_view WithoutByteOrderMark(std::string_view first_line);

// How a file is read, decided once from its first bytes.
struct InputReading {
  InputEncoding encoding = InputEncoding::kCp932;  // kCp932 or kUtf8
  bool detected = false;                           // chosen for kAuto from the first bytes
  // Read as code page 932, though the first bytes look like UTF-8
  // (LooksLikeUtf8): its labels may have swallowed commas or digits.
  bool utf8_read_as_cp932 = false;
};

// `chosen` resolved with ResolveInputEncoding against `first_bytes`.
//   (kCp932, "\xEF\xBB\xBF" "1,2") -> kCp932, utf8_read_as_cp932
//   (kAuto,  "\xEF\xBB\xBF" "1,2") -> kUtf8, detected
InputReading ReadingOf(InputEncoding chosen, std::string_view first_bytes);

// Converts lines of UTF-8 to code page 932. ASCII stays as it is. Each
// character code page 932 lacks becomes kCp932Substitute; so does one that
// it has only in place of another ("best fit": the yen sign U+00A5 is no
// backslash, nor the wave dash U+301C the full-width tilde), so that every
// character written reads back as itself. Bytes that are no UTF-8 become
// kCp932Substitute too, one for each longest piece that could still have
// begun a character ("\xE3\x81" before "A" is one, "\xC0\xAF" two), as
// Unicode recommends for U+FFFD. A byte-order mark is no text: drop it
// first with WithoutByteOrderMark.
//   "\xE7\x82\xB9 1,2" (点) -> "\x93\x5F 1,2"
//   "\xC3\xA9" (é)           -> "\x81\xAC"
class Utf8LineConverter {
 public:
  // Throws EncodingError (code_page.h) when the system has no converter.
  Utf8LineConverter();
  ~Utf8LineConverter();
  Utf8LineConverter(const Utf8LineConverter&) = delete;
  Utf8LineConverter& operator=(const Utf8LineConverter&) = delete;

  // The line in code page 932: `line` itself when it is ASCII alone, else a
  // text of the converter's, valid until the next call. Never throws but
  // for memory.
  std::string_view ToCp932(std::string_view line);

 private:
  struct System;  // the system's converters, one kind per platform

  // Appends the code page 932 bytes of `character`, one well-formed UTF-8
  // character beyond ASCII; false, appending nothing, when code page 932
  // has no character that reads back as it.
  bool AppendCp932(std::string_view character);
  // The same, from the characters converted before where it can.
  bool AppendKnown(std::string_view character);

  // A character converted, by its UTF-8 bytes in one number (never 0 for a
  // character beyond ASCII), and its code page 932 bytes, none when it has
  // none.
  struct Known {
    std::uint32_t character = 0;
    std::uint8_t size = 0;
    char bytes[2] = {};
  };
  static constexpr int kKnownBits = 8;

  std::unique_ptr<System> system_;
  std::string result_;
  std::array<Known, std::size_t{1} << kKnownBits> known_{};
};

// The lines of a UTF-8 file, one after the other, in code page 932: the
// first without its byte-order mark.
class Utf8Lines {
 public:
  // The line in code page 932, as Utf8LineConverter::ToCp932 gives it.
  std::string_view ToCp932(std::string_view line) {
    if (first_) {
      first_ = false;
      line = WithoutByteOrderMark(line);
    }
    return converter_.ToCp932(line);
  }

 private:
  Utf8LineConverter converter_;
  bool first_ = true;
};

}  // namespace lintaro
