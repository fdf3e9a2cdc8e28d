#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/utf16.h"
#include "interrupt_cleanup.h"
#include "output_file.h"

namespace lintaro {
namespace {

OutputFileError SystemError(DWORD error) { return OutputFileError(SystemErrorText(static_cast<int>(error))); }

std::wstring Wide(const std::string& path) {
  std::optional<std::wstring> wide = Utf8ToUtf16(path);
  if (!wide) throw SystemError(ERROR_INVALID_NAME);
  return *wide;
}

// The identity of a file on disk; nothing for devices, pipes and consoles.
std::optional<FileIdentity> DiskFileIdentity(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(handle, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  return FileIdentity{information.dwVolumeSerialNumber,
                      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

enum class Existing { kNothing, kDiskFile, kOther };

// What stands at `path`: opened without access rights, which every sharing
// mode allows, to ask the handle.
Existing WhatIsAt(const std::wstring& path, std::optional<FileIdentity>* identity = nullptr) {
  HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Existing::kNothing;
  const std::optional<FileIdentity> found = DiskFileIdentity(handle);
  CloseHandle(handle);
  if (identity != nullptr) *identity = found;
  return found ? Existing::kDiskFile : Existing::kOther;
}

// The folder part of `path` with its final separator or drive colon, empty
// for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\:");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)), target_(*path_) {}

std::optional<FileIdentity> OutputFile::ExistingRegularFile() const {
  if (!path_) return DiskFileIdentity(GetStdHandle(STD_OUTPUT_HANDLE));
  std::optional<FileIdentity> identity;
  WhatIsAt(Wide(target_), &identity);
  return identity;
}

void OutputFile::Open() {
  if (!path_) {
    stream_ = stdout;
    return;
  }
  const std::wstring wide_target = Wide(target_);
  if (WhatIsAt(wide_target) == Existing::kOther) {
    stream_ = _wfopen(wide_target.c_str(), L"wb");
    if (stream_ == nullptr) throw OutputFileError(std::strerror(errno));
    return;
  }
  // CREATE_NEW fails on a name already taken; the next one is tried then.
  const std::string folder = FolderOf(target_);
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::string name;
  DWORD error = ERROR_FILE_EXISTS;
  for (unsigned attempt = 0; handle == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    const unsigned long long tag =
        (GetTickCount64() << 16) ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 8) ^ attempt;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "%012llx", tag & 0xFFFFFFFFFFFFull);
    name = folder + ".lintaro-" + suffix;
    // Shared for deletion alone, so that an interrupt can remove it while it
    // is open (interrupt_cleanup_win32.cpp).
    handle = CreateFileW(Wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) error = GetLastError();
  }
  if (handle == INVALID_HANDLE_VALUE) throw SystemError(error);
  temporary_ = name;
  interrupt_slot_ = RemoveOnInterrupt(name);
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(handle);
    Discard();
    throw SystemError(ERROR_TOO_MANY_OPEN_FILES);
  }
  stream_ = _fdopen(descriptor, "wb");
  if (stream_ == nullptr) {
    _close(descriptor);
    Discard();
    throw SystemError(ERROR_TOO_MANY_OPEN_FILES);
  }
}

bool OutputFile::SyncTemporary(std::FILE* stream) {
  const intptr_t handle = _get_osfhandle(_fileno(stream));
  if (handle == -1 || !FlushFileBuffers(reinterpret_cast<HANDLE>(handle))) {
    errno = EIO;
    return false;
  }
  return true;
}

void OutputFile::ReplaceTarget() {
  if (!MoveFileExW(Wide(temporary_).c_str(), Wide(target_).c_str(), MOVEFILE_REPLACE_EXISTING)) {
    const DWORD error = GetLastError();
    Discard();
    throw SystemError(error);
  }
}

void OutputFile::RemoveTemporary() {
  if (const std::optional<std::wstring> wide = Utf8ToUtf16(temporary_)) DeleteFileW(wide->c_str());
}

// Handles that are missing are no danger on Windows: a file the program opens
// never becomes a standard handle.
void OpenStandardDescriptors() {}

}  // namespace lintaro
