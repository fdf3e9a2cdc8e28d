#include <windows.h>

#include <algorithm>

#include "input_file.h"
#include "utf16.h"

namespace lintaro {
namespace {

FileStatus StatusOf(HANDLE handle) {
  FileStatus result;
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileType(handle) != FILE_TYPE_DISK) return result;
  if (!GetFileInformationByHandle(handle, &information)) {
    const auto error = static_cast<int>(GetLastError());
    throw FileError("read error: " + SystemErrorText(error), error);
  }
  result.regular = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  result.identity = {information.dwVolumeSerialNumber,
                     (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
  result.size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
  result.modified = static_cast<std::int64_t>((std::uint64_t{information.ftLastWriteTime.dwHighDateTime} << 32) |
                                              information.ftLastWriteTime.dwLowDateTime);
  return result;
}

}  // namespace

// Shared with readers only: the open fails with ERROR_SHARING_VIOLATION while
// another program holds the file open for writing, and nobody can open it for
// writing until it is closed again. The wide API takes any name the system
// can show, whatever the ANSI code page.
InputFile::InputFile(const std::string& path) {
  const std::optional<std::wstring> wide_path = Utf8ToUtf16(path);
  if (!wide_path) {
    const auto error = static_cast<int>(GetLastError());
    throw FileError("cannot open " + path + ": " + SystemErrorText(error), error);
  }
  // A folder fails here with ERROR_ACCESS_DENIED, since the flag that would
  // let CreateFileW open one (FILE_FLAG_BACKUP_SEMANTICS) is not given.
  HANDLE handle = CreateFileW(wide_path->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const auto error = static_cast<int>(GetLastError());
    throw FileError("cannot open " + path + ": " + SystemErrorText(error), error);
  }
  handle_ = handle;
  try {
    at_open_ = StatusOf(handle);
  } catch (const FileError& error) {
    CloseHandle(handle_);
    handle_ = nullptr;
    throw FileError("cannot open " + path + ": " + SystemErrorText(error.system_error()), error.system_error());
  }
}

std::optional<FileIdentity> RegularFileIdentity(const std::string& path) {
  const std::optional<std::wstring> wide_path = Utf8ToUtf16(path);
  if (!wide_path) return std::nullopt;
  // Attributes only, which no sharing mode refuses; FILE_FLAG_BACKUP_SEMANTICS
  // lets a folder open too, so that it is told apart rather than missed.
  HANDLE handle =
      CreateFileW(wide_path->c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FileIdentity> identity;
  try {
    const FileStatus status = StatusOf(handle);
    if (status.regular) identity = status.identity;
  } catch (const FileError&) {
  }
  CloseHandle(handle);
  return identity;
}

InputFile::~InputFile() {
  if (handle_ != nullptr) CloseHandle(handle_);
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  // ReadFile counts in DWORDs; a shorter read than asked is an ordinary one.
  const auto chunk = static_cast<DWORD>(std::min<std::size_t>(size, std::size_t{1} << 30));
  DWORD got = 0;
  if (!ReadFile(handle_, buffer, chunk, &got, nullptr)) {
    const DWORD error = GetLastError();
    // The end of a pipe, as read() reports it with 0 on POSIX.
    if (error == ERROR_BROKEN_PIPE) return 0;
    throw FileError("read error: " + SystemErrorText(static_cast<int>(error)), static_cast<int>(error));
  }
  // The sharing mode keeps writers out, so the file cannot change; the check
  // at its end costs one call and holds should that ever not be so.
  if (got == 0 && chunk != 0) CheckAtEnd();
  read_ += got;
  return got;
}

bool InputFile::Rewind() {
  if (!at_open_.regular) return false;
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN)) {
    const DWORD error = GetLastError();
    throw FileError("read error: " + SystemErrorText(static_cast<int>(error)), static_cast<int>(error));
  }
  read_ = 0;
  return true;
}

FileStatus InputFile::Status() const { return StatusOf(handle_); }

// The system's message in the user's language, as UTF-8, without the line
// end FormatMessageW puts after it.
std::string SystemErrorText(int system_error) {
  wchar_t* message = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(system_error), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::wstring_view text(message, message != nullptr ? length : 0);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
    text.remove_suffix(1);
  }
  std::string result = Utf16ToUtf8(text);
  if (message != nullptr) LocalFree(message);
  if (result.empty()) result = "system error " + std::to_string(static_cast<unsigned long>(system_error));
  return result;
}

}  // namespace lintaro
