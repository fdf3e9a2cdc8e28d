#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "input_file.h"

namespace lintaro {
namespace {

FileStatus StatusOf(const struct stat& status) {
  FileStatus result;
  result.regular = S_ISREG(status.st_mode);
  result.identity = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
  result.size = static_cast<std::uint64_t>(status.st_size);
  result.modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  return result;
}

}  // namespace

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
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) {
    const int error = errno;
    ::close(descriptor_);
    descriptor_ = -1;
    throw FileError("cannot open " + path + ": " + SystemErrorText(error), error);
  }
  // A folder opens for reading here but is no file to convert.
  if (S_ISDIR(status.st_mode)) {
    ::close(descriptor_);
    descriptor_ = -1;
    throw FileError("cannot open " + path + ": " + SystemErrorText(EISDIR), EISDIR);
  }
  at_open_ = StatusOf(status);
}

InputFile::~InputFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(descriptor_, buffer, size);
    if (got > 0) {
      read_ += static_cast<std::uint64_t>(got);
      return static_cast<std::size_t>(got);
    }
    if (got == 0) {
      if (size != 0) CheckAtEnd();
      return 0;
    }
    if (errno == EINTR) continue;
    const int error = errno;
    throw FileError("read error: " + SystemErrorText(error), error);
  }
}

bool InputFile::Rewind() {
  if (!at_open_.regular) return false;
  if (::lseek(descriptor_, 0, SEEK_SET) != 0) {
    const int error = errno;
    throw FileError("read error: " + SystemErrorText(error), error);
  }
  read_ = 0;
  return true;
}

FileStatus InputFile::Status() const {
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) {
    const int error = errno;
    throw FileError("read error: " + SystemErrorText(error), error);
  }
  return StatusOf(status);
}

std::optional<FileIdentity> RegularFileIdentity(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return StatusOf(status).identity;
}

std::string SystemErrorText(int system_error) { return std::strerror(system_error); }

}  // namespace lintaro
