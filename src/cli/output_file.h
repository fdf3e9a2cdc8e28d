// The file lintaro-convert writes to: standard output, or the FILE of -o.
// FILE is written through a temporary file in its folder, which takes FILE's
// place only once the conversion has run and its bytes are on the disk
// (fsync, FlushFileBuffers): a run that fails, or is interrupted
// (interrupt_cleanup.h), leaves FILE as it was, and a crash of the system
// after the run leaves the new bytes or the old ones, never an empty FILE.
// A FILE that is a device or a pipe (/dev/null, /dev/full, NUL) is written
// where it stands, since it holds nothing to lose and renaming over it
// would replace the device.
#pragma once

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/input_file.h"

namespace lintaro {

// A failed create, write, rename or close, with the system's text.
class OutputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OutputFile {
 public:
  // Standard output.
  OutputFile();
  // The file at `path`, untouched until Open.
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The identity of the regular file the output would land in, if there is
  // one already, so that it can be compared with the input's.
  std::optional<FileIdentity> ExistingRegularFile() const;

  // Opens the stream to write to. Throws OutputFileError.
  void Open();
  std::FILE* stream() const { return stream_; }

  // Flushes the stream, puts the temporary file's bytes on the disk, closes
  // it and puts it in FILE's place. Throws OutputFileError; the temporary
  // file is gone then.
  void Commit();

  // Closes the stream and removes the temporary file, if there is one.
  void Discard();

 private:
  // Puts the bytes of `stream`, the temporary file, on the disk before it is closed;
  // false, with errno set, when that fails.
  bool SyncTemporary(std::FILE* stream);
  // Puts the closed temporary file in FILE's place; throws OutputFileError
  // after Discard when that fails.
  void ReplaceTarget();
  void RemoveTemporary();

  std::optional<std::string> path_;  // empty for standard output
  std::string target_;               // FILE, its link followed
  std::string temporary_;            // empty while none exists
  int interrupt_slot_ = -1;          // of the temporary file, see interrupt_cleanup.h
  std::FILE* stream_ = nullptr;
};

// Makes sure descriptors 0 to 2 are open, so that no file the program opens
// takes the place of a closed one, and messages for standard error do not
// land in the output. A descriptor found closed stays unusable for writing.
void OpenStandardDescriptors();

}  // namespace lintaro
