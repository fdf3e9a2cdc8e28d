// lintaro-convert.exe writing to a Windows console: its messages and its
// output read right whatever code page the console is set to, since they go
// to it as UTF-16, and to a pipe its output goes as the bytes it wrote. The
// test gives the program a console buffer of its own as standard output or
// standard error and reads the characters back from it.
#include <windows.h>
// The other system headers build on the definitions of windows.h.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size() + 1, L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                           wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

std::string Utf8(const std::wstring& text) {
  std::string narrow(text.size() * 3 + 1, '\0');
  narrow.resize(
      static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                   narrow.data(), static_cast<int>(narrow.size()), nullptr, nullptr)));
  return narrow;
}

class ConsoleTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A console of the test's own, whatever it was started with.
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
  }

  // The program's standard output or standard error on a fresh console
  // buffer in code page `code_page`, the other one on NUL. Returns the
  // buffer's text, each row without its trailing blanks and ended by a line
  // break, and sets `status`.
  std::string Run(const std::wstring& arguments, bool on_standard_error, UINT code_page, DWORD& status) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              &inherited, CONSOLE_TEXTMODE_BUFFER, nullptr);
    EXPECT_NE(buffer, INVALID_HANDLE_VALUE);
    // Wide enough that no line of the help wraps, and tall enough for all
    // of them.
    constexpr SHORT kColumns = 200;
    constexpr SHORT kRows = 200;  // more than the help's lines
    SetConsoleScreenBufferSize(buffer, {kColumns, kRows});
    EXPECT_TRUE(SetConsoleOutputCP(code_page));
    HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = nul;
    start.hStdOutput = on_standard_error ? nul : buffer;
    start.hStdError = on_standard_error ? buffer : nul;
    std::wstring command = L"\"" + Wide(LINTARO_CONVERTER_PROGRAM) + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    status = 255;
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process)) {
      WaitForSingleObject(process.hProcess, 60000);
      GetExitCodeProcess(process.hProcess, &status);
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    } else {
      ADD_FAILURE() << "cannot start " << LINTARO_CONVERTER_PROGRAM << ": " << GetLastError();
    }

    std::wstring text;
    std::vector<wchar_t> row(kColumns);
    for (SHORT y = 0; y < kRows; ++y) {
      DWORD read = 0;
      ReadConsoleOutputCharacterW(buffer, row.data(), kColumns, {0, y}, &read);
      std::wstring line(row.data(), read);
      line.erase(line.find_last_not_of(L' ') + 1);
      text += line + L"\n";
    }
    text.erase(text.find_last_not_of(L'\n') + 1);
    CloseHandle(nul);
    CloseHandle(buffer);
    return Utf8(text) + "\n";
  }
};

// The program's standard output through a pipe: the bytes it wrote.
std::string RunToPipe(const std::wstring& arguments) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  EXPECT_TRUE(CreatePipe(&read, &write, &inherited, 0));
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdOutput = write;
  start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::wstring command = L"\"" + Wide(LINTARO_CONVERTER_PROGRAM) + L"\" " + arguments;
  PROCESS_INFORMATION process{};
  std::string bytes;
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process)) {
    CloseHandle(write);
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got != 0) bytes.append(buffer, got);
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    CloseHandle(write);
    ADD_FAILURE() << "cannot start " << LINTARO_CONVERTER_PROGRAM << ": " << GetLastError();
  }
  CloseHandle(read);
  return bytes;
}

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Code page 932 text as UTF-8, each CR LF as LF, as the console rows read.
std::string ShownOnAConsole(const std::string& cp932) {
  std::wstring wide(cp932.size() + 1, L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()),
                                                           wide.data(), static_cast<int>(wide.size()))));
  std::string shown;
  for (const char c : Utf8(wide)) {
    if (c != '\r') shown += c;
  }
  return shown;
}

// The conversion's code on a console: each ideographic space as itself, in
// Japanese Windows' code page and in one without it, as code page 932 or as
// UTF-8; through a pipe the bytes as they are written to a file.
TEST_F(ConsoleTest, OutputReadsRightOnAConsoleAndStaysBytesInAPipe) {
  const std::wstring input = L"\"" + Wide(LINTARO_CORE_FIXTURES) + L"/mixed_3d.txt\"";
  const std::string cp932 = FileBytes(LINTARO_CLI_EXPECTED "/mixed_3d.txt");
  ASSERT_NE(cp932.find("\x81\x40LINE3D\x81\x40n, "), std::string::npos);
  const std::string shown = ShownOnAConsole(cp932);
  ASSERT_NE(shown.find("\n\u3000LINE3D\u3000n, 1,0,0, 1,1,5\n"), std::string::npos);
  for (const UINT code_page : {932u, 850u}) {
    for (const wchar_t* encoding : {L"", L"--encoding=utf-8 "}) {
      SCOPED_TRACE(testing::Message() << code_page << " " << Utf8(encoding));
      DWORD status = 255;
      EXPECT_EQ(Run(encoding + input, false, code_page, status), shown);
      EXPECT_EQ(status, 0u);
    }
  }
  EXPECT_EQ(RunToPipe(input), cp932);
  EXPECT_EQ(RunToPipe(L"--encoding=utf-8 " + input), FileBytes(LINTARO_CLI_EXPECTED "/mixed_3d_utf8.txt"));
}

TEST_F(ConsoleTest, MessagesReadRightInAnyCodePage) {
  // A console in Japanese Windows' code page, and one in the code page of
  // Western Europe's: UTF-8 bytes would show garbled in both.
  for (const UINT code_page : {932u, 850u}) {
    SCOPED_TRACE(code_page);
    DWORD status = 0;
    const std::string shown = Run(L"\"Z:\\nowhere\\座標データ.csv\"", true, code_page, status);
    EXPECT_EQ(status, 2u);
    EXPECT_EQ(shown.rfind("lintaro-convert: cannot open Z:\\nowhere\\座標データ.csv: ", 0), 0u) << shown;
  }
}

TEST_F(ConsoleTest, HelpAndVersionOnStandardOutput) {
  DWORD status = 0;
  EXPECT_EQ(Run(L"--version", false, 932, status), "lintaro-convert " LINTARO_PROJECT_VERSION "\n");
  EXPECT_EQ(status, 0u);
  const std::string help = Run(L"--help", false, 932, status);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(
      help.rfind("Usage: lintaro-convert [OPTION]... INPUT\nConvert a coordinate file into Vextal drawing code.\n", 0),
      0u)
      << help;
  EXPECT_NE(help.find("\n  -V, --version             show the version and exit\n"), std::string::npos) << help;
}

}  // namespace
