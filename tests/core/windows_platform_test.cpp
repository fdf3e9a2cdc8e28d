// What differs on Windows: the input file's sharing with other programs,
// file names outside the ANSI code page, and the x87 precision the C runtime
// leaves the main thread in.
#include <gtest/gtest.h>
#include <windows.h>

#include <cfloat>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/conversion.h"
#include "core/input_file.h"
#include "core/utf16.h"

namespace lintaro {
namespace {

// A file created through the wide API, removed when the object goes.
class WideTemporaryFile {
 public:
  WideTemporaryFile(const std::wstring& name, std::string_view contents)
      : path_(std::filesystem::temp_directory_path() / name) {
    HANDLE handle = Open(GENERIC_WRITE, 0, CREATE_ALWAYS);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    DWORD written = 0;
    WriteFile(handle, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
    CloseHandle(handle);
  }
  ~WideTemporaryFile() { DeleteFileW(path_.c_str()); }

  HANDLE Open(DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING) const {
    return CreateFileW(path_.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  std::string Utf8Path() const { return Utf16ToUtf8(path_.wstring()); }

 private:
  std::filesystem::path path_;
};

const std::string kIs = "\x81\x40";
const std::string kVextalHeader = "#DRAW\r\n";
const std::string kVextal3DHeader = "#VAR\r\n" + kIs + "n\r\n#DRAW\r\n";
const std::string kPoints = "0,0\r\n1,1\r\n";

TEST(InputFileSharing, OpenFailsWhileAnotherProgramHoldsTheFileForWriting) {
  WideTemporaryFile file(L"lintaro_held_for_writing.csv", kPoints);
  struct Case {
    const char* name;
    DrawingMode mode;
    std::string header;
    std::string converted;
  };
  const Case cases[] = {
      {"Vextal", DrawingMode::kVextal, kVextalHeader, kVextalHeader + kIs + "LINE" + kIs + "0,0, 1,1\r\n"},
      {"Vextal3D", DrawingMode::kVextal3D, kVextal3DHeader, kVextal3DHeader + kIs + "LINE2D" + kIs + "n, 0,0, 1,1\r\n"},
  };
  for (const Case& c : cases) {
    const ConversionOptions options{.mode = c.mode};
    // The most tolerant writer there is: it lets everyone else read and
    // write. The conversion still refuses, since it shares with readers only.
    HANDLE writer = file.Open(GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE) << c.name;
    OutputArea area;
    area.AppendLine("left over from before");
    try {
      Convert(file.Utf8Path(), options, area);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const InOutError& error) {
      EXPECT_EQ(error.code(), InOutError::kFileNotOpen) << c.name;
      EXPECT_EQ(error.system_error(), ERROR_SHARING_VIOLATION) << c.name;
      const std::string reason = SystemErrorText(error.system_error());
      EXPECT_FALSE(reason.empty()) << c.name;
      EXPECT_NE(reason.back(), '\n') << c.name;
    }
    EXPECT_EQ(area.Text(), c.header) << c.name;
    CloseHandle(writer);

    // Once the writer is gone the same file converts.
    EXPECT_TRUE(Convert(file.Utf8Path(), options, area).Completed()) << c.name;
    EXPECT_EQ(area.Text(), c.converted) << c.name;
  }
}

// A shell that appends standard output to the file holds it open for
// writing, sharing reading and writing: the input cannot be opened then,
// but its path still tells which file it is, so that the converter can
// refuse to write into it.
TEST(InputFileSharing, AFileHeldForWritingIsFoundByItsPath) {
  WideTemporaryFile file(L"lintaro_appended_to.csv", kPoints);
  HANDLE writer = file.Open(GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_THROW(InputFile{file.Utf8Path()}, FileError);
  BY_HANDLE_FILE_INFORMATION information{};
  ASSERT_TRUE(GetFileInformationByHandle(writer, &information));
  const std::optional<FileIdentity> identity = RegularFileIdentity(file.Utf8Path());
  ASSERT_TRUE(identity);
  EXPECT_EQ(*identity, (FileIdentity{information.dwVolumeSerialNumber,
                                     (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow}));
  CloseHandle(writer);

  EXPECT_FALSE(RegularFileIdentity(std::filesystem::temp_directory_path().string()));
  EXPECT_FALSE(RegularFileIdentity(file.Utf8Path() + ".missing"));
}

TEST(InputFileSharing, OthersMayReadButNotWriteWhileTheFileIsOpen) {
  WideTemporaryFile file(L"lintaro_being_read.csv", kPoints);
  {
    InputFile input(file.Utf8Path());
    HANDLE writer = file.Open(GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);

    HANDLE reader = file.Open(GENERIC_READ, FILE_SHARE_READ);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
  }
  HANDLE writer = file.Open(GENERIC_WRITE, 0);
  EXPECT_NE(writer, INVALID_HANDLE_VALUE) << "closed again, the file is free";
  if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
}

TEST(WideFileNames, NameOutsideTheAnsiCodePageOpens) {
  // Japanese, Greek and an emoji (a surrogate pair): no ANSI code page holds
  // all of them.
  WideTemporaryFile file(L"lintaro_\u5EA7\u6A19_\u03A9_\U0001F4D0.csv", kPoints);
  OutputArea area;
  EXPECT_TRUE(Convert(file.Utf8Path(), {.mode = DrawingMode::kVextal}, area).Completed());
  EXPECT_EQ(area.Text(), kVextalHeader + kIs + "LINE" + kIs + "0,0, 1,1\r\n");
}

TEST(WideFileNames, InvalidUtf8NameCannotBeOpened) {
  try {
    InputFile input("lintaro_\xFF.csv");
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.system_error(), ERROR_NO_UNICODE_TRANSLATION);
  }
}

// The arithmetic relies on the x87 unit rounding to a 64-bit significand.
// The C runtime sets that for the main thread (std::thread keeps it too);
// a thread made with a bare CreateThread would start at 53 bits.
TEST(ExtendedPrecision, MainThreadRoundsToSixtyFourBits) {
  volatile long double one = 1.0L;
  volatile long double smallest_step = LDBL_EPSILON;  // 2^-63
  EXPECT_NE(one + smallest_step, one);
  EXPECT_EQ(one + smallest_step / 2, one) << "ties to even";
}

}  // namespace
}  // namespace lintaro
