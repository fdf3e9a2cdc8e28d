#include "lines_found.h"

namespace lintaro {

void LinesFound::Append(const LinesFound& later) {
  if (later.lines == 0) return;
  const bool joined = lines != 0 && later.first_lines.front() == last_line;
  count += later.count;
  lines += later.lines - joined;
  for (std::size_t i = joined; i < later.first_lines.size() && first_lines.size() < kListedLines; ++i) {
    first_lines.push_back(later.first_lines[i]);
  }
  last_line = later.last_line;
}

}  // namespace lintaro
