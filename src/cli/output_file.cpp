#include "output_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "interrupt_cleanup.h"

namespace lintaro {

OutputFile::OutputFile() = default;

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Commit() {
  if (stream_ == nullptr) return;
  std::FILE* const stream = std::exchange(stream_, nullptr);
  bool written = std::fflush(stream) == 0;
  int error = errno;
  if (stream == stdout) {
    if (!written) throw OutputFileError(std::strerror(error));
    return;
  }
  if (written && !temporary_.empty() && !SyncTemporary(stream)) {
    written = false;
    error = errno;
  }
  const bool closed = std::fclose(stream) == 0;
  if (written && !closed) error = errno;
  if (!written || !closed) {
    Discard();
    throw OutputFileError(std::strerror(error));
  }
  if (temporary_.empty()) return;
  ReplaceTarget();
  temporary_.clear();
  ForgetOnInterrupt(std::exchange(interrupt_slot_, -1));
}

void OutputFile::Discard() {
  if (stream_ != nullptr && stream_ != stdout) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) RemoveTemporary();
  temporary_.clear();
  ForgetOnInterrupt(std::exchange(interrupt_slot_, -1));
}

}  // namespace lintaro
