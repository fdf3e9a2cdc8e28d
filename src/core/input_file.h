// The input file, opened for reading only. This is the one place where the
// core touches the operating system; each platform has its own source file.
#pragma once

#include <cstddef>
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

class InputFile {
 public:
  // Opens `path` (UTF-8 bytes; on POSIX, the bytes as they stand) for reading.
  // On Windows the file is shared with readers only. Throws FileError.
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to `size` bytes; 0 at the end of the file. Throws FileError.
  std::size_t Read(char* buffer, std::size_t size);

 private:
#ifdef _WIN32
  void* handle_ = nullptr;  // a HANDLE
#else
  int descriptor_ = -1;
#endif
};

// The system's text for an error number from FileError.
std::string SystemErrorText(int system_error);

}  // namespace lintaro
