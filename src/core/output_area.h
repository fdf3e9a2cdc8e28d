// The output area: code page 932 text with CR LF after every line and a
// bounded capacity, each line end counting two bytes.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lintaro {

class OutputAreaFullError : public std::runtime_error {
 public:
  OutputAreaFullError() : std::runtime_error("output area full") {}
};

class OutputArea {
 public:
  static constexpr std::size_t kDefaultCapacity = 4'096'000;
  static constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

  // A sink, when given, receives the text in pieces of whole lines as it
  // grows past `flush_threshold` bytes, and the rest at Flush(); the area then
  // holds only what has not been handed on, so memory stays flat however
  // much is written. What the sink throws (a failed write) leaves AppendLine
  // or Flush, and with it the conversion.
  using Sink = std::function<void(std::string_view)>;

  explicit OutputArea(std::size_t capacity = kDefaultCapacity, Sink sink = {},
                      std::size_t flush_threshold = std::size_t{1} << 20);

  // Empties the text in one step and starts counting from zero.
  void Clear();

  // Writes `line` and CR LF at the end. When the whole of it does not fit in
  // the capacity, nothing is written and OutputAreaFullError is thrown.
  void AppendLine(std::string_view line);

  // A line written in place: LineSpace gives room for `room` bytes where the
  // next line goes, to be written there and ended with EndLine at its end,
  // which adds CR LF as AppendLine does and, when the line does not fit in
  // the capacity, writes nothing and throws OutputAreaFullError. The room
  // lasts until the next call of a function of the area.
  char* LineSpace(std::size_t room) {
    if (allocated_ - held_ < room + kLineEnd.size()) Grow(room + kLineEnd.size());
    return buffer_.get() + held_;
  }
  // Forced inline into the conversion's loops with the helpers of its rules
  // (see conversion.cpp).
  [[gnu::always_inline]] void EndLine(const char* line_end) {
    char* const line = buffer_.get() + held_;
    const std::size_t needed = static_cast<std::size_t>(line_end - line) + kLineEnd.size();
    if (needed > capacity_ || written_ > capacity_ - needed) throw OutputAreaFullError();
    std::memcpy(line + needed - kLineEnd.size(), kLineEnd.data(), kLineEnd.size());
    held_ += needed;
    written_ += needed;
    if (held_ >= flush_threshold_ && sink_) Flush();
  }

  // Hands the held text to the sink, if there is one.
  void Flush();

  // The text held: all of it when there is no sink. Valid until the next
  // change of the area.
  std::string_view Text() const { return {buffer_.get(), held_}; }

  // Bytes written since the last Clear, line ends included.
  std::size_t Size() const { return written_; }

 private:
  static constexpr std::string_view kLineEnd = "\r\n";

  // Makes room for `needed` bytes more than are held.
  void Grow(std::size_t needed);

  std::size_t capacity_;
  Sink sink_;
  std::size_t flush_threshold_;
  // One buffer, reused as the text goes to the sink, of which the first
  // `held_` bytes are text.
  std::unique_ptr<char[]> buffer_;
  std::size_t allocated_ = 0;
  std::size_t held_ = 0;
  std::size_t written_ = 0;
};

}  // namespace lintaro
