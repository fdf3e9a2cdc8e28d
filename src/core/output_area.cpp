#include "output_area.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace lintaro {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

OutputArea::OutputArea(std::size_t capacity, Sink sink, std::size_t flush_threshold)
    : capacity_(capacity), sink_(std::move(sink)), flush_threshold_(flush_threshold) {}

void OutputArea::Clear() {
  held_ = 0;
  written_ = 0;
}

char* OutputArea::LineSpace(std::size_t room) {
  const std::size_t needed = room + kLineEnd.size();
  if (allocated_ - held_ < needed) {
    if (needed > std::numeric_limits<std::size_t>::max() / 2 - held_) throw std::bad_alloc();
    const std::size_t size = std::max({held_ + needed, 2 * allocated_, std::size_t{4096}});
    auto buffer = std::make_unique_for_overwrite<char[]>(size);
    if (held_ != 0) std::memcpy(buffer.get(), buffer_.get(), held_);
    buffer_ = std::move(buffer);
    allocated_ = size;
  }
  return buffer_.get() + held_;
}

void OutputArea::EndLine(const char* line_end) {
  char* const line = buffer_.get() + held_;
  const std::size_t needed = static_cast<std::size_t>(line_end - line) + kLineEnd.size();
  if (needed > capacity_ || written_ > capacity_ - needed) {
    throw OutputAreaFullError();
  }
  std::memcpy(line + needed - kLineEnd.size(), kLineEnd.data(), kLineEnd.size());
  held_ += needed;
  written_ += needed;
  if (sink_ && held_ >= flush_threshold_) Flush();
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
