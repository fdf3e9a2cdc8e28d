// What the fuzz targets share: the check that ends a run, a file held in
// memory, and the output's lines.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace lintaro::fuzz
