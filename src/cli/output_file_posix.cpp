#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "interrupt_cleanup.h"
#include "output_file.h"

namespace lintaro {
namespace {

OutputFileError SystemError(int error) { return OutputFileError(std::strerror(error)); }

FileIdentity IdentityOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// A symbolic link is written through, as opening its name for writing would:
// the file it names gets the new contents, and the link stays.
std::string FollowLink(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

// The folder part of `path` with its final slash, empty for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)), target_(FollowLink(*path_)) {}

std::optional<FileIdentity> OutputFile::ExistingRegularFile() const {
  struct stat status {};
  const int result = path_ ? ::stat(target_.c_str(), &status) : ::fstat(STDOUT_FILENO, &status);
  if (result != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return IdentityOf(status);
}

void OutputFile::Open() {
  if (!path_) {
    stream_ = stdout;
    return;
  }
  struct stat status {};
  const bool exists = ::stat(target_.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) {
    stream_ = std::fopen(target_.c_str(), "wb");
    if (stream_ == nullptr) throw SystemError(errno);
    return;
  }
  // The new file gets the permissions FILE has, or those a new file gets.
  mode_t permissions = 0;
  if (exists) {
    permissions = status.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    permissions = 0666 & ~mask;
  }
  std::string name = FolderOf(target_) + ".lintaro-XXXXXX";
  // Signals are held from the temporary's creation to its registration, so
  // that one arriving between the two cannot leave it behind: a held signal
  // comes once they are let through, and its handler then removes the file.
  sigset_t every_signal;
  sigset_t before;
  ::sigfillset(&every_signal);
  ::pthread_sigmask(SIG_BLOCK, &every_signal, &before);
  const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
  const int create_error = errno;
  if (descriptor >= 0) {
    temporary_ = name;
    interrupt_slot_ = RemoveOnInterrupt(name);
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (descriptor < 0) throw SystemError(create_error);
  if (::fchmod(descriptor, permissions) != 0 || (stream_ = ::fdopen(descriptor, "wb")) == nullptr) {
    const int error = errno;
    ::close(descriptor);
    Discard();
    throw SystemError(error);
  }
}

bool OutputFile::SyncTemporary(std::FILE* stream) {
  int result = 0;
  do {
    result = ::fsync(::fileno(stream));
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

// The folder's new entry is put on the disk too, so that FILE names the new
// bytes after a crash; a folder that cannot be synced (some file systems
// refuse) leaves that to the system.
void OutputFile::ReplaceTarget() {
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    Discard();
    throw SystemError(error);
  }
  const std::string folder = FolderOf(target_);
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::fsync(descriptor);
    ::close(descriptor);
  }
}

void OutputFile::RemoveTemporary() { ::unlink(temporary_.c_str()); }

// A closed descriptor is taken by /dev/null opened for reading only: writes
// to it still fail as they did, but no file opened later can become it. An
// open takes the lowest free descriptor, which in this order is the one found
// closed.
void OpenStandardDescriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    if (::open("/dev/null", O_RDONLY) < 0) std::_Exit(2);
  }
}

}  // namespace lintaro
