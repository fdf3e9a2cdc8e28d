// The input file, opened for reading only. This is the one place where the
// core touches the operating system; each platform has its own source file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace lintaro {

// A failed open or read, with the system's error number (errno on POSIX,
// the GetLastError value on Windows) and its text.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& what, int system_error) : std::runtime_error(what), system_error_(system_error) {}
  int system_error() const { return system_error_; }

 private:
  int system_error_;
};

// The file was truncated, extended or rewritten while it was read: the last
// block may end in the middle of a line, which must not pass for the last line.
class FileChangedError : public std::runtime_error {
 public:
  FileChangedError() : std::runtime_error("the file changed while it was read") {}
};

// What tells two names of one file apart from two files: the device (on
// Windows the volume serial number) and the file's number on it.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// A file's state as its open handle reports it.
struct FileStatus {
  bool regular = false;  // a file on disk, not a pipe, device or terminal
  FileIdentity identity;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // in the system's own unit
};

// Whether a regular file at the end of its reading is still the file that
// was opened, `read` bytes long. Other kinds of files have no size to check.
bool UnchangedAtEnd(const FileStatus& at_open, const FileStatus& at_end, std::uint64_t read);

class InputFile {
 public:
  // Opens `path` (UTF-8 bytes; on POSIX, the bytes as they stand) for reading.
  // On Windows the file is shared with readers only. Throws FileError.
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to `size` bytes; 0 at the end of the file. Throws FileError,
  // or FileChangedError at the end of a file that changed since it was opened.
  std::size_t Read(char* buffer, std::size_t size);

  // The state of the file when it was opened.
  const FileStatus& StatusAtOpen() const { return at_open_; }

  // Goes back to the file's first byte, for a second reading of a regular
  // file; its end is then checked against its state at the open again.
  // False, with nothing changed, for a file that is not regular (a pipe or a
  // device cannot give its bytes twice). Throws FileError.
  bool Rewind();

 private:
  FileStatus Status() const;  // throws FileError
  void CheckAtEnd() const;

#ifdef _WIN32
  void* handle_ = nullptr;  // a HANDLE
#else
  int descriptor_ = -1;
#endif
  FileStatus at_open_;
  std::uint64_t read_ = 0;
};

// The identity of the regular file at `path` when there is one, found
// without opening it for reading: on Windows through a handle that asks for
// the file's attributes only and shares everything, so that it is found
// also while another program holds it open for writing, when InputFile
// cannot open it.
std::optional<FileIdentity> RegularFileIdentity(const std::string& path);

// The system's text for an error number from FileError.
std::string SystemErrorText(int system_error);

}  // namespace lintaro
