#include "shown_text.h"

#include "core/code_page.h"

namespace lintaro::cli {

std::string Printable(std::string_view text) {
  std::string shown;
  auto escape = [&](unsigned char byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    shown += "\\x";
    shown += kDigits[byte >> 4];
    shown += kDigits[byte & 15];
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (byte < 0x20 || byte == 0x7F) {
      escape(byte);
    } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
      escape(byte);
      escape(next);
      ++i;
    } else {
      shown += static_cast<char>(byte);
    }
  }
  return shown;
}

std::string ShownCp932(std::string_view text) {
  try {
    return Printable(Cp932ToUtf8(text));
  } catch (const EncodingError&) {
    std::string shown;
    for (const char c : Printable(text)) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) {
        shown += c;
      } else {
        constexpr char kDigits[] = "0123456789ABCDEF";
        shown += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
      }
    }
    return shown;
  }
}

}  // namespace lintaro::cli
