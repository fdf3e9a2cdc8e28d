// What the fuzz targets share: the check that ends a run, a file held in
// memory, the output's lines, and the form of a command line.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/drawing_mode.h"

namespace lintaro::fuzz {

// A finding: ends the run, so that libFuzzer keeps the input.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

// A file in memory, with a path the core's file opener takes.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view contents) : descriptor_(memfd_create("lintaro-fuzz", MFD_CLOEXEC)) {
    Check(descriptor_ >= 0);
    Check(write(descriptor_, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size()));
  }
  ~MemoryFile() { close(descriptor_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::string Path() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

 private:
  int descriptor_;
};

// The output area's text cut at its CR LF line ends, each of which it must
// have.
inline std::vector<std::string_view> OutputLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    Check(end != std::string_view::npos);
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

inline constexpr std::string_view kIdeographicSpace = "\x81\x40";

// One number of the general form at the start of `text`, consumed.
inline bool ConsumeNumber(std::string_view& text) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  if (text.substr(i, 3) == "INF") {
    text.remove_prefix(i + 3);
    return true;
  }
  const std::size_t first = i;
  if (!digits()) return false;
  if (i < text.size() && text[i] == '.' && (++i, !digits())) return false;
  if (i < text.size() && text[i] == 'E') {
    if (text[first] == '0') return false;
    ++i;
    if (i < text.size() && text[i] == '-') ++i;
    if (!digits()) return false;
  }
  text.remove_prefix(i);
  return true;
}

inline bool ConsumeLiteral(std::string_view& text, std::string_view literal) {
  if (text.substr(0, literal.size()) != literal) return false;
  text.remove_prefix(literal.size());
  return true;
}

inline bool ConsumePoint(std::string_view& text, int coordinates) {
  for (int i = 0; i < coordinates; ++i) {
    if (i != 0 && !ConsumeLiteral(text, ",")) return false;
    if (!ConsumeNumber(text)) return false;
  }
  return true;
}

// Whether `line` is a command of `mode`, its numbers of the general form
// with the full stop.
inline bool IsCommand(std::string_view line, lintaro::DrawingMode mode) {
  const std::string head = std::string(kIdeographicSpace);
  int coordinates;
  if (mode == lintaro::DrawingMode::kVextal) {
    if (!ConsumeLiteral(line, head + "LINE" + head)) return false;
    coordinates = 2;
  } else if (ConsumeLiteral(line, head + "LINE2D" + head + "n, ")) {
    coordinates = 2;
  } else if (ConsumeLiteral(line, head + "LINE3D" + head + "n, ")) {
    coordinates = 3;
  } else {
    return false;
  }
  return ConsumePoint(line, coordinates) && ConsumeLiteral(line, ", ") && ConsumePoint(line, coordinates) &&
         line.empty();
}

}  // namespace lintaro::fuzz
