// lintaro-convert.exe writing to a Windows console: its messages read right
// whatever code page the console is set to, since they go to it as UTF-16.
// The test gives the program a console buffer of its own as standard output
// or standard error and reads the characters back from it.
#include <windows.h>
// The other system headers build on the definitions of windows.h.
#include <gtest/gtest.h>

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
    constexpr SHORT kRows = 100;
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
