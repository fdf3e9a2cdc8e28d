#include "line_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace lintaro {
namespace {

// Checked before the bytes are appended, so that the line never holds more
// than the limit.
void AppendChecked(std::string& line, const char* begin, const char* end, std::size_t max_line_bytes) {
  if (static_cast<std::size_t>(end - begin) > max_line_bytes - line.size()) throw LineTooLongError();
  line.append(begin, end);
}

void AppendWithoutCarriageReturns(std::string& line, const char* begin, const char* end, std::size_t max_line_bytes) {
  for (;;) {
    const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', static_cast<std::size_t>(end - begin)));
    if (cr == nullptr) {
      AppendChecked(line, begin, end, max_line_bytes);
      return;
    }
    AppendChecked(line, begin, cr, max_line_bytes);
    begin = cr + 1;
  }
}

}  // namespace

LineReader::LineReader(InputFile& file, std::size_t block_size, std::size_t max_line_bytes)
    : LineReader(&file, {}, block_size, max_line_bytes) {}

LineReader::LineReader(std::string_view bytes, std::size_t max_line_bytes)
    : LineReader(nullptr, bytes, kDefaultBlockSize, max_line_bytes) {}

LineReader::LineReader(InputFile* file, std::string_view bytes, std::size_t block_size, std::size_t max_line_bytes)
    : file_(file),
      memory_(bytes),
      block_size_(std::clamp<std::size_t>(block_size, 1, kFirstBlockSize)),
      full_block_size_(std::max<std::size_t>(block_size, 1)),
      max_line_bytes_(max_line_bytes == kNoLineLimit ? std::numeric_limits<std::size_t>::max() : max_line_bytes) {
  block_ = std::make_unique_for_overwrite<char[]>(block_size_);
}

// Called only once every byte of the block has been handed out or copied.
bool LineReader::Fill() {
  if (filled_ == block_size_ && block_size_ < full_block_size_) {
    block_size_ = full_block_size_;
    block_ = std::make_unique_for_overwrite<char[]>(block_size_);
  }
  position_ = 0;
  if (file_ended_) {
    filled_ = 0;
  } else if (file_ != nullptr) {
    filled_ = file_->Read(block_.get(), block_size_);
  } else {
    filled_ = std::min(block_size_, memory_.size());
    std::memcpy(block_.get(), memory_.data(), filled_);
    memory_.remove_prefix(filled_);
  }
  if (filled_ == 0) file_ended_ = true;
  return filled_ != 0;
}

bool LineReader::AtEndOfBlock() {
  if (input_ended_) return true;
  if (position_ == filled_ && !Fill()) {
    input_ended_ = true;
  } else if (block_[position_] == kCtrlZ) {
    input_ended_ = true;
  }
  return input_ended_;
}

std::string_view LineReader::FirstBytes() {
  if (position_ == 0 && filled_ == 0 && !file_ended_) Fill();
  return {block_.get(), filled_};
}

std::string_view LineReader::ReadLine() {
  if (AtEnd()) return {};
  line_.clear();
  bool whole_in_block = true;
  for (;;) {
    const char* begin = block_.get() + position_;
    const char* end = block_.get() + filled_;
    const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
    const char* stop = lf != nullptr ? lf : end;
    if (lf != nullptr && whole_in_block) {
      // The usual case: the whole line lies in the block, ending in LF or
      // CR LF with no other CR, and is handed out where it stands.
      const char* text_end = stop > begin && stop[-1] == '\r' ? stop - 1 : stop;
      if (std::memchr(begin, '\r', static_cast<std::size_t>(text_end - begin)) == nullptr) {
        if (static_cast<std::size_t>(text_end - begin) > max_line_bytes_) throw LineTooLongError();
        position_ = static_cast<std::size_t>(lf + 1 - block_.get());
        return {begin, static_cast<std::size_t>(text_end - begin)};
      }
    }
    AppendWithoutCarriageReturns(line_, begin, stop, max_line_bytes_);
    if (lf != nullptr) {
      position_ = static_cast<std::size_t>(lf + 1 - block_.get());
      return line_;
    }
    whole_in_block = false;
    if (!Fill()) return line_;
  }
}

}  // namespace lintaro
