#include "output_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace lintaro {

OutputFile::OutputFile() = default;

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Commit() {
  if (stream_ == nullptr) return;
  std::FILE* const stream = std::exchange(stream_, nullptr);
  const bool flushed = std::fflush(stream) == 0;
  int error = errno;
  if (stream == stdout) {
    if (!flushed) throw OutputFileError(std::strerror(error));
    return;
  }
  const bool closed = std::fclose(stream) == 0;
  if (flushed && !closed) error = errno;
  if (!flushed || !closed) {
    Discard();
    throw OutputFileError(std::strerror(error));
  }
  if (temporary_.empty()) return;
  ReplaceTarget();
  temporary_.clear();
}

void OutputFile::Discard() {
  if (stream_ != nullptr && stream_ != stdout) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) RemoveTemporary();
  temporary_.clear();
}

}  // namespace lintaro
