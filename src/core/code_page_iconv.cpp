#include <iconv.h>

#include <cerrno>

#include "code_page.h"

namespace lintaro {

std::string Cp932ToUtf8(std::string_view text) {
  iconv_t converter = iconv_open("UTF-8", "CP932");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw EncodingError("no converter from CP932 to UTF-8");
  std::string result;
  // A one-byte half-width katakana takes three bytes of UTF-8, the most any
  // code page 932 byte grows by.
  result.resize(text.size() * 3 + 16);
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* out = result.data();
  std::size_t out_left = result.size();
  const std::size_t done = iconv(converter, &in, &in_left, &out, &out_left);
  const int error = errno;
  iconv_close(converter);
  if (done == static_cast<std::size_t>(-1)) {
    throw EncodingError(error == E2BIG ? "output buffer too small" : "text is not code page 932");
  }
  result.resize(result.size() - out_left);
  return result;
}

}  // namespace lintaro
