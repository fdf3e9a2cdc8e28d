// Cuts lines out of an input file, reading it in large blocks. Memory stays
// bounded by the block size plus the longest line.
//
// Rules:
// - a line ends at LF; neither it nor any CR belongs to the line. A CR before
//   LF ends the line with it, and a CR not followed by LF is dropped, so a
//   file with bare CR line ends reads as one line;
// - a Ctrl-Z (0x1A) where a line would begin ends the input; inside a line it
//   is an ordinary byte;
// - the last line is delivered without a line end; a file ending in a line
//   end has no empty line after it;
// - every other byte, NUL included, is part of the line;
// - reading at the end yields an empty line.
// A line longer than a limit is refused rather than held, so that a file
// without line ends (or /dev/zero) cannot take all the memory there is.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "input_file.h"

namespace lintaro {

class LineTooLongError : public std::runtime_error {
 public:
  LineTooLongError() : std::runtime_error("line too long") {}
};

class LineReader {
 public:
  // A block of 128 KiB stays in the processor's cache while it is read and
  // the output written: 4 % less time for the whole conversion of the 2D
  // point file, 2-3 % for the 3D point and segment files, than 1 MiB
  // (measured on 2026-12-16, commit b005250; see "Speed tricks" in the
  // README).
  static constexpr std::size_t kDefaultBlockSize = std::size_t{128} << 10;
  // Small files are read through a small first block; the block grows to its
  // full size once a read fills it.
  static constexpr std::size_t kFirstBlockSize = std::size_t{64} << 10;
  static constexpr std::size_t kNoLineLimit = 0;
  // Where a line would begin, it ends the input.
  static constexpr char kCtrlZ = 0x1A;

  // Lines of more than `max_line_bytes` bytes (CRs dropped from them not
  // counted) throw LineTooLongError; kNoLineLimit lets them grow.
  explicit LineReader(InputFile& file, std::size_t block_size = kDefaultBlockSize,
                      std::size_t max_line_bytes = kNoLineLimit);
  // The same over bytes in memory, which must outlive the reader: a trial
  // of a reading on a file's first bytes, read as the file itself is.
  explicit LineReader(std::string_view bytes, std::size_t max_line_bytes = kNoLineLimit);

  // True once no bytes are left or a Ctrl-Z stands where the next line
  // would begin. Throws FileError when the read ahead fails, and
  // FileChangedError when it finds the end of a file that changed.
  // Inline where the block holds the next line's first byte, as it does
  // for nearly every line.
  bool AtEnd() { return !HoldsNextByte() && AtEndOfBlock(); }

  // The file's first bytes, as many as the first block holds (up to
  // kFirstBlockSize), read ahead so that the file's encoding can be told
  // before its first line is read; valid until the first line is read. To
  // be called before any other function. Throws as AtEnd does.
  std::string_view FirstBytes();

  // The next line without its line end, valid until the next call of
  // AtEnd or ReadLine. Throws FileError when a read fails, FileChangedError
  // when the file changed under the reading and LineTooLongError; the line
  // being read is then lost.
  std::string_view ReadLine();

  // The same, with `scanner` looking for the end of a line that lies whole
  // in the block: scanner.FindLineBreak(begin, end) gives the first CR or
  // LF from `begin` on, or nullptr to leave the line to ReadLine().
  // Where the block does not hold the next byte, or a Ctrl-Z stands there,
  // ReadLine() decides.
  template <class Scanner>
  std::string_view ReadLine(Scanner& scanner) {
    if (HoldsNextByte()) {
      const char* const begin = block_.get() + position_;
      const char* const end = block_.get() + filled_;
      if (const char* const line_break = scanner.FindLineBreak(begin, end)) {
        const char* next = nullptr;
        if (*line_break == '\n') {
          next = line_break + 1;
        } else if (end - line_break >= 2 && line_break[1] == '\n') {
          next = line_break + 2;
        }
        if (next != nullptr) {
          const auto size = static_cast<std::size_t>(line_break - begin);
          if (size > max_line_bytes_) throw LineTooLongError();
          position_ = static_cast<std::size_t>(next - block_.get());
          return {begin, size};
        }
      }
    }
    return ReadLine();
  }

 private:
  LineReader(InputFile* file, std::string_view bytes, std::size_t block_size, std::size_t max_line_bytes);
  bool Fill();  // false at the end of the file
  // Whether the input goes on with a byte in the block that is no Ctrl-Z.
  bool HoldsNextByte() const { return !input_ended_ && position_ < filled_ && block_[position_] != kCtrlZ; }
  bool AtEndOfBlock();

  InputFile* file_;                // null for bytes in memory
  std::string_view memory_;        // the bytes in memory not yet read
  std::unique_ptr<char[]> block_;  // not cleared: only bytes read are looked at
  std::size_t block_size_;
  std::size_t full_block_size_;
  std::size_t max_line_bytes_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool file_ended_ = false;
  bool input_ended_ = false;
  std::string line_;
};

}  // namespace lintaro
