// Re-encoding of the code page 932 text the conversion writes, through the
// system's converters (iconv on POSIX, the Windows code page functions).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lintaro {

class EncodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The code page 932 bytes `text` as UTF-8; the ideographic space 0x81 0x40
// becomes U+3000. Throws EncodingError for bytes that are no code page 932
// text.
std::string Cp932ToUtf8(std::string_view text);

}  // namespace lintaro
