#include <iconv.h>

#include <cstring>

#include "code_page.h"
#include "input_encoding.h"

namespace lintaro {
namespace {

iconv_t Open(const char* to, const char* from) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    throw EncodingError(std::string("no converter from ") + from + " to " + to);
  }
  return converter;
}

// Converts `in` whole into `out`, giving the bytes written, or 0 when the
// converter refuses it.
std::size_t Convert(iconv_t converter, std::string_view in, char* out, std::size_t out_size) {
  char* in_bytes = const_cast<char*>(in.data());
  std::size_t in_left = in.size();
  char* out_bytes = out;
  std::size_t out_left = out_size;
  if (iconv(converter, &in_bytes, &in_left, &out_bytes, &out_left) == static_cast<std::size_t>(-1) || in_left != 0) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    return 0;
  }
  return out_size - out_left;
}

}  // namespace

// glibc's CP932 also takes some characters one way only, to the code of
// another (U+00A5 to 0x5C, U+301C to 0x8160, U+2212 to 0x817C): a character
// is written only when its code reads back as it, as Windows' converter with
// WC_NO_BEST_FIT_CHARS does.
struct Utf8LineConverter::System {
  System() : to_cp932(Open("CP932", "UTF-8")) {
    try {
      to_utf8 = Open("UTF-8", "CP932");
    } catch (...) {
      iconv_close(to_cp932);
      throw;
    }
  }
  ~System() {
    iconv_close(to_cp932);
    iconv_close(to_utf8);
  }
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  iconv_t to_cp932;
  iconv_t to_utf8 = nullptr;
};

Utf8LineConverter::Utf8LineConverter() : system_(std::make_unique<System>()) {}

Utf8LineConverter::~Utf8LineConverter() = default;

bool Utf8LineConverter::AppendCp932(std::string_view character) {
  char cp932[8];
  const std::size_t size = Convert(system_->to_cp932, character, cp932, sizeof cp932);
  if (size == 0) return false;
  char back[8];
  const std::size_t back_size = Convert(system_->to_utf8, {cp932, size}, back, sizeof back);
  if (back_size != character.size() || std::memcmp(back, character.data(), back_size) != 0) return false;
  result_.append(cp932, size);
  return true;
}

}  // namespace lintaro
