#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "input_file.h"

namespace lintaro {

// POSIX has no sharing modes: another program may hold the file open for
// writing, and may write to it while it is read.
InputFile::InputFile(const std::string& path) {
  do {
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (descriptor_ < 0 && errno == EINTR);
  if (descriptor_ < 0) {
    const int error = errno;
    throw FileError("cannot open " + path + ": " + SystemErrorText(error), error);
  }
  // A folder opens for reading here but is no file to convert.
  struct stat status {};
  if (::fstat(descriptor_, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(descriptor_);
    descriptor_ = -1;
    throw FileError("cannot open " + path + ": " + SystemErrorText(EISDIR), EISDIR);
  }
}

InputFile::~InputFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(descriptor_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    const int error = errno;
    throw FileError("read error: " + SystemErrorText(error), error);
  }
}

std::string SystemErrorText(int system_error) { return std::strerror(system_error); }

}  // namespace lintaro
