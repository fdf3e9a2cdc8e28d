#include "output_area.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace lintaro {

OutputArea::OutputArea(std::size_t capacity, Sink sink, std::size_t flush_threshold)
    : capacity_(capacity), sink_(std::move(sink)), flush_threshold_(flush_threshold) {}

void OutputArea::Clear() {
  held_ = 0;
  written_ = 0;
}

void OutputArea::Grow(std::size_t needed) {
  if (needed > std::numeric_limits<std::size_t>::max() / 2 - held_) throw std::bad_alloc();
  const std::size_t size = std::max({held_ + needed, 2 * allocated_, std::size_t{4096}});
  auto buffer = std::make_unique_for_overwrite<char[]>(size);
  if (held_ != 0) std::memcpy(buffer.get(), buffer_.get(), held_);
  buffer_ = std::move(buffer);
  allocated_ = size;
}

void OutputArea::AppendLine(std::string_view line) {
  char* const out = LineSpace(line.size());
  if (!line.empty()) std::memcpy(out, line.data(), line.size());
  EndLine(out + line.size());
}

void OutputArea::Flush() {
  if (!sink_ || held_ == 0) return;
  sink_(Text());
  held_ = 0;
}

}  // namespace lintaro
