// A full output area (4,096,000 bytes of a conversion's code) in the Win32
// window, and in the controls that could take the window's Rich Edit's
// place, timed: the text shown in the area (set, the window drawn and its
// messages handled), a second full text after it, the copy of all of it,
// in milliseconds of wall-clock time, best of the runs asked for; and the
// process's peak working set, in MiB. Each way runs in a process of its
// own, so that each peak is its own; the first is the window itself,
// through its own conversion. Run it under wine (or on Windows) on a
// display; no Google Benchmark is built for the target, and each step takes
// seconds:
//   output_bench.exe [RUNS]            every way, one line each
//   output_bench.exe WAY [RUNS]        one of them
#include <windows.h>
// The other system headers build on the definitions of windows.h.
#include <psapi.h>
#include <richedit.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion.h"
#include "core/output_area.h"
#include "main_window.h"
#include "open_dialog.h"
#include "wide_text.h"
#include "window/form_layout.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kCapacity = lintaro::OutputArea::kDefaultCapacity;

// More than fills the output area: points far enough apart to be drawn,
// with 15 significant digits, as the Qt window's benchmark converts.
std::filesystem::path WriteOverfullInput() {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("lintaro_overfull_" + std::to_string(GetCurrentProcessId()) + ".csv");
  std::ofstream file(path, std::ios::binary);
  char line[64];
  for (int i = 0; i < 60000; ++i) {
    std::snprintf(line, sizeof line, "%.9f,%.9f\n", 100000 + i * 0.123456789, 200000 - i * 0.987654321);
    file << line;
  }
  return path;
}

// The text the window shows for it: the conversion's code page 932 bytes as
// UTF-16.
std::wstring FullOutput(const std::filesystem::path& input) {
  lintaro::OutputArea output;
  lintaro::Convert(input.string(), lintaro::ConversionOptions{}, output);
  return lintaro::win32::Cp932ToWide(output.Text());
}

class FixedChooser final : public lintaro::win32::FileChooser {
 public:
  explicit FixedChooser(std::wstring path) : path_(std::move(path)) {}
  std::optional<lintaro::win32::OpenFileAnswer> Choose(const lintaro::win32::OpenFileRequest&) override {
    return lintaro::win32::OpenFileAnswer{path_, 1};
  }

 private:
  std::wstring path_;
};

class SilentBoxes final : public lintaro::win32::MessageDisplay {
 public:
  bool Show(HWND, const lintaro::window::Message&) override { return false; }
};

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

double Milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

void PutOnClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes); memory != nullptr) {
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

// A top-level window with the output area's place and size, for the
// controls that stand in for the window's.
class Host {
 public:
  Host() {
    WNDCLASSEXW host_class{};
    host_class.cbSize = sizeof host_class;
    host_class.lpfnWndProc = DefWindowProcW;
    host_class.hInstance = GetModuleHandleW(nullptr);
    host_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    host_class.lpszClassName = L"LintaroOutputBench";
    RegisterClassExW(&host_class);
    RECT frame{0, 0, lintaro::window::kForm.client_width, lintaro::window::kForm.client_height};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    handle_ = CreateWindowExW(0, L"LintaroOutputBench", L"output bench", WS_OVERLAPPEDWINDOW, 100, 100,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    font_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ Ｐゴシック");
    ShowWindow(handle_, SW_SHOW);
    Pump();
  }
  ~Host() {
    DestroyWindow(handle_);
    DeleteObject(font_);
  }
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  HWND Handle() const { return handle_; }

  // A control of `window_class` in the output area's place, set up as the
  // window sets its own up.
  HWND Create(const wchar_t* window_class) const {
    const lintaro::window::ControlLayout& area = lintaro::window::Control(lintaro::window::ControlId::kRichEdit1);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                        ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL;
    HWND control =
        CreateWindowExW(WS_EX_CLIENTEDGE, window_class, nullptr, style, area.bounds.left, area.bounds.top,
                        area.bounds.width, area.bounds.height, handle_, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (lstrcmpiW(window_class, L"EDIT") == 0) {
      SendMessageW(control, EM_SETLIMITTEXT, kCapacity, 0);
    } else {
      SendMessageW(control, EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
      SendMessageW(control, EM_EXLIMITTEXT, 0, static_cast<LPARAM>(kCapacity));
      SendMessageW(control, EM_SETTARGETDEVICE, 0, 1);
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return control;
  }

 private:
  HWND handle_ = nullptr;
  HFONT font_ = nullptr;
};

// How a stand-in control takes the text, and gives all of it back.
struct StandIn {
  const wchar_t* window_class;
  // A new control for the second text, as the window does for its Rich
  // Edit; else the same one takes it.
  bool new_control_again;
  std::function<void(HWND control, const std::wstring& text)> set;
  std::function<std::wstring(HWND control)> get;
};

void SetText(HWND control, const std::wstring& text) { SetWindowTextW(control, text.c_str()); }

std::wstring WindowText(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring RichText(HWND control) {
  GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE | GTL_USECRLF, 1200};
  std::wstring text(
      static_cast<std::size_t>(SendMessageW(control, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0)) + 1,
      L'\0');
  GETTEXTEX query{static_cast<DWORD>(text.size() * sizeof(wchar_t)), GT_USECRLF, 1200, nullptr, nullptr};
  text.resize(static_cast<std::size_t>(
      SendMessageW(control, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&query), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

// The text streamed in as UTF-16, in the pieces the control asks for; with
// `pump`, the messages handled between them a tenth of a second apart.
struct Stream {
  const std::wstring* text;
  std::size_t at = 0;
  bool pump = false;
  Clock::time_point pumped = Clock::now();
};

DWORD CALLBACK StreamPiece(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* given) {
  auto& stream = *reinterpret_cast<Stream*>(cookie);
  // Whole lines: a CR at the end of one piece and its LF at the start of
  // the next would make two line ends.
  std::size_t characters = std::min(stream.text->size() - stream.at, static_cast<std::size_t>(size) / sizeof(wchar_t));
  if (stream.at + characters < stream.text->size()) {
    const std::size_t line_end = stream.text->rfind(L'\n', stream.at + characters - 1);
    if (line_end != std::wstring::npos && line_end >= stream.at) characters = line_end + 1 - stream.at;
  }
  std::memcpy(buffer, stream.text->data() + stream.at, characters * sizeof(wchar_t));
  stream.at += characters;
  *given = static_cast<LONG>(characters * sizeof(wchar_t));
  if (stream.pump && Clock::now() - stream.pumped > std::chrono::milliseconds(100)) {
    Pump();
    stream.pumped = Clock::now();
  }
  return 0;
}

void StreamIn(HWND control, const std::wstring& text, bool pump) {
  Stream stream{&text};
  stream.pump = pump;
  EDITSTREAM how{reinterpret_cast<DWORD_PTR>(&stream), 0, &StreamPiece};
  SendMessageW(control, EM_STREAMIN, SF_TEXT | SF_UNICODE, reinterpret_cast<LPARAM>(&how));
}

// The text in parts of whole lines of about `part` characters, each put at
// the end, the messages handled between them.
void InParts(HWND control, const std::wstring& text, std::size_t part) {
  SetWindowTextW(control, L"");
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = std::min(text.size(), at + part);
    if (end < text.size()) end = text.find(L'\n', end) + 1;
    const std::wstring piece = text.substr(at, end - at);
    SendMessageW(control, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    SendMessageW(control, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(piece.c_str()));
    Pump();
    at = end;
  }
  SendMessageW(control, EM_EMPTYUNDOBUFFER, 0, 0);
}

struct Way {
  const char* name;
  const char* what;
  std::optional<StandIn> stand_in;  // none: the window itself
};

const std::vector<Way>& Ways() {
  static const std::vector<Way> ways = {
      {"window", "the window itself: Rich Edit 2.0 in parts, a new control each time", std::nullopt},
      {"richedit", "Rich Edit 2.0, SetWindowText", StandIn{L"RichEdit20W", true, SetText, RichText}},
      {"streamin", "Rich Edit 2.0, EM_STREAMIN of UTF-16",
       StandIn{L"RichEdit20W", true, [](HWND c, const std::wstring& t) { StreamIn(c, t, false); }, RichText}},
      {"streamin-pumped", "Rich Edit 2.0, EM_STREAMIN, messages handled between pieces",
       StandIn{L"RichEdit20W", true, [](HWND c, const std::wstring& t) { StreamIn(c, t, true); }, RichText}},
      {"richedit-4", "Rich Edit 2.0, 4 parts by EM_REPLACESEL, messages handled between",
       StandIn{L"RichEdit20W", true, [](HWND c, const std::wstring& t) { InParts(c, t, t.size() / 4); }, RichText}},
      {"richedit-8", "Rich Edit 2.0, 8 parts by EM_REPLACESEL, messages handled between",
       StandIn{L"RichEdit20W", true, [](HWND c, const std::wstring& t) { InParts(c, t, t.size() / 8); }, RichText}},
      {"richedit-32", "Rich Edit 2.0, 32 parts by EM_REPLACESEL, messages handled between",
       StandIn{L"RichEdit20W", true, [](HWND c, const std::wstring& t) { InParts(c, t, t.size() / 32); }, RichText}},
      {"richedit-16", "Rich Edit 2.0, 16 parts by EM_REPLACESEL, messages handled between",
       StandIn{L"RichEdit20W", true, [](HWND c, const std::wstring& t) { InParts(c, t, t.size() / 16); }, RichText}},
      {"richedit-64", "Rich Edit 2.0, 64 parts by EM_REPLACESEL, messages handled between",
       StandIn{L"RichEdit20W", true, [](HWND c, const std::wstring& t) { InParts(c, t, t.size() / 64); }, RichText}},
      {"richedit-256", "Rich Edit 2.0, 256 parts by EM_REPLACESEL, messages handled between",
       StandIn{L"RichEdit20W", true, [](HWND c, const std::wstring& t) { InParts(c, t, t.size() / 256); }, RichText}},
      {"msftedit", "Rich Edit 4.1 (msftedit.dll), SetWindowText", StandIn{L"RICHEDIT50W", true, SetText, RichText}},
      {"edit", "multi-line EDIT of the same capacity, SetWindowText", StandIn{L"EDIT", false, SetText, WindowText}},
      {"edit-16", "multi-line EDIT, 16 parts by EM_REPLACESEL, messages handled between",
       StandIn{L"EDIT", false, [](HWND c, const std::wstring& t) { InParts(c, t, t.size() / 16); }, WindowText}},
  };
  return ways;
}

struct Figures {
  double first = 1e300, second = 1e300, copy = 1e300;
  bool same_text = true;
};

Figures TimeWindow(const std::filesystem::path& input, int runs) {
  Figures figures;
  for (int run = 0; run < runs; ++run) {
    lintaro::win32::TForm1 form(GetModuleHandleW(nullptr));
    form.OpenDialog1->SetChooser(std::make_unique<FixedChooser>(input.wstring()));
    form.SetMessageBox(std::make_unique<SilentBoxes>());
    ShowWindow(form.Handle(), SW_SHOW);
    Pump();
    Clock::time_point start = Clock::now();
    form.Button1Click();
    UpdateWindow(form.Handle());
    Pump();
    figures.first = std::min(figures.first, Milliseconds(start));
    start = Clock::now();
    form.Button1Click();
    UpdateWindow(form.Handle());
    Pump();
    figures.second = std::min(figures.second, Milliseconds(start));
    form.Button3Click();
    start = Clock::now();
    SendMessageW(form.RichEdit1, WM_COPY, 0, 0);
    figures.copy = std::min(figures.copy, Milliseconds(start));
  }
  return figures;
}

Figures TimeStandIn(const StandIn& way, const std::wstring& text, int runs) {
  Figures figures;
  for (int run = 0; run < runs; ++run) {
    Host host;
    HWND control = host.Create(way.window_class);
    if (control == nullptr) return {};
    Clock::time_point start = Clock::now();
    way.set(control, text);
    UpdateWindow(host.Handle());
    Pump();
    figures.first = std::min(figures.first, Milliseconds(start));
    figures.same_text = figures.same_text && way.get(control) == text;
    start = Clock::now();
    if (way.new_control_again) {
      DestroyWindow(control);
      control = host.Create(way.window_class);
    }
    way.set(control, text);
    UpdateWindow(host.Handle());
    Pump();
    figures.second = std::min(figures.second, Milliseconds(start));
    start = Clock::now();
    PutOnClipboard(host.Handle(), way.get(control));
    figures.copy = std::min(figures.copy, Milliseconds(start));
  }
  return figures;
}

double PeakMiB(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return 0;
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024 * 1024);
}

// One way, in this process: its line of figures.
int RunWay(const Way& way, int runs) {
  LoadLibraryW(L"riched20.dll");
  LoadLibraryW(L"msftedit.dll");
  const std::filesystem::path input = WriteOverfullInput();
  Figures figures;
  if (way.stand_in) {
    const std::wstring text = FullOutput(input);
    figures = TimeStandIn(*way.stand_in, text, runs);
  } else {
    figures = TimeWindow(input, runs);
  }
  std::filesystem::remove(input);
  if (figures.first > 1e299) {
    std::printf("%-16s not available\n", way.name);
    return 0;
  }
  std::printf("%-16s %9.0f %9.0f %9.0f %9.0f  %s%s\n", way.name, figures.first, figures.second, figures.copy,
              PeakMiB(GetCurrentProcess()), way.what, figures.same_text ? "" : " (NOT THE SAME TEXT)");
  std::fflush(stdout);
  return figures.same_text ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::vector<Way>& ways = Ways();
  if (argc > 1 && !std::iswdigit(argv[1][0])) {
    const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 1;
    for (const Way& way : ways) {
      if (std::wstring(argv[1]) == std::wstring(way.name, way.name + std::strlen(way.name))) return RunWay(way, runs);
    }
    std::fprintf(stderr, "no such way\n");
    return 2;
  }
  const std::wstring runs = argc > 1 ? argv[1] : L"1";
  std::printf("%-16s %9s %9s %9s %9s\n", "way", "shown ms", "again ms", "copy ms", "peak MiB");
  std::fflush(stdout);
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  int status = 0;
  for (const Way& way : ways) {
    std::wstring command =
        L"\"" + std::wstring(program) + L"\" " + std::wstring(way.name, way.name + std::strlen(way.name)) + L" " + runs;
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process)) {
      std::printf("%-16s could not start\n", way.name);
      continue;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    status |= static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  return status;
}
