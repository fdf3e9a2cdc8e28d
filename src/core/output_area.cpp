#include "output_area.h"

#include <utility>

namespace lintaro {

OutputArea::OutputArea(std::size_t capacity, Sink sink, std::size_t flush_threshold)
    : capacity_(capacity), sink_(std::move(sink)), flush_threshold_(flush_threshold) {}

void OutputArea::Clear() {
  text_.clear();
  written_ = 0;
}

void OutputArea::AppendLine(std::string_view line) {
  constexpr std::string_view kLineEnd = "\r\n";
  const std::size_t needed = line.size() + kLineEnd.size();
  if (needed > capacity_ || written_ > capacity_ - needed) {
    throw OutputAreaFullError();
  }
  text_.append(line);
  text_.append(kLineEnd);
  written_ += needed;
  if (sink_ && text_.size() >= flush_threshold_) Flush();
}

void OutputArea::Flush() {
  if (!sink_ || text_.empty()) return;
  sink_(text_);
  text_.clear();
}

}  // namespace lintaro
