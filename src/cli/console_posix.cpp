#include <cstdio>

#include "console.h"

namespace lintaro::cli {

bool WriteMessage(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

}  // namespace lintaro::cli
