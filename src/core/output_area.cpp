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
  // With a sink the text is handed on at the threshold, so the buffer takes
  // that size at once, with 4 KiB of room for the line that crosses it, and
  // does not grow again for lines shorter than that.
  constexpr std::size_t kPage = 4096;
  const std::size_t least = sink_ ? flush_threshold_ + std::max(needed, kPage) : kPage;
  const std::size_t size = std::max({held_ + needed, 2 * allocated_, least});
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
