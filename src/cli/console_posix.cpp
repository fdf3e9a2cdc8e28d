#include <cstdio>

#include "console.h"

namespace lintaro::cli {

bool WriteText(std::FILE* stream, std::string_view text, TextEncoding) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

bool WriteMessage(std::FILE* stream, std::string_view text) {
  return WriteText(stream, text, TextEncoding::kUtf8) && std::fflush(stream) == 0;
}

}  // namespace lintaro::cli
