#include "input_file.h"

namespace lintaro {

// The size alone misses a file cut before its reading reached the cut, since
// the reading then ends where the file now ends; the size at the open catches
// that. The modification time catches a file rewritten to the same length.
bool UnchangedAtEnd(const FileStatus& at_open, const FileStatus& at_end, std::uint64_t read) {
  if (!at_open.regular) return true;
  return at_end.size == at_open.size && at_end.size == read && at_end.modified == at_open.modified;
}

void InputFile::CheckAtEnd() const {
  if (!UnchangedAtEnd(at_open_, Status(), read_)) throw FileChangedError();
}

}  // namespace lintaro
