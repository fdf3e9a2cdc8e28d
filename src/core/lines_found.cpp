#include "lines_found.h"

namespace lintaro {

void LinesFound::Add(std::uint64_t line) {
  ++count;
  if (lines != 0 && last_line == line) return;
  last_line = line;
  ++lines;
  if (first_lines.size() < kListedLines) first_lines.push_back(line);
}

}  // namespace lintaro
