// Things of one kind that a reading came upon on the lines of its file: how
// many, on how many lines, and the first of those lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lintaro {

struct LinesFound {
  static constexpr std::size_t kListedLines = 1000;

  std::uint64_t count = 0;
  std::uint64_t lines = 0;
  std::vector<std::uint64_t> first_lines;  // 1-based, the first kListedLines of them
  std::uint64_t last_line = 0;

  // One more, on `line`; lines come in order. Inline, as it is told of each
  // segment line of a file of segments.
  void Add(std::uint64_t line) {
    ++count;
    if (lines != 0 && last_line == line) return;
    last_line = line;
    ++lines;
    if (first_lines.size() < kListedLines) [[unlikely]]
      first_lines.push_back(line);
  }
  // Those of `later`, whose lines all come after these.
  void Append(const LinesFound& later);
};

}  // namespace lintaro
