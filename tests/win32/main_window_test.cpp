// The Win32 window's behaviour: messages and keys on the real controls, the
// dialog and the message boxes answered by stand-ins. Runs under wine on a
// virtual X server in the Windows leg of the tests.
#include <windows.h>
// The other system headers build on the definitions of windows.h.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <richedit.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <iostream>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/conversion.h"
#include "core/input_file.h"
#include "core/output_area.h"
#include "core/utf16.h"
#include "dpi.h"
#include "main_window.h"
#include "person.h"
#include "preview_window.h"
#include "program_folder.h"
#include "settings_dialog.h"
#include "shell_open.h"
#include "wide_text.h"
#include "window/conversion_summary.h"
#include "window/form_layout.h"
#include "window/menus.h"
#include "window_harness.h"

namespace lintaro::win32 {
namespace {

using namespace testing;
using window::Message;

const std::wstring kHeader3D = L"#VAR\r\n\u3000n\r\n#DRAW\r\n";
const std::wstring kTwoPolylinesPlain =
    L"#DRAW\r\n\u3000LINE\u30000,0, 1,0\r\n\u3000LINE\u30001,0, 1,1\r\n\u3000LINE\u30002,2, 3,3\r\n";
const std::wstring kTwoPolylines3D = kHeader3D +
                                     L"\u3000LINE2D\u3000n, 0,0, 1,0\r\n\u3000LINE2D\u3000n, 1,0, 1,1\r\n"
                                     L"\u3000LINE2D\u3000n, 2,2, 3,3\r\n";

bool Checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// How many colours the image of `icon` has.
int ColoursOf(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = bitmap.bmWidth;
  format.bmiHeader.biHeight = -bitmap.bmHeight;  // top-down
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> pixels(static_cast<std::size_t>(bitmap.bmWidth) * static_cast<std::size_t>(bitmap.bmHeight));
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), pixels.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  std::sort(pixels.begin(), pixels.end());
  return static_cast<int>(std::unique(pixels.begin(), pixels.end()) - pixels.begin());
}

RECT BoundsInParent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool Busy() { return GetCursor() == LoadCursorW(nullptr, IDC_WAIT); }

// Whether the tests run under a Japanese locale, where the system's texts
// are Japanese: the entry that sets one says so.
bool ExpectJapanese() {
  const char* language = std::getenv("LINTARO_EXPECTED_LANGUAGE");
  return language != nullptr && std::string_view(language) == "ja";
}

// The system's text for `error`, as the system's own call gives it.
std::wstring SystemReason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason(text, text != nullptr ? length : 0);
  if (text != nullptr) LocalFree(text);
  reason.erase(reason.find_last_not_of(L"\r\n ") + 1);
  return reason;
}

// The window class and the button style the system gives a control of
// `kind`; 0 for a control that is no button.
std::pair<std::wstring, LONG_PTR> ClassOf(window::ControlKind kind) {
  switch (kind) {
    case window::ControlKind::kPushButton:
      return {L"Button", BS_PUSHBUTTON};
    case window::ControlKind::kEdit:
      return {L"Edit", 0};
    case window::ControlKind::kRadioGroup:
      return {L"Button", BS_GROUPBOX};
    case window::ControlKind::kCheckBox:
      return {L"Button", BS_AUTOCHECKBOX};
    case window::ControlKind::kRichEdit:
      return {L"RichEdit20W", 0};
    case window::ControlKind::kLabel:
      return {L"Static", 0};
  }
  return {};
}

std::wstring ClassName(HWND control) {
  wchar_t name[32] = {};
  GetClassNameW(control, name, 32);
  return name;
}

// A child control as a row of a table describes it: a child of `parent`, of
// the window class and button style `kind`, at `bounds` scaled to `dpi`
// (each figure on its own, as MulDiv(figure, dpi, 96) does), with the text
// `caption`.
void ExpectControl(HWND control, HWND parent, const std::pair<std::wstring, LONG_PTR>& kind,
                   const window::Bounds& bounds, int dpi, std::u16string_view caption) {
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(GetParent(control), parent);
  EXPECT_EQ(lstrcmpiW(ClassName(control).c_str(), kind.first.c_str()), 0) << Utf16ToUtf8(ClassName(control));
  if (kind.first == L"Button") {
    EXPECT_EQ(GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK, kind.second);
  }
  const window::Bounds at = window::Scaled(bounds, dpi);
  const RECT rendered = BoundsInParent(control);
  EXPECT_TRUE(at == (window::Bounds{rendered.left, rendered.top, rendered.right - rendered.left,
                                    rendered.bottom - rendered.top}))
      << rendered.left << "," << rendered.top << " to " << rendered.right << "," << rendered.bottom;
  EXPECT_EQ(TextOf(control), Wide(caption));
}

// Every control of the layout's table as the window renders it: its kind,
// its place at 96 dpi scaled to `dpi`, its caption, and acting.
void ExpectLayoutAt(TForm1& form, int dpi) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(form.Label1, WM_GETFONT, 0, 0));
  for (const window::ControlLayout& layout : window::kControls) {
    SCOPED_TRACE(layout.name);
    const HWND control = form.Control(layout.id);
    ExpectControl(control, form.Handle(), ClassOf(layout.kind), layout.bounds, dpi, layout.caption);
    EXPECT_TRUE(IsWindowEnabled(control));
    // The Rich Edit keeps no font handle, only its character format.
    if (control != form.RichEdit1) {
      EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), font);
    }
  }
  LOGFONTW description{};
  GetObjectW(font, sizeof description, &description);
  EXPECT_EQ(description.lfHeight, -window::Scaled(12, dpi));
  // The output area's text drawn at the same height, which the Rich Edit
  // keeps in twips at the screen's DPI.
  CHARFORMATW format{};
  format.cbSize = sizeof format;
  SendMessageW(form.RichEdit1, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  HDC screen = GetDC(nullptr);
  const int screen_dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(MulDiv(format.yHeight, screen_dpi, 1440), window::Scaled(12, dpi));
  // The mode group's items lie inside its frame, below its caption, in the
  // window's font.
  const RECT frame = BoundsInParent(form.RadioGroup1->Handle());
  ASSERT_EQ(form.RadioGroup1->Count(), static_cast<int>(window::kModeItems.size()));
  for (int i = 0; i < form.RadioGroup1->Count(); ++i) {
    const RECT item = BoundsInParent(form.RadioGroup1->Item(i));
    EXPECT_TRUE(item.left > frame.left && item.right <= frame.right && item.top > frame.top + window::Scaled(10, dpi) &&
                item.bottom <= frame.bottom)
        << i;
    EXPECT_EQ(TextOf(form.RadioGroup1->Item(i)), Wide(window::kModeItems[static_cast<std::size_t>(i)]));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(form.RadioGroup1->Item(i), WM_GETFONT, 0, 0)), font);
  }
}

TEST(Win32Window, Layout) {
  Window window;
  EXPECT_EQ(window.form.Dpi(), ExpectedDpi());
  ExpectLayoutAt(window.form, ExpectedDpi());
}

// The size of an icon's image.
SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return {};
  BITMAP bitmap{};
  GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return {bitmap.bmWidth, bitmap.bmHeight};
}

// The caption's icon and the task bar's are drawn for the window's DPI.
void ExpectIconsAt(HWND form, int dpi) {
  const auto small = reinterpret_cast<HICON>(SendMessageW(form, WM_GETICON, ICON_SMALL, 0));
  const auto big = reinterpret_cast<HICON>(SendMessageW(form, WM_GETICON, ICON_BIG, 0));
  const int small_size = SystemMetric(SM_CXSMICON, dpi);
  const int big_size = SystemMetric(SM_CXICON, dpi);
  EXPECT_EQ(IconSize(small).cx, small_size);
  EXPECT_EQ(IconSize(small).cy, small_size);
  EXPECT_EQ(IconSize(big).cx, big_size);
  EXPECT_EQ(IconSize(big).cy, big_size);
}

TEST(Win32Window, FollowsAChangeOfDpi) {
  Window window;
  TForm1& form = window.form;
  const int start = form.Dpi();
  // As the system sends it when the window moves to a monitor of another
  // DPI: the new DPI and the rectangle it suggests there.
  struct Case {
    int dpi;
    RECT suggested;
  };
  const Case cases[] = {{144, {300, 200, 1170, 840}}, {120, {10, 20, 740, 560}}, {start, {196, 111, 800, 560}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), reinterpret_cast<LPARAM>(&c.suggested));
    window.Pump();
    EXPECT_EQ(form.Dpi(), c.dpi);
    RECT outer{};
    GetWindowRect(form.Handle(), &outer);
    EXPECT_TRUE(EqualRect(&outer, &c.suggested))
        << outer.left << "," << outer.top << " " << outer.right << "," << outer.bottom;
    ExpectLayoutAt(form, c.dpi);
    ExpectIconsAt(form.Handle(), c.dpi);
  }
}

TEST(Win32Window, Frame) {
  Window window;
  HWND form = window.form.Handle();
  EXPECT_EQ(TextOf(form), L"Lintaro\u3000座標ファイルからVextalコードへの変換");
  wchar_t class_name[32] = {};
  GetClassNameW(form, class_name, 32);
  EXPECT_STREQ(class_name, L"TForm1");
  // The client area and the place at the system's DPI: the figures for 96
  // dpi in proportion.
  struct Size {
    int dpi;
    RECT client;
    POINT place;
  };
  const Size sizes[] = {{96, {0, 0, 569, 401}, {196, 111}}, {144, {0, 0, 854, 602}, {294, 167}}};
  const Size* size =
      std::find_if(std::begin(sizes), std::end(sizes), [](const Size& s) { return s.dpi == ExpectedDpi(); });
  ASSERT_NE(size, std::end(sizes)) << "no figures for " << ExpectedDpi() << " dpi";
  RECT client{}, outer{};
  GetClientRect(form, &client);
  GetWindowRect(form, &outer);
  EXPECT_EQ(client.right, size->client.right);
  EXPECT_EQ(client.bottom, size->client.bottom);
  EXPECT_EQ(outer.left, size->place.x);
  EXPECT_EQ(outer.top, size->place.y);
  const LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "not resizable";
  EXPECT_TRUE(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

  // The window's font on every control, and the face the system draws it
  // with: the Japanese Gothic or its metric twin, not some fallback.
  const auto font = reinterpret_cast<HFONT>(SendMessageW(window.form.Label1, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  for (HWND control : {window.form.Button1, window.form.Edit1, window.form.CheckBox2, window.form.RadioGroup1->Item(1),
                       window.form.RadioGroup1->Handle()}) {
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), font);
  }
  // The output area keeps it as its default character format: 12 pixels
  // at 96 dpi are 9 points, 180 twips, and so are 18 at 144.
  CHARFORMATW format{};
  format.cbSize = sizeof format;
  SendMessageW(window.form.RichEdit1, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  EXPECT_STREQ(format.szFaceName, L"ＭＳ Ｐゴシック");
  EXPECT_EQ(format.yHeight, 180);
  EXPECT_EQ(format.bCharSet, SHIFTJIS_CHARSET);
  LOGFONTW description{};
  GetObjectW(font, sizeof description, &description);
  EXPECT_STREQ(description.lfFaceName, L"ＭＳ Ｐゴシック");
  EXPECT_EQ(description.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(description.lfHeight, -window::Scaled(12, ExpectedDpi()));
  EXPECT_EQ(description.lfWeight, FW_NORMAL);
  HDC dc = GetDC(form);
  const HGDIOBJ previous = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(form, dc);
  const std::wstring drawn = face;
  EXPECT_TRUE(drawn == L"ＭＳ Ｐゴシック" || drawn == L"MS PGothic" || drawn == L"IPAPGothic") << Utf16ToUtf8(face);
  EXPECT_EQ(metrics.tmCharSet, SHIFTJIS_CHARSET);

  // The icon is the program's own, 16 x 16 for the class; the window's own
  // at the sizes of its DPI, the small one at 96 dpi the image drawn pixel
  // by pixel for 16 pixels, in no more than 16 colours.
  const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(form, GCLP_HICONSM));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(IconSize(icon).cx, 16);
  EXPECT_EQ(IconSize(icon).cy, 16);
  ExpectIconsAt(form, ExpectedDpi());
  if (ExpectedDpi() == 96) {
    const auto small = reinterpret_cast<HICON>(SendMessageW(form, WM_GETICON, ICON_SMALL, 0));
    EXPECT_LE(ColoursOf(small), 16);
  }
}

// The manifest the program's resources bring takes effect: the common
// controls of version 6 draw the controls, and the window knows the DPI of
// each monitor. Wine tells neither the version (its DllGetVersion says 5.81
// for both) nor version 2 of the awareness (which it takes as version 1)
// apart, so the library is known by its side-by-side folder, and the
// awareness is per monitor, of either version.
TEST(Win32Window, ManifestTakesEffect) {
  Window window;
  const HMODULE common_controls = GetModuleHandleW(L"comctl32.dll");
  ASSERT_NE(common_controls, nullptr);
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(common_controls, path, MAX_PATH);
  CharLowerW(path);
  EXPECT_NE(std::wstring(path).find(L"microsoft.windows.common-controls_6595b64144ccf1df_6."), std::wstring::npos)
      << Utf16ToUtf8(path);

  using GetContext = HANDLE(WINAPI*)(HWND);
  using AwarenessOf = int(WINAPI*)(HANDLE);
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const auto get_context = reinterpret_cast<GetContext>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
  const auto awareness_of = reinterpret_cast<AwarenessOf>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  ASSERT_NE(get_context, nullptr);
  ASSERT_NE(awareness_of, nullptr);
  constexpr int kPerMonitorAware = 2;  // DPI_AWARENESS_PER_MONITOR_AWARE
  EXPECT_EQ(awareness_of(get_context(window.form.Handle())), kPerMonitorAware);
}

TEST(Win32Window, StartState) {
  Window window;
  TForm1& form = window.form;
  EXPECT_EQ(GetFocus(), form.Button1);
  EXPECT_EQ(TextOf(form.Edit1), L"");
  EXPECT_TRUE(GetWindowLongPtrW(form.Edit1, GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(window.Output(), L"");
  EXPECT_EQ(form.RadioGroup1->ItemIndex(), 1);
  EXPECT_FALSE(Checked(form.CheckBox1));
  EXPECT_FALSE(Checked(form.CheckBox2));

  wchar_t class_name[32] = {};
  GetClassNameW(form.RichEdit1, class_name, 32);
  EXPECT_STREQ(class_name, L"RichEdit20W");
  EXPECT_EQ(SendMessageW(form.RichEdit1, EM_GETLIMITTEXT, 0, 0), 4096000);
  const LONG_PTR style = GetWindowLongPtrW(form.RichEdit1, GWL_STYLE);
  EXPECT_TRUE(style & ES_MULTILINE);
  EXPECT_FALSE(style & ES_READONLY);
  EXPECT_FALSE(style & ES_NOHIDESEL) << "the selection shows only with the focus";
  // Scroll bars only when the text needs them; a long line scrolls sideways
  // instead of wrapping.
  EXPECT_FALSE(style & (WS_HSCROLL | WS_VSCROLL));
  std::wstring long_text = std::wstring(2000, L'x');
  for (int i = 0; i < 100; ++i) long_text += L"\r\ny";
  window.SetOutput(long_text);
  window.Pump();
  EXPECT_EQ(SendMessageW(form.RichEdit1, EM_GETLINECOUNT, 0, 0), 101);
  const LONG_PTR scrolled = GetWindowLongPtrW(form.RichEdit1, GWL_STYLE);
  EXPECT_TRUE(scrolled & WS_HSCROLL);
  EXPECT_TRUE(scrolled & WS_VSCROLL);
}

TEST(Win32Window, TabOrderAndDialogKeys) {
  Window window;
  TForm1& form = window.form;
  // The mode group is one stop: its chosen item takes the focus.
  const HWND order[] = {form.Button1,   form.Edit1,     form.RadioGroup1->Item(1),
                        form.CheckBox1, form.CheckBox2, form.RichEdit1,
                        form.Button3,   form.Button2};
  SetFocus(order[0]);
  for (std::size_t i = 1; i < std::size(order); ++i) {
    if (order[i - 1] == form.RichEdit1)
      SetFocus(form.Button3);  // Tab types a tab there
    else
      window.Key(VK_TAB);
    EXPECT_EQ(GetFocus(), order[i]) << "stop " << i;
  }
  window.Key(VK_TAB);
  EXPECT_EQ(GetFocus(), form.Button1) << "round to the first";

  // The arrow keys move the choice inside the group, which stays one stop.
  SetFocus(form.RadioGroup1->Item(1));
  window.Key(VK_UP);
  EXPECT_EQ(GetFocus(), form.RadioGroup1->Item(0));
  EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);
  window.Key(VK_TAB);
  EXPECT_EQ(GetFocus(), form.CheckBox1);
  SetFocus(form.Edit1);
  window.Key(VK_TAB);
  EXPECT_EQ(GetFocus(), form.RadioGroup1->Item(0)) << "the chosen item, now the first";

  // In the output area Tab and Enter type themselves.
  SetFocus(form.RichEdit1);
  window.Key(VK_TAB);
  window.Key(VK_RETURN);
  EXPECT_EQ(GetFocus(), form.RichEdit1);
  EXPECT_EQ(window.Output(), L"\t\r\n");
  EXPECT_TRUE(window.dialog->requests.empty());

  // Enter on a focused push button presses it.
  SetFocus(form.Button3);
  window.Key(VK_RETURN);
  EXPECT_EQ(GetFocus(), form.RichEdit1);
  EXPECT_EQ(window.Selection().cpMin, 0);
  SetFocus(form.Button1);
  window.Key(VK_RETURN);
  EXPECT_EQ(window.dialog->requests.size(), 1u);
  // Escape and Enter elsewhere press nothing.
  SetFocus(form.CheckBox1);
  window.Key(VK_RETURN);
  window.Key(VK_ESCAPE);
  EXPECT_EQ(window.dialog->requests.size(), 1u);
  EXPECT_TRUE(IsWindow(form.Handle()));
  EXPECT_FALSE(window.quit_posted);
}

TEST(Win32Window, ConvertsInBothModes) {
  struct Case {
    const char* name;
    int mode;  // -1: as at start
    const std::wstring& expected;
  };
  const Case cases[] = {
      {"start mode is Vextal3D", -1, kTwoPolylines3D},
      {"Vextal", 0, kTwoPolylinesPlain},
      {"Vextal3D", 1, kTwoPolylines3D},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window window;
    if (c.mode >= 0) window.Click(window.form.RadioGroup1->Item(c.mode));
    const std::wstring path = Fixture("two_polylines.csv");
    window.Choose(path);
    EXPECT_EQ(TextOf(window.form.Edit1), path);
    EXPECT_EQ(window.Output(), c.expected);
    EXPECT_TRUE(window.boxes->shown.empty());
    EXPECT_FALSE(Busy());
  }
}

// Whether the cursor was the busy one whenever the output area took its text.
std::vector<bool> busy_when_output_set;
// The window whose output area is watched; the area is a new control after each
// conversion that replaces a text.
const TForm1* output_area_watched = nullptr;

LRESULT CALLBACK WatchOutputArea(int code, WPARAM wparam, LPARAM lparam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && output_area_watched != nullptr && call->hwnd == output_area_watched->RichEdit1 &&
      (call->message == WM_SETTEXT || call->message == EM_REPLACESEL)) {
    busy_when_output_set.push_back(Busy());
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

TEST(Win32Window, BusyCursorWhileConverting) {
  Window window;
  output_area_watched = &window.form;
  busy_when_output_set.clear();
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &WatchOutputArea, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  window.Choose(Fixture("two_polylines.csv"));
  window.Choose((std::filesystem::temp_directory_path() / L"lintaro_gone.csv").wstring());
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(busy_when_output_set, (std::vector<bool>{true, true}));
  EXPECT_FALSE(Busy());
}

TEST(Win32Window, Options) {
  struct Case {
    bool skip_first_line;
    bool skip_first_column;
    const wchar_t* expected;
  };
  // The heading "No,X,Y" reads as the point 0,0; the first column is a label.
  const Case cases[] = {
      {false, false, L"#DRAW\r\n\u3000LINE\u30000,0, 1,2\r\n\u3000LINE\u30001,2, 2,2\r\n"},
      {true, false, L"#DRAW\r\n\u3000LINE\u30001,2, 2,2\r\n"},
      {false, true, L"#DRAW\r\n\u3000LINE\u30000,0, 2,0\r\n\u3000LINE\u30002,0, 2,2\r\n"},
      {true, true, L"#DRAW\r\n\u3000LINE\u30002,0, 2,2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.skip_first_line) + std::to_string(c.skip_first_column));
    Window window;
    window.Click(window.form.RadioGroup1->Item(0));
    if (c.skip_first_line) window.Click(window.form.CheckBox1);
    if (c.skip_first_column) window.Click(window.form.CheckBox2);
    EXPECT_EQ(window.Output(), L"") << "changing an option does not convert";
    window.Choose(Fixture("labelled_points.csv"));
    EXPECT_EQ(window.Output(), c.expected);
  }
}

TEST(Win32Window, CancelLeavesEverything) {
  Window window;
  const std::wstring path = Fixture("two_polylines.csv");
  window.Choose(path);
  window.SetOutput(window.Output() + L"edited by hand");
  const std::wstring text = window.Output();
  window.Click(window.form.RadioGroup1->Item(0));

  window.Choose(std::nullopt);
  EXPECT_EQ(window.dialog->requests.size(), 2u);
  EXPECT_EQ(TextOf(window.form.Edit1), path);
  EXPECT_EQ(window.Output(), text);
  EXPECT_TRUE(window.boxes->shown.empty());
}

TEST(Win32Window, DialogRemembersPathAndFilter) {
  Window window;
  const std::wstring first = Fixture("two_polylines.csv");
  const std::wstring second = Fixture("labelled_points.csv");
  window.Choose(first, 2);
  window.Choose(second, 1);
  window.Choose(std::nullopt);

  const std::vector<OpenFileRequest>& requests = window.dialog->requests;
  ASSERT_EQ(requests.size(), 3u);
  wchar_t program[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  const std::wstring folder = std::filesystem::path(program).parent_path().wstring();
  EXPECT_EQ(requests[0].directory, folder);
  EXPECT_NE(requests[0].directory.back(), L'\\');
  EXPECT_EQ(requests[0].owner, window.form.Handle());
  EXPECT_EQ(requests[0].file_name, L"");
  EXPECT_EQ(requests[0].filter_index, 1);
  EXPECT_EQ(requests[0].filter, std::wstring(L"CSV、TXT、DATファイル\0*.csv;*.TXT;*.dat\0All Files(*.*)\0*.*\0", 53));
  EXPECT_EQ(requests[1].file_name, first);
  EXPECT_EQ(requests[1].filter_index, 2);
  EXPECT_EQ(requests[2].file_name, second);
  EXPECT_EQ(requests[2].filter_index, 1);
}

// What the system's open dialog was like when it stood, seen from a timer
// that then cancels it.
struct DialogSeen {
  HWND owner = nullptr;
  HWND dialog = nullptr;
  RECT bounds{};
  LONG_PTR style = 0;
  bool owner_enabled = true;
  std::wstring file_name;     // the text of its file-name box
  std::wstring filter_entry;  // the entry its file-type box shows
};
DialogSeen dialog_seen;

BOOL CALLBACK ReadDialogControl(HWND control, LPARAM) {
  wchar_t name[32] = {};
  GetClassNameW(control, name, 32);
  if (lstrcmpiW(name, L"Edit") == 0 && dialog_seen.file_name.empty()) {
    dialog_seen.file_name = TextOf(control);
  } else if (lstrcmpiW(name, L"ComboBox") == 0) {
    const LRESULT chosen = SendMessageW(control, CB_GETCURSEL, 0, 0);
    const LRESULT length = SendMessageW(control, CB_GETLBTEXTLEN, chosen, 0);
    if (chosen >= 0 && length > 0) {
      std::wstring entry(static_cast<std::size_t>(length) + 1, L'\0');
      entry.resize(static_cast<std::size_t>(
          SendMessageW(control, CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(entry.data()))));
      if (entry.find(L"*.") != std::wstring::npos) dialog_seen.filter_entry = entry;
    }
  }
  return TRUE;
}

void CALLBACK CancelTheDialog(HWND, UINT, UINT_PTR, DWORD) {
  if (dialog_seen.dialog != nullptr) return;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND candidate, LPARAM) -> BOOL {
        if (!IsWindowVisible(candidate) || GetWindow(candidate, GW_OWNER) != dialog_seen.owner) return TRUE;
        dialog_seen.dialog = candidate;
        GetWindowRect(candidate, &dialog_seen.bounds);
        dialog_seen.style = GetWindowLongPtrW(candidate, GWL_STYLE);
        dialog_seen.owner_enabled = IsWindowEnabled(dialog_seen.owner) != FALSE;
        EnumChildWindows(candidate, &ReadDialogControl, 0);
        PostMessageW(candidate, WM_CLOSE, 0, 0);
        return FALSE;
      },
      0);
}

TEST(Win32Window, SystemDialogPreFilledAndCentredAThirdDown) {
  Window window;
  // A file chosen before, with the second entry of the filter.
  const std::wstring chosen = Fixture("two_polylines.csv");
  window.Choose(chosen, 2);
  window.form.OpenDialog1->SetChooser(std::make_unique<SystemFileChooser>());
  dialog_seen = DialogSeen{};
  dialog_seen.owner = window.form.Handle();
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, &CancelTheDialog);
  EXPECT_FALSE(window.form.OpenDialog1->Execute()) << "closed: cancelled";
  KillTimer(nullptr, timer);
  ASSERT_NE(dialog_seen.dialog, nullptr) << "no dialog owned by the window";
  EXPECT_FALSE(dialog_seen.owner_enabled) << "the dialog is modal";
  EXPECT_TRUE(dialog_seen.style & WS_THICKFRAME) << "resizable";
  EXPECT_EQ(dialog_seen.file_name, chosen) << "the last path, pre-filled";
  EXPECT_EQ(dialog_seen.filter_entry, L"All Files(*.*)") << "the entry chosen last";

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window.form.Handle(), MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT& work = monitor.rcWork;
  const RECT& at = dialog_seen.bounds;
  EXPECT_EQ(at.left - work.left, (work.right - work.left - (at.right - at.left)) / 2);
  EXPECT_EQ(at.top - work.top, (work.bottom - work.top - (at.bottom - at.top)) / 3);
  EXPECT_TRUE(IsWindowEnabled(window.form.Handle()));
  EXPECT_EQ(TextOf(window.form.Edit1), chosen) << "cancelled: nothing changed";
}

TEST(Win32Window, InitialFolderIsTheProgramsWithoutTrailingSeparator) {
  struct Case {
    const wchar_t* program;
    const wchar_t* folder;
  };
  const Case cases[] = {
      {L"C:\\Tools\\lintaro.exe", L"C:\\Tools"},
      {L"C:\\lintaro.exe", L"C:\\"},
      {L"D:\\a\\b\\lintaro.exe", L"D:\\a\\b"},
      {L"\\\\server\\share\\lintaro.exe", L"\\\\server\\share"},
      {L"lintaro.exe", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderOf(c.program), c.folder) << Utf16ToUtf8(c.program);
}

TEST(Win32Window, UnopenableFileShowsErrorBox) {
  Window window;
  const std::wstring missing = (std::filesystem::temp_directory_path() / L"lintaro_gone.csv").wstring();
  std::wstring text_while_shown;
  bool busy_while_shown = true;
  window.boxes->on_show = [&] {
    text_while_shown = window.Output();
    busy_while_shown = Busy();
  };
  window.SetOutput(L"earlier output");
  window.Choose(missing);

  ASSERT_EQ(window.boxes->shown.size(), 1u);
  const Message& box = window.boxes->shown.front();
  EXPECT_EQ(box.icon, Message::Icon::kStop);
  EXPECT_EQ(box.caption, u"Lintaro");
  // The first line as it always was; below it the file and the system's
  // reason.
  EXPECT_EQ(Wide(box.text), L"I/O エラー (103)\n" + missing + L"\n" + SystemReason(ERROR_FILE_NOT_FOUND));
  if (ExpectJapanese()) {
    EXPECT_EQ(SystemReason(ERROR_FILE_NOT_FOUND), L"ファイルが見つかりません。");
  }
  EXPECT_EQ(window.boxes->owners.front(), window.form.Handle());
  EXPECT_EQ(text_while_shown, kHeader3D);
  EXPECT_FALSE(busy_while_shown);
  EXPECT_EQ(TextOf(window.form.Edit1), missing);

  // The window stays usable.
  window.Choose(Fixture("two_polylines.csv"));
  EXPECT_EQ(window.boxes->shown.size(), 1u);
  EXPECT_EQ(window.Output(), kTwoPolylines3D);
}

// An error of reading that left a handler: in Japanese, with the system's
// reason decoded from the UTF-8 the core gives it.
TEST(Win32Window, ErrorBoxOfAFileNotRead) {
  try {
    InputFile file(Utf16ToUtf8((std::filesystem::temp_directory_path() / L"lintaro_gone.csv").wstring()));
    ADD_FAILURE() << "opened";
  } catch (const std::exception& error) {
    EXPECT_EQ(Wide(ErrorMessage(error).text),
              L"ファイルを読み込めませんでした。\n理由: " + SystemReason(ERROR_FILE_NOT_FOUND));
    if (ExpectJapanese()) {
      EXPECT_EQ(SystemReason(ERROR_FILE_NOT_FOUND), L"ファイルが見つかりません。");
    }
  }
}

// 使い方 opens the read-me beside the program through the shell, and says
// why when it cannot: the file missing, or the system's reason, such as no
// program for the file's kind.
TEST(Win32Window, HelpSaysWhyTheReadMeDidNotOpen) {
  Window window;
  const std::wstring read_me = ProgramFolder() + L"\\README.txt";
  ASSERT_EQ(GetFileAttributesW(read_me.c_str()), INVALID_FILE_ATTRIBUTES) << "no read-me beside the tests";
  SendMessageW(window.form.Handle(), WM_COMMAND, TForm1::CommandId(window::Command::kHelp), 0);
  window.Pump();
  ASSERT_EQ(window.boxes->shown.size(), 1u);
  EXPECT_EQ(Wide(window.boxes->shown[0].text), L"使い方のファイルが見つかりません。\n" + read_me);

  const std::filesystem::path unknown = std::filesystem::temp_directory_path() / L"lintaro_read_me.lintaro-unknown";
  std::ofstream(unknown) << "text";
  struct Case {
    std::wstring path;
    DWORD error;
  };
  const Case cases[] = {{unknown.wstring(), ERROR_NO_ASSOCIATION}, {read_me, ERROR_FILE_NOT_FOUND}};
  for (const Case& c : cases) EXPECT_EQ(OpenWithTheShell(window.form.Handle(), c.path), c.error) << Utf16ToUtf8(c.path);
  std::filesystem::remove(unknown);
  const std::u16string reason = Utf8ToUtf16Text(SystemErrorText(ERROR_NO_ASSOCIATION));
  EXPECT_EQ(std::wstring(reason.begin(), reason.end()), SystemReason(ERROR_NO_ASSOCIATION));
  if (ExpectJapanese()) {
    EXPECT_EQ(reason, u"関連づけられたアプリケーションがありません。");
  }
  EXPECT_EQ(window::ReadMeNotOpenedMessage(u"C:\\Lintaro\\README.txt", reason).text,
            u"使い方のファイルを開けませんでした。\nC:\\Lintaro\\README.txt\n理由: " + reason);
}

TEST(Win32Window, ErrorTextTakesAFullStopAfterATwoByteCharacter) {
  struct Case {
    const char* what;  // code page 932
    const char16_t* shown;
  };
  const Case cases[] = {
      {"I/O \x83G\x83\x89\x81[ (103)", u"I/O エラー (103)"},
      {"\x83G\x83\x89\x81[", u"エラー."},
      {"out of memory", u"out of memory."},
  };
  for (const Case& c : cases) {
    const Message message = ErrorMessage(std::runtime_error(c.what));
    EXPECT_EQ(message.text, c.shown);
    EXPECT_EQ(message.caption, u"Lintaro");
    EXPECT_EQ(message.icon, Message::Icon::kStop);
  }
}

TEST(Win32Window, StopWarningAtTheLineOfTheFile) {
  Window window;
  std::wstring text_while_shown;
  window.boxes->on_show = [&] { text_while_shown = window.Output(); };
  window.Choose(Fixture("overflow_at_line_3.csv"));
  ASSERT_EQ(window.boxes->shown.size(), 1u);
  const Message& box = window.boxes->shown.front();
  EXPECT_EQ(box.icon, Message::Icon::kWarning);
  EXPECT_EQ(box.caption, u"Lintaro");
  EXPECT_EQ(box.text,
            u"ファイルの 3 行目で変換を中断しました。\n理由: 数値が扱える範囲を超えています。\n"
            u"そこまでの変換結果は残っています。");
  EXPECT_EQ(text_while_shown, kHeader3D + L"\u3000LINE2D\u3000n, 0,0, 1,1\r\n");
  EXPECT_EQ(window.Output(), text_while_shown);
}

// Asks the window a question of its own from a thread of its own, again
// and again, until stopped, and sees how long each answer took; the
// window's thread notes whether it showed the busy cursor when it answered
// while `filling` held.
class Answering {
 public:
  struct Seen {
    double longest_wait = 0;
    int answers_while_filling = 0;
    bool busy_whenever_answered_filling = true;
  };

  Answering(HWND window, std::function<bool()> filling) : window_(window), filling_(std::move(filling)) {
    current_ = this;
    SetWindowSubclass(window_, &Answering::Procedure, kSubclass, 0);
    thread_ = std::thread([this] {
      while (!stop_) {
        const auto start = std::chrono::steady_clock::now();
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window_, kAsk, 0, 0, SMTO_NORMAL, 30000, &result);
        const double wait = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        longest_ = std::max(longest_.load(), wait);
        Sleep(50);
      }
      ended_ = true;
    });
  }
  ~Answering() { Stop(); }

  Seen Stop() {
    if (thread_.joinable()) {
      stop_ = true;
      // The last question is answered here.
      while (!ended_) {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        Sleep(10);
      }
      thread_.join();
      RemoveWindowSubclass(window_, &Answering::Procedure, kSubclass);
      seen_.longest_wait = longest_;
    }
    return seen_;
  }

 private:
  static constexpr UINT kAsk = WM_APP + 41;
  static constexpr UINT_PTR kSubclass = 41;
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
    if (message == kAsk) {
      if (current_->filling_()) {
        ++current_->seen_.answers_while_filling;
        current_->seen_.busy_whenever_answered_filling &= Busy();
      }
      return 1;
    }
    return DefSubclassProc(window, message, wparam, lparam);
  }

  static inline Answering* current_ = nullptr;
  HWND window_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
  std::atomic<double> longest_{0};
  std::function<bool()> filling_;
  Seen seen_;
};

TEST(Win32Window, FullOutputAreaKeepsWholeLinesAndWarns) {
  // Points far enough apart to be drawn, with 15 significant digits: more
  // than the output area holds.
  const std::filesystem::path input = std::filesystem::temp_directory_path() / L"lintaro_overfull.csv";
  {
    std::ofstream file(input, std::ios::binary);
    char line[64];
    for (int i = 0; i < 60000; ++i) {
      std::snprintf(line, sizeof line, "%.9f,%.9f\n", 100000 + i * 0.123456789, 200000 - i * 0.987654321);
      file << line;
    }
  }
  // What the conversion writes, as the window shows it.
  OutputArea expected;
  lintaro::Convert(Utf16ToUtf8(input.wstring()), ConversionOptions{}, expected);
  Window window;
  // While the output area fills, the window answers what the system sends
  // it, with the busy cursor: another thread asks it again and again, as
  // the system asks a window whether it still responds.
  const std::wstring whole = Cp932ToWide(expected.Text());
  Answering answering(window.form.Handle(), [&] {
    const int length = GetWindowTextLengthW(window.form.RichEdit1);
    return length > 0 && static_cast<std::size_t>(length) < whole.size();
  });
  const auto start = std::chrono::steady_clock::now();
  window.Choose(input.wstring());
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const Answering::Seen seen = answering.Stop();
  std::filesystem::remove(input);
  // Figures to read, not limits.
  std::cout << "[ figure   ] a full output area into the Rich Edit: " << seconds << " s, answered "
            << seen.answers_while_filling << " times while it filled, the longest wait " << seen.longest_wait << " s\n";
  // The system takes a window that answers nothing for 5 seconds as not
  // responding.
  EXPECT_LT(seen.longest_wait, 5.0);
  EXPECT_GT(seen.answers_while_filling, 0);
  EXPECT_TRUE(seen.busy_whenever_answered_filling);
  // The same text as in one piece: in parts, no line lost, split or doubled.
  EXPECT_TRUE(window.Output() == whole) << "not the conversion's text";
  EXPECT_EQ(window.Selection().cpMin, 0) << "its top in view";

  ASSERT_EQ(window.boxes->shown.size(), 1u);
  const std::wstring warning = Wide(window.boxes->shown.front().text);
  EXPECT_NE(warning.find(L"出力が上限の 4,096,000 バイトに達しました。"), std::wstring::npos);
  const std::wstring output = window.Output();
  // In code page 932 every character here is one byte but the ideographic
  // space, which is two.
  std::size_t bytes = output.size();
  std::size_t lines = 0;
  for (const wchar_t c : output) {
    if (c == L'\u3000') ++bytes;
    if (c == L'\n') ++lines;
  }
  EXPECT_LE(bytes, 4096000u);
  EXPECT_GT(bytes, 4096000u - 100);
  EXPECT_EQ(output.substr(output.size() - 2), L"\r\n");
  // Every line of the input before the stop drew one segment.
  const std::wstring line_number = std::to_wstring(lines - 3 + 2) + L" 行目";
  EXPECT_NE(warning.find(line_number), std::wstring::npos) << Utf16ToUtf8(warning.c_str());
}

TEST(Win32Window, SelectAllCopiesWholeBlock) {
  Window window;
  window.Choose(Fixture("two_polylines.csv"));
  window.Click(window.form.Button3);
  EXPECT_EQ(GetFocus(), window.form.RichEdit1);
  const std::wstring whole = window.Output();
  const CHARRANGE selection = window.Selection();
  EXPECT_EQ(selection.cpMin, 0);
  // The control counts a line end as one character.
  EXPECT_GE(selection.cpMax, static_cast<LONG>(whole.size()) - 7);
  SendMessageW(window.form.RichEdit1, WM_COPY, 0, 0);
  ASSERT_TRUE(OpenClipboard(window.form.Handle()));
  std::wstring copied;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    copied = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  EXPECT_EQ(copied, whole);

  // The selection shows only while the output area has the focus.
  const auto shows_highlight = [&window] {
    RedrawWindow(window.form.RichEdit1, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    HDC dc = GetDC(window.form.RichEdit1);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    bool found = false;
    for (int y = 0; y < 60 && !found; ++y) {
      for (int x = 0; x < 200 && !found; ++x) found = GetPixel(dc, x, y) == highlight;
    }
    ReleaseDC(window.form.RichEdit1, dc);
    return found;
  };
  EXPECT_TRUE(shows_highlight());
  SetFocus(window.form.Button1);
  window.Pump();
  EXPECT_FALSE(shows_highlight());
  EXPECT_EQ(window.Selection().cpMin, 0) << "hidden, not lost";
  EXPECT_EQ(window.Selection().cpMax, selection.cpMax);
}

// A drop of `paths` as the shell hands it to a window.
HDROP ShellDrop(const std::vector<std::wstring>& paths) {
  std::size_t characters = 1;
  for (const std::wstring& path : paths) characters += path.size() + 1;
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  auto* names = reinterpret_cast<wchar_t*>(drop + 1);
  for (const std::wstring& path : paths) {
    std::copy(path.begin(), path.end(), names);
    names += path.size() + 1;
  }
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

TEST(Win32Window, DroppedFileConverts) {
  Window window;
  window.Click(window.form.RadioGroup1->Item(0));
  const std::wstring path = Fixture("two_polylines.csv");
  SendMessageW(window.form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(ShellDrop({path})), 0);
  EXPECT_EQ(TextOf(window.form.Edit1), path);
  EXPECT_EQ(window.Output(), kTwoPolylinesPlain);
  EXPECT_TRUE(window.dialog->requests.empty());

  // A folder is not taken.
  SendMessageW(window.form.Handle(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(ShellDrop({std::filesystem::temp_directory_path().wstring()})), 0);
  EXPECT_EQ(TextOf(window.form.Edit1), path);
  EXPECT_EQ(window.Output(), kTwoPolylinesPlain);
  EXPECT_TRUE(window.boxes->shown.empty());

  // On the output area itself, as on the rest of the window; of two files
  // the first converts and the window says the other did not.
  const std::wstring first = Fixture("labelled_points.csv");
  SendMessageW(window.form.RichEdit1, WM_DROPFILES, reinterpret_cast<WPARAM>(ShellDrop({first, path})), 0);
  EXPECT_EQ(TextOf(window.form.Edit1), first);
  // The note of the files dropped, and the warning of the heading No,X,Y
  // read as a point.
  ASSERT_EQ(window.boxes->shown.size(), 2u);
  const auto shown = [&](const wchar_t* start) {
    return std::any_of(window.boxes->shown.begin(), window.boxes->shown.end(), [&](const Message& box) {
      return box.icon == Message::Icon::kWarning && Wide(box.text).rfind(start, 0) == 0;
    });
  };
  EXPECT_TRUE(shown(L"2 個のファイル"));
  EXPECT_TRUE(shown(L"変換は最後まで終わりましたが"));
}

// The keyboard state the next keys are read with: Ctrl and Shift held or not.
void HoldKeys(bool control, bool shift) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = control ? 0x80 : 0;
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
}

std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

std::wstring EntryText(HMENU menu, int position) {
  wchar_t text[128] = {};
  GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
  return text;
}

// The entries of `menu` as the system shows them: the text and the
// identifier of each, a separator an empty text with identifier 0.
std::vector<std::pair<std::wstring, UINT>> RenderedEntries(HMENU menu) {
  std::vector<std::pair<std::wstring, UINT>> entries;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) entries.emplace_back(EntryText(menu, i), GetMenuItemID(menu, i));
  return entries;
}

// The same of the window's menu table: each entry's caption, then a tab and
// its key, with the identifier of its command.
std::vector<std::pair<std::wstring, UINT>> TableEntries(std::span<const window::MenuItem> items) {
  std::vector<std::pair<std::wstring, UINT>> entries;
  for (const window::MenuItem& item : items) {
    if (item.separator_before) entries.emplace_back(L"", 0);
    std::wstring text = Wide(item.caption);
    if (item.shortcut) text += std::wstring(L"\tCtrl+") + static_cast<wchar_t>(item.shortcut->key);
    entries.emplace_back(text, static_cast<UINT>(TForm1::CommandId(item.command)));
  }
  return entries;
}

TEST(Win32Window, MenuBarAndItsKeys) {
  Window window;
  HMENU bar = GetMenu(window.form.Handle());
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(window::kMenuBar.size()));
  for (std::size_t i = 0; i < window::kMenuBar.size(); ++i) {
    EXPECT_EQ(EntryText(bar, static_cast<int>(i)), Wide(window::kMenuBar[i].caption));
    EXPECT_EQ(RenderedEntries(GetSubMenu(bar, static_cast<int>(i))), TableEntries(window::kMenuBar[i].items)) << i;
  }
  // The client area under the menu keeps its size.
  RECT client{};
  GetClientRect(window.form.Handle(), &client);
  EXPECT_EQ(client.right, 569);
  EXPECT_EQ(client.bottom, 401);

  // Ctrl+O anywhere in the window opens the dialog.
  window.dialog->answers.push_back(OpenFileAnswer{Fixture("two_polylines.csv"), 1});
  SetFocus(window.form.CheckBox1);
  HoldKeys(true, false);
  window.Key('O');
  HoldKeys(false, false);
  EXPECT_EQ(window.dialog->requests.size(), 1u);
  EXPECT_EQ(window.Output(), kTwoPolylines3D);

  // The view menu's preview and report entries, and the help menu's About
  // box.
  EXPECT_EQ(window.form.Preview(), nullptr);
  SendMessageW(window.form.Handle(), WM_COMMAND, TForm1::CommandId(window::Command::kPreview), 0);
  ASSERT_NE(window.form.Preview(), nullptr);
  EXPECT_TRUE(IsWindowVisible(window.form.Preview()->Handle()));
  SendMessageW(window.form.Handle(), WM_COMMAND, TForm1::CommandId(window::Command::kCopyReport), 0);
  EXPECT_EQ(ClipboardText(window.form.Handle()).rfind(L"6 行を読み込み", 0), 0u);
  SendMessageW(window.form.Handle(), WM_COMMAND, TForm1::CommandId(window::Command::kAbout), 0);
  ASSERT_EQ(window.boxes->shown.size(), 1u);
  EXPECT_EQ(window.boxes->shown.front().icon, Message::Icon::kInformation);
  EXPECT_EQ(window.boxes->shown.front().caption, u"バージョン情報 - Lintaro");
  EXPECT_EQ(window.boxes->shown.front().text.rfind(u"Lintaro 0.", 0), 0u);
  EXPECT_NE(window.boxes->shown.front().text.find(u"MIT License"), std::u16string::npos);
}

// Every command's identifier reaches its handler, the last command's too,
// and no other identifier is a command's: the system menu's entries keep
// the state the system gave them.
TEST(Win32Window, EveryCommandOfTheMenusReachesItsHandler) {
  for (std::size_t i = 0; i < window::kCommandCount; ++i) {
    const auto command = static_cast<window::Command>(i);
    EXPECT_EQ(TForm1::CommandOf(TForm1::CommandId(command)), command) << i;
  }
  const int first = TForm1::CommandId(window::Command::kChooseFile);
  const int last = TForm1::CommandId(static_cast<window::Command>(window::kCommandCount - 1));
  for (const int other : {0, first - 1, last + 1, static_cast<int>(SC_MAXIMIZE), -1}) {
    EXPECT_FALSE(TForm1::CommandOf(other)) << other;
  }

  Window window;
  HMENU system = GetSystemMenu(window.form.Handle(), FALSE);
  ASSERT_NE(system, nullptr);
  EnableMenuItem(system, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
  EnableMenuItem(system, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
  SendMessageW(window.form.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(system), MAKELPARAM(0, TRUE));
  EXPECT_TRUE(GetMenuState(system, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(system, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED);
}

TEST(Win32Window, OutputMenuEntriesActWhenTheyCan) {
  Window window;
  using Acting = std::map<window::Command, bool>;
  // The menu as the table has it, and which of its commands can act.
  const auto states = [&window] {
    HMENU menu = window.form.CreateOutputMenu();
    EXPECT_EQ(RenderedEntries(menu), TableEntries(window::kOutputMenuItems));
    Acting acting;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      if (const auto command = TForm1::CommandOf(static_cast<int>(GetMenuItemID(menu, i)))) {
        acting[*command] = (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) == 0;
      }
    }
    DestroyMenu(menu);
    return acting;
  };
  using enum window::Command;
  ASSERT_TRUE(OpenClipboard(window.form.Handle()));
  EmptyClipboard();
  CloseClipboard();
  // A fresh window has nothing to undo.
  EXPECT_EQ(states(), (Acting{{kUndo, false},
                              {kCut, false},
                              {kCopy, false},
                              {kPaste, false},
                              {kDelete, false},
                              {kSelectAll, false},
                              {kPreview, true},
                              {kCopyReport, false}}));
  window.Choose(Fixture("two_polylines.csv"));
  EXPECT_FALSE(states()[kUndo]) << "a conversion is nothing to undo";
  window.Click(window.form.Button3);
  Acting selected = states();
  EXPECT_TRUE(selected[kCut] && selected[kCopy] && selected[kDelete]) << "cut, copy, delete";
  EXPECT_TRUE(selected[kSelectAll] && selected[kCopyReport]) << "select all, the report";

  // Shift+F10, the menu key and a right click open it; the entry chosen runs.
  std::vector<POINT> opened;
  int chosen = TForm1::CommandId(window::Command::kCopy);
  window.form.SetMenuTracker([&opened, &chosen](HMENU, POINT at) {
    opened.push_back(at);
    return chosen;
  });
  SetFocus(window.form.RichEdit1);
  HoldKeys(false, true);
  const UINT scan = MapVirtualKeyW(VK_F10, MAPVK_VK_TO_VSC);
  PostMessageW(window.form.RichEdit1, WM_SYSKEYDOWN, VK_F10, 1 | (scan << 16));
  window.Pump();
  HoldKeys(false, false);
  window.Key(VK_APPS);
  SendMessageW(window.form.RichEdit1, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.form.RichEdit1),
               MAKELPARAM(300, 200));
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[2].x, 300);
  EXPECT_EQ(opened[2].y, 200);
  // All of it was selected: the copy is the whole text.
  EXPECT_EQ(ClipboardText(window.form.Handle()), window.Output());
  // Its preview entry opens the preview.
  chosen = TForm1::CommandId(window::Command::kPreview);
  window.Key(VK_APPS);
  ASSERT_NE(window.form.Preview(), nullptr);

  SendMessageW(window.form.RichEdit1, WM_CHAR, L'x', 1);
  EXPECT_TRUE(states()[kUndo]) << "typing can be undone";
}

TEST(Win32Window, CopyOfTheWholeTextAndOfAnEditedOne) {
  Window window;
  window.Choose(Fixture("two_polylines.csv"));
  window.Click(window.form.Button3);
  HoldKeys(true, false);
  window.Key('C');
  HoldKeys(false, false);
  EXPECT_EQ(ClipboardText(window.form.Handle()), kTwoPolylines3D);
  // Edited by hand, one character typed over another: the control's own
  // copy of what it now holds.
  CHARRANGE first{0, 1};
  SendMessageW(window.form.RichEdit1, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&first));
  PostMessageW(window.form.RichEdit1, WM_CHAR, L'%', 1);
  window.Pump();
  window.Click(window.form.Button3);
  SendMessageW(window.form.RichEdit1, WM_COPY, 0, 0);
  EXPECT_EQ(ClipboardText(window.form.Handle()), L"%" + kTwoPolylines3D.substr(1));
}

TEST(Win32Window, EachConversionGetsANewOutputAreaInTheOldOnesPlace) {
  Window window;
  window.Choose(Fixture("two_polylines.csv"));
  const HWND first = window.form.RichEdit1;
  SetFocus(first);
  window.Choose(Fixture("mixed_kinds.csv"));
  const HWND second = window.form.RichEdit1;
  EXPECT_NE(second, first);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(GetDlgCtrlID(second), GetDlgCtrlID(window.form.Button3) - 1);
  EXPECT_EQ(window.Output().rfind(kHeader3D, 0), 0u);
  // The same place in the tab order.
  EXPECT_EQ(GetNextDlgTabItem(window.form.Handle(), window.form.CheckBox2, FALSE), second);
  EXPECT_EQ(GetNextDlgTabItem(window.form.Handle(), second, FALSE), window.form.Button3);
}

std::wstring ColumnHeadText(HWND grid, int column) {
  wchar_t text[64] = {};
  LVCOLUMNW query{};
  query.mask = LVCF_TEXT;
  query.pszText = text;
  query.cchTextMax = 64;
  SendMessageW(grid, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&query));
  return text;
}

// The control of a row of the settings dialog's table, and its identifier.
HWND ItemOf(const SettingsDialog& dialog, window::SettingsControlId id) { return dialog.Control(id); }
int IdOf(window::SettingsControlId id) { return SettingsDialog::IdOf(id); }

// The messages of the settings dialog, as its loop handles them.
Pump DialogPump(HWND dialog) {
  return [dialog] {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (IsDialogMessageW(dialog, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  };
}

// What a person does in the reading settings dialog once it is open in its
// own loop, set by a test before it opens: true when it closed the dialog,
// else the dialog is closed as by its close box, so that no test hangs.
std::function<bool(HWND dialog, const Pump& pump)> in_settings;

void CALLBACK ActInTheSettings(HWND, UINT, UINT_PTR timer, DWORD) {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND candidate, LPARAM timer) -> BOOL {
        wchar_t name[32] = {};
        GetClassNameW(candidate, name, 32);
        if (!IsWindowVisible(candidate) || lstrcmpW(name, L"LintaroSettings") != 0) return TRUE;
        KillTimer(nullptr, static_cast<UINT_PTR>(timer));
        const auto act = std::move(in_settings);
        if (!act(candidate, DialogPump(candidate))) PostMessageW(candidate, WM_CLOSE, 0, 0);
        return FALSE;
      },
      static_cast<LPARAM>(timer));
}

void WhenSettingsOpen(std::function<bool(HWND dialog, const Pump& pump)> act) {
  in_settings = std::move(act);
  SetTimer(nullptr, 0, 50, &ActInTheSettings);
}

// The reading settings chosen as a person would: the menu entry opens the
// dialog, `act` clicks its controls and OK.
void ChooseSettings(Window& window, std::function<bool(HWND dialog, const Pump& pump)> act) {
  WhenSettingsOpen(std::move(act));
  SendMessageW(window.form.Handle(), WM_COMMAND, TForm1::CommandId(window::Command::kSettings), 0);
  window.Pump();
}

// A click on the control `id` of `dialog`, then messages until `done`.
bool ClickItem(HWND dialog, int id, const std::function<bool()>& done, const Pump& pump) {
  return ClickOn(GetDlgItem(dialog, id), done, pump);
}

bool ClickOk(HWND dialog, const Pump& pump) {
  return ClickItem(
      dialog, IDOK, [dialog] { return !IsWindowVisible(dialog); }, pump);
}

std::wstring CellText(HWND grid, int row, int column) {
  wchar_t cell[64] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = cell;
  item.cchTextMax = 64;
  SendMessageW(grid, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return cell;
}

// A grid of a point, northing, easting, elevation, description file, with
// a blank line after its first row; read as UTF-8, the same file gives
// other cells.
window::GridReader TwoGrids(int& reads) {
  return [&reads](const window::SettingsDraft& draft) {
    ++reads;
    if (draft.Encoding() == InputEncoding::kUtf8) {
      return window::SettingsGrid{{{u"17", u"412305.118", u"1288410.502", u"52.37", u"塀"}}, {}};
    }
    return window::SettingsGrid{{{u"17", u"412305.118", u"1288410.502", u"52.37", u"TOP WALL"},
                                 {},
                                 {u"18", u"412307.5", u"1288412.25", u"52.4", u"KERB"}},
                                {}};
  };
}

// By the pointer, as a person chooses: the heads assign X, Y, Z; the swap;
// another encoding reads the grid again; OK gives the draft back.
TEST(Win32Window, SettingsDialogAssignsColumnsFromTheGrid) {
  Window window;
  int reads = 0;
  SettingsDialog dialog(window.form.Handle(), static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)),
                        window::SettingsDraft(), TwoGrids(reads));
  HWND grid = dialog.Grid();
  EXPECT_EQ(reads, 1);
  // Each row whole, the one after the blank line too.
  EXPECT_EQ(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(CellText(grid, 0, 4), L"TOP WALL");
  EXPECT_EQ(CellText(grid, 1, 0), L"");
  EXPECT_EQ(CellText(grid, 2, 0), L"18");
  EXPECT_EQ(CellText(grid, 2, 4), L"KERB");

  WhenSettingsOpen([&](HWND handle, const Pump& pump) {
    HWND ok = GetDlgItem(handle, IDOK);
    EXPECT_TRUE(IsWindowEnabled(ok));
    const auto head_is = [&](int column, const wchar_t* text) {
      return [=] { return ColumnHeadText(grid, column) == text; };
    };
    EXPECT_TRUE(ClickOnHead(dialog.Heads(), 2, head_is(2, L"3 (X)"), pump));
    EXPECT_FALSE(IsWindowEnabled(ok)) << "Y is missing";
    EXPECT_TRUE(Checked(GetDlgItem(handle, IdOf(window::SettingsControlId::kColumnsChosen))));
    EXPECT_TRUE(ClickOnHead(dialog.Heads(), 1, head_is(1, L"2 (Y)"), pump));
    EXPECT_TRUE(ClickOnHead(dialog.Heads(), 3, head_is(3, L"4 (Z)"), pump));
    EXPECT_TRUE(IsWindowEnabled(ok));
    EXPECT_EQ(TextOf(ItemOf(dialog, window::SettingsControlId::kChoice)), L"X: 3 列目、Y: 2 列目、Z: 4 列目");
    EXPECT_TRUE(ClickItem(handle, IdOf(window::SettingsControlId::kSwapXY), head_is(1, L"2 (X)"), pump));
    EXPECT_EQ(ColumnHeadText(grid, 2), L"3 (Y)");
    EXPECT_TRUE(ClickItem(
        handle, IdOf(window::SettingsControlId::kEncodingUtf8), [&] { return CellText(grid, 0, 4) == L"塀"; }, pump));
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(ColumnHeadText(grid, 1), L"2 (X)") << "the choice kept";
    EXPECT_TRUE(Checked(GetDlgItem(handle, IdOf(window::SettingsControlId::kEncodingUtf8))));
    EXPECT_FALSE(IsWindowEnabled(window.form.Handle())) << "modal";
    return ClickOk(handle, pump);
  });
  const std::optional<window::SettingsDraft> chosen = dialog.Execute();
  ASSERT_TRUE(chosen);
  ASSERT_TRUE(chosen->Columns());
  EXPECT_EQ(chosen->Columns()->x, 1u);
  EXPECT_EQ(chosen->Columns()->y, 2u);
  EXPECT_EQ(chosen->Columns()->z, 3u);
  EXPECT_EQ(chosen->Encoding(), InputEncoding::kUtf8);
  EXPECT_TRUE(IsWindowEnabled(window.form.Handle()));
}

// The window class and the button style the system gives a control of the
// settings dialog of `kind`; 0 for a control that is no button.
std::pair<std::wstring, LONG_PTR> ClassOf(window::SettingsControlKind kind) {
  switch (kind) {
    case window::SettingsControlKind::kGroup:
      return {L"Button", BS_GROUPBOX};
    case window::SettingsControlKind::kLabel:
    case window::SettingsControlKind::kChoiceText:
      return {L"Static", 0};
    case window::SettingsControlKind::kRadioItem:
      return {L"Button", BS_AUTORADIOBUTTON};
    case window::SettingsControlKind::kPushButton:
    case window::SettingsControlKind::kCancel:
      return {L"Button", BS_PUSHBUTTON};
    case window::SettingsControlKind::kOk:
      return {L"Button", BS_DEFPUSHBUTTON};
    case window::SettingsControlKind::kGrid:
      return {L"SysListView32", 0};
  }
  return {};
}

// Every control of the settings dialog's table as the dialog renders it at
// `dpi`: its kind, its place, its caption (the choice's text what the draft
// chose), whether it acts and, of an item, whether it is chosen, as the
// dialog's draft says.
void ExpectDialogAsTable(const SettingsDialog& dialog, int dpi) {
  const window::SettingsDraft& draft = dialog.Draft();
  for (const window::SettingsControlLayout& row : window::kSettingsControls) {
    SCOPED_TRACE(row.name);
    const HWND control = dialog.Control(row.id);
    const std::u16string caption =
        row.kind == window::SettingsControlKind::kChoiceText ? window::ChoiceText(draft) : std::u16string(row.caption);
    ExpectControl(control, dialog.Handle(), ClassOf(row.kind), row.bounds, dpi, caption);
    EXPECT_EQ(GetDlgCtrlID(control), IdOf(row.id));
    EXPECT_EQ(IsWindowEnabled(control) != FALSE, window::Acts(row, draft));
    if (row.kind == window::SettingsControlKind::kRadioItem) {
      EXPECT_EQ(Checked(control), window::Chosen(row, draft));
    }
  }
}

// Without the mouse: the grid is one stop of the Tab key, its focus on a
// head; the arrows move it, Space and Enter choose the head's column.
TEST(Win32Window, SettingsDialogGridByTheKeyboard) {
  Window window;
  int reads = 0;
  SettingsDialog dialog(window.form.Handle(), static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)),
                        window::SettingsDraft(), TwoGrids(reads));
  HWND heads = dialog.Heads();
  const auto head_is = [&](int column, const wchar_t* text) {
    return [=, &dialog] { return ColumnHeadText(dialog.Grid(), column) == text; };
  };
  WhenSettingsOpen([&](HWND handle, const Pump& pump) {
    HWND swap = ItemOf(dialog, window::SettingsControlId::kSwapXY);
    // The pointer on the dialog, where the keys go; the focus on the swap
    // button, the stop after the grid.
    EXPECT_TRUE(ClickOn(
        swap, [&] { return GetFocus() == swap; }, pump));
    EXPECT_TRUE(Type(
        "shift+Tab", [&] { return GetFocus() == heads; }, pump));
    EXPECT_EQ(dialog.FocusedHead(), 0);
    EXPECT_TRUE(Type(
        "Right Right Left Right Right", [&] { return dialog.FocusedHead() == 3; }, pump));
    EXPECT_TRUE(Type("space", head_is(3, L"4 (X)"), pump));
    EXPECT_TRUE(Type("Home Return", head_is(0, L"1 (Y)"), pump));
    EXPECT_TRUE(Type(
        "End", [&] { return dialog.FocusedHead() == 4; }, pump));
    EXPECT_EQ(TextOf(ItemOf(dialog, window::SettingsControlId::kChoice)), L"X: 4 列目、Y: 1 列目、Z: なし");
    EXPECT_TRUE(IsWindowVisible(handle)) << "Enter chose the column: it did not press OK";
    EXPECT_TRUE(Type(
        "Tab", [&] { return GetFocus() == swap; }, pump));
    // Escape still cancels, from the heads too.
    return Type(
        "shift+Tab Escape", [&] { return !IsWindowVisible(handle); }, pump);
  });
  EXPECT_FALSE(dialog.Execute());
}

// The file chosen last gone: the dialog opens all the same, the line in
// the grid's place saying why, with the system's reason decoded from the
// UTF-8 the core gives it: Japanese under a Japanese locale.
TEST(Win32Window, SettingsOverAFileGone) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / L"lintaro_座標.csv";
  std::filesystem::copy_file(std::filesystem::path(Fixture("two_polylines.csv")), file,
                             std::filesystem::copy_options::overwrite_existing);
  Window window;
  window.Choose(file.wstring());
  std::filesystem::remove(file);
  std::wstring why;
  bool grid_shown = true;
  ChooseSettings(window, [&](HWND dialog, const Pump&) {
    HWND line = GetDlgItem(dialog, SettingsDialog::GridWhyEmptyId());
    why = IsWindowVisible(line) ? TextOf(line) : L"";
    grid_shown = IsWindowVisible(GetDlgItem(dialog, IdOf(window::SettingsControlId::kGrid))) != FALSE;
    return false;
  });
  EXPECT_TRUE(window.boxes->shown.empty());
  EXPECT_FALSE(grid_shown);
  const std::wstring reason = SystemReason(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(why, L"\n" + file.wstring() + L" を読み込めませんでした。\n理由: " + reason);
  if (ExpectJapanese()) {
    EXPECT_EQ(reason, L"ファイルが見つかりません。");
  }
}

// OK in the reading settings converts the file shown again with them,
// shown as after a choice of the file: the columns chosen in the grid by the
// pointer, then OK; the text lintaro-convert's with --columns=3,2,4.
TEST(Win32Window, SettingsOkConvertsAgain) {
  using enum window::SettingsControlId;
  Window window;
  window.Choose(Fixture("point_northing_easting_elevation_description.csv", LINTARO_CORE_FIXTURES));
  ASSERT_EQ(window.boxes->shown.size(), 1u) << "doubtful, read by its lines";
  const std::wstring by_lines = window.Output();
  ChooseSettings(window, [&](HWND dialog, const Pump& pump) {
    HWND grid = GetDlgItem(dialog, IdOf(kGrid));
    HWND heads = reinterpret_cast<HWND>(SendMessageW(grid, LVM_GETHEADER, 0, 0));
    const std::pair<int, const wchar_t*> clicks[] = {{2, L"3 (X)"}, {1, L"2 (Y)"}, {3, L"4 (Z)"}};
    for (const auto& [column, head] : clicks) {
      EXPECT_TRUE(ClickOnHead(
          heads, column, [&] { return ColumnHeadText(grid, column) == head; }, pump))
          << column;
    }
    return ClickOk(dialog, pump);
  });
  std::ifstream expected_file(LINTARO_CLI_EXPECTED "/point_northing_easting_elevation_by_columns.txt",
                              std::ios::binary);
  const std::string expected{std::istreambuf_iterator<char>(expected_file), {}};
  ASSERT_FALSE(expected.empty());
  EXPECT_NE(window.Output(), by_lines);
  EXPECT_TRUE(window.Output() == Cp932ToWide(expected)) << "not lintaro-convert's text";
  EXPECT_EQ(window.boxes->shown.size(), 1u) << "read by the columns chosen: nothing doubtful";
  ASSERT_TRUE(window.form.LastConversion());
  EXPECT_NE(window.form.LastConversion()->result.report.Columns(), nullptr);
}

// The dialog at the DPI of the window it opens over: every figure for 96
// dpi scaled, as the window's own are.
TEST(Win32Window, SettingsDialogLayout) {
  Window window;
  const int dpi = window.form.Dpi();
  EXPECT_EQ(dpi, ExpectedDpi());
  SettingsDialog dialog(window.form.Handle(), static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)),
                        window::SettingsDraft(), [](const window::SettingsDraft&) { return window::SettingsGrid{}; });
  RECT client{};
  GetClientRect(dialog.Handle(), &client);
  EXPECT_EQ(client.right, window::Scaled(window::kSettingsDialog.client_width, dpi));
  EXPECT_EQ(client.bottom, window::Scaled(window::kSettingsDialog.client_height, dpi));
  EXPECT_EQ(TextOf(dialog.Handle()), Wide(window::kSettingsDialog.caption));
  ExpectDialogAsTable(dialog, dpi);
}

// The format's items decide which controls act, as the draft says, and the
// Tab key passes over those that do not; the arrow keys keep to the items
// of a choice. Every control is clicked by the pointer.
TEST(Win32Window, SettingsDialogFormatAndAxes) {
  using enum window::SettingsControlId;
  Window window;
  SettingsDialog dialog(window.form.Handle(), static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)),
                        window::SettingsDraft(), [](const window::SettingsDraft&) {
                          return window::SettingsGrid{{{u"1", u"2", u"3"}}, {}};
                        });
  HWND handle = dialog.Handle();
  const auto item = [&](window::SettingsControlId id) { return ItemOf(dialog, id); };
  const auto head_is = [&](int column, const wchar_t* text) {
    return [=, &dialog] { return ColumnHeadText(dialog.Grid(), column) == text; };
  };

  struct Case {
    const char* name;
    window::SettingsControlId format_item;
    window::ReadingFormat format;
  };
  const Case cases[] = {
      {"SIMA", kFormatSima, window::ReadingFormat::kSima},
      {"automatic", kFormatAutomatic, window::ReadingFormat::kAuto},
      {"text of coordinates", kFormatCoordinates, window::ReadingFormat::kCoordinates},
  };
  WhenSettingsOpen([&](HWND, const Pump& pump) {
    // Columns half chosen: OK waits for Y while they apply.
    EXPECT_TRUE(ClickOn(
        item(kColumnsChosen), [&] { return Checked(item(kColumnsChosen)); }, pump));
    EXPECT_TRUE(ClickOnHead(dialog.Heads(), 2, head_is(2, L"3 (X)"), pump));
    EXPECT_FALSE(dialog.Draft().Automatic());
    ExpectDialogAsTable(dialog, window.form.Dpi());

    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      HWND format = item(c.format_item);
      EXPECT_TRUE(ClickOn(
          format, [&] { return dialog.Draft().Format() == c.format; }, pump));
      ExpectDialogAsTable(dialog, window.form.Dpi());
      // Tab from the format's item on, round to it: in the table's order,
      // each control that acts and takes the focus, of another choice's
      // items the chosen one.
      std::vector<int> stops;
      for (HWND at = GetNextDlgTabItem(handle, format, FALSE); at != format && stops.size() < 30;
           at = GetNextDlgTabItem(handle, at, FALSE)) {
        stops.push_back(GetDlgCtrlID(at));
      }
      std::vector<int> expected;
      const std::size_t start = static_cast<std::size_t>(c.format_item);
      for (std::size_t k = 1; k < window::kSettingsControlCount; ++k) {
        const window::SettingsControlLayout& row =
            window::kSettingsControls[(start + k) % window::kSettingsControlCount];
        using Kind = window::SettingsControlKind;
        const bool takes_focus = row.kind == Kind::kRadioItem
                                     ? row.choice != window::Choice::kFormat && window::Chosen(row, dialog.Draft())
                                     : row.kind == Kind::kPushButton || row.kind == Kind::kGrid ||
                                           row.kind == Kind::kOk || row.kind == Kind::kCancel;
        if (takes_focus && window::Acts(row, dialog.Draft())) expected.push_back(IdOf(row.id));
      }
      EXPECT_EQ(stops, expected);
    }
    // As the table has it now, the stops from 「座標の並んだテキスト」 on:
    // the columns chosen, the grid, the swap, 「Z なし」, the encoding,
    // Cancel (OK waits for Y).
    EXPECT_EQ(GetNextDlgTabItem(handle, item(kFormatCoordinates), FALSE), item(kColumnsChosen));

    // Each stop's arrow keys keep to the items of its choice, or to itself.
    for (const window::SettingsControlLayout& row : window::kSettingsControls) {
      const HWND control = item(row.id);
      if ((GetWindowLongPtrW(control, GWL_STYLE) & WS_TABSTOP) == 0) continue;
      std::vector<HWND> group;
      for (HWND at = control; group.size() < 10;) {
        group.push_back(at);
        at = GetNextDlgGroupItem(handle, at, FALSE);
        if (at == control) break;
      }
      for (const HWND member : group) {
        const auto other = std::find_if(window::kSettingsControls.begin(), window::kSettingsControls.end(),
                                        [&](const auto& candidate) { return item(candidate.id) == member; });
        EXPECT_NE(other, window::kSettingsControls.end()) << row.name;
        if (other == window::kSettingsControls.end()) continue;
        EXPECT_TRUE(member == control || (row.choice != window::Choice::kNone && other->choice == row.choice))
            << row.name << " reaches " << other->name;
      }
    }

    // Z none, and automatic.
    EXPECT_TRUE(ClickOnHead(dialog.Heads(), 0, head_is(0, L"1 (Y)"), pump));
    EXPECT_TRUE(ClickOnHead(dialog.Heads(), 1, head_is(1, L"2 (Z)"), pump));
    EXPECT_TRUE(ClickOn(item(kClearZ), head_is(1, L"2"), pump));
    EXPECT_TRUE(ClickOn(item(kColumnsAutomatic), head_is(0, L"1"), pump));
    EXPECT_TRUE(dialog.Draft().Automatic());

    EXPECT_TRUE(ClickOn(
        item(kFormatSima), [&] { return Checked(item(kFormatSima)); }, pump));
    EXPECT_TRUE(ClickOn(
        item(kSimaAxesXY), [&] { return Checked(item(kSimaAxesXY)); }, pump));
    EXPECT_FALSE(Checked(item(kSimaAxesYX)));
    return ClickOk(handle, pump);
  });
  const std::optional<window::SettingsDraft> chosen = dialog.Execute();
  ASSERT_TRUE(chosen);
  const window::ReadingSettings settings = chosen->Applied({});
  EXPECT_TRUE(std::holds_alternative<AsSima>(settings.layout));
  EXPECT_EQ(window::ChosenAxes(settings), SimaAxes::kXY);

  // Cancel gives nothing back.
  WhenSettingsOpen([&](HWND, const Pump& pump) {
    return ClickItem(
        handle, IDCANCEL, [&] { return !IsWindowVisible(handle); }, pump);
  });
  EXPECT_FALSE(dialog.Execute());
}

// The output area's lines, without their CR LF.
std::vector<std::wstring> LinesOf(const std::wstring& text) {
  std::vector<std::wstring> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find(L"\r\n", at);
    lines.push_back(text.substr(at, end - at));
    if (end == std::wstring::npos) break;
    at = end + 2;
  }
  return lines;
}

void ExpectLines(const std::wstring& text, const std::vector<std::wstring>& expected) {
  const std::vector<std::wstring> lines = LinesOf(text);
  EXPECT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < std::min(lines.size(), expected.size()); ++i) {
    EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
  }
  EXPECT_EQ(text.substr(text.size() >= 2 ? text.size() - 2 : 0), L"\r\n");
}

// The two parcels of sima_adjacent_parcels.sim, each closed back to its
// first point; the file's points 4 to 6 have no height, which is 0.
const std::vector<std::wstring> kParcelsPlain = {
    L"#DRAW",
    L"\u3000LINE\u300060280.25,-39500.125, 60300.5,-39500.375",
    L"\u3000LINE\u300060300.5,-39500.375, 60300.75,-39520.625",
    L"\u3000LINE\u300060300.75,-39520.625, 60280,-39520.875",
    L"\u3000LINE\u300060280,-39520.875, 60280.25,-39500.125",
    L"\u3000LINE\u300060300.5,-39500.375, 60320.125,-39500.5",
    L"\u3000LINE\u300060320.125,-39500.5, 60320.375,-39520.25",
    L"\u3000LINE\u300060320.375,-39520.25, 60300.75,-39520.625",
    L"\u3000LINE\u300060300.75,-39520.625, 60300.5,-39500.375",
};
const std::vector<std::wstring> kParcels3D = {
    L"#VAR",
    L"\u3000n",
    L"#DRAW",
    L"\u3000LINE3D\u3000n, 60280.25,-39500.125,12.35, 60300.5,-39500.375,12.4",
    L"\u3000LINE3D\u3000n, 60300.5,-39500.375,12.4, 60300.75,-39520.625,12.3",
    L"\u3000LINE3D\u3000n, 60300.75,-39520.625,12.3, 60280,-39520.875,0",
    L"\u3000LINE3D\u3000n, 60280,-39520.875,0, 60280.25,-39500.125,12.35",
    L"\u3000LINE3D\u3000n, 60300.5,-39500.375,12.4, 60320.125,-39500.5,0",
    L"\u3000LINE2D\u3000n, 60320.125,-39500.5, 60320.375,-39520.25",
    L"\u3000LINE3D\u3000n, 60320.375,-39520.25,0, 60300.75,-39520.625,12.3",
    L"\u3000LINE3D\u3000n, 60300.75,-39520.625,12.3, 60300.5,-39500.375,12.4",
};

TEST(Win32Window, SimaChosenInTheSettingsConvertsItsParcels) {
  using enum window::SettingsControlId;
  struct Case {
    const char* name;
    int mode;
    window::SettingsControlId format_item;
    window::SettingsControlId axes_item;
    std::vector<std::wstring> expected;
  };
  // x = X, y = Y: the plain drawing's two numbers of each point the other
  // way round.
  std::vector<std::wstring> file_order = kParcelsPlain;
  for (std::size_t i = 1; i < file_order.size(); ++i) {
    std::wstring& line = file_order[i];
    const std::size_t start = line.find(L'\u3000', 1) + 1;
    std::wstring swapped = line.substr(0, start);
    for (std::size_t at = start; at < line.size();) {
      const std::size_t end = std::min(line.find(L", ", at), line.size());
      const std::wstring point = line.substr(at, end - at);
      const std::size_t comma = point.find(L',');
      swapped += point.substr(comma + 1) + L"," + point.substr(0, comma);
      if (end < line.size()) swapped += L", ";
      at = end + 2;
    }
    line = swapped;
  }
  ASSERT_EQ(file_order[1], L"\u3000LINE\u3000-39500.125,60280.25, -39500.375,60300.5");
  const Case cases[] = {
      {"Vextal, SIMA", 0, kFormatSima, kSimaAxesYX, kParcelsPlain},
      {"Vextal3D, SIMA", 1, kFormatSima, kSimaAxesYX, kParcels3D},
      {"Vextal, automatic", 0, kFormatAutomatic, kSimaAxesYX, kParcelsPlain},
      {"Vextal, SIMA in the file's order", 0, kFormatSima, kSimaAxesXY, file_order},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window window;
    window.Click(window.form.RadioGroup1->Item(c.mode));
    ChooseSettings(window, [&](HWND dialog, const Pump& pump) {
      for (const window::SettingsControlId id : {c.format_item, c.axes_item}) {
        EXPECT_TRUE(ClickItem(
            dialog, IdOf(id), [&] { return Checked(GetDlgItem(dialog, IdOf(id))); }, pump))
            << IdOf(id);
      }
      return ClickOk(dialog, pump);
    });
    window.Choose(Fixture("sima_adjacent_parcels.sim", LINTARO_CORE_FIXTURES));
    ExpectLines(window.Output(), c.expected);
    EXPECT_TRUE(window.boxes->shown.empty());
    ASSERT_TRUE(window.form.LastConversion());
    const std::u16string report = window::ReportText(*window.form.LastConversion());
    EXPECT_NE(report.find(u"SIMA の点 6 個、画地 2 件（描いた画地 2 件）"), std::u16string::npos)
        << Utf16ToUtf8(std::wstring(report.begin(), report.end()));
  }
}

TEST(Win32Window, WarningOfASimaLookingFileOffersToConvertAgainAsSima) {
  struct Case {
    const char* name;
    std::wstring path;
    const char16_t* button;
  };
  const Case cases[] = {
      {"a SIMA file read by its lines", Fixture("sima_adjacent_parcels.sim", LINTARO_CORE_FIXTURES),
       u"SIMAとして変換し直す"},
      {"a heading read as a point", Fixture("labelled_points.csv"), u"この読み方で変換"},
      {"no reading to suggest", Fixture("mixed_kinds.csv"), u"読み込みの設定..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window window;
    window.Choose(c.path);
    ASSERT_EQ(window.boxes->shown.size(), 1u);
    EXPECT_EQ(window.boxes->offered, std::vector<std::size_t>{0});
    EXPECT_EQ(window.boxes->shown[0].button, c.button);
  }

  // Pressed, the button converts the same file again as SIMA, in the mode
  // chosen, for that one conversion.
  Window window;
  window.boxes->press_offered = true;
  std::wstring text_while_shown;
  window.boxes->on_show = [&] { text_while_shown = window.Output(); };
  const std::wstring path = Fixture("sima_adjacent_parcels.sim", LINTARO_CORE_FIXTURES);
  window.Choose(path);
  ASSERT_EQ(window.boxes->shown.size(), 1u) << "the SIMA drawing has no warning";
  const Message& box = window.boxes->shown.front();
  EXPECT_EQ(box.icon, Message::Icon::kWarning);
  EXPECT_NE(box.text.find(u"・SIMAファイルのようですが、座標の並んだテキストとして行ごとに読みました。"),
            std::u16string::npos);
  EXPECT_EQ(LinesOf(text_while_shown)[3], L"\u3000LINE2D\u3000n, 0,4, 0,0") << "first by its lines";
  ExpectLines(window.Output(), kParcels3D);
  EXPECT_EQ(TextOf(window.form.Edit1), path);

  // The settings are as they were: the next conversion reads by the lines
  // again and warns again.
  window.boxes->press_offered = false;
  window.Choose(path);
  EXPECT_EQ(window.boxes->shown.size(), 2u);
  EXPECT_EQ(window.Output(), text_while_shown);

  // Another doubtful drawing's button opens the reading settings.
  bool settings_opened = false;
  WhenSettingsOpen([&settings_opened](HWND, const Pump&) {
    settings_opened = true;
    return false;
  });
  window.boxes->press_offered = true;
  window.Choose(Fixture("mixed_kinds.csv"));
  EXPECT_EQ(window.boxes->shown.back().button, u"読み込みの設定...");
  EXPECT_TRUE(settings_opened);
  EXPECT_EQ(window.boxes->shown.size(), 3u);
}

// What the system's box showed with a button of its own, seen from a timer
// while it was up.
struct OfferSeen {
  HWND owner = nullptr;
  bool press_offered = false;
  HWND box = nullptr;
  bool has_button = false;
  LRESULT default_id = 0;
  bool owner_enabled = true;
  bool clicked = false;
} offer_seen;

void CALLBACK AnswerTheOffer(HWND, UINT, UINT_PTR, DWORD) {
  if (offer_seen.box != nullptr) return;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND candidate, LPARAM) -> BOOL {
        if (!IsWindowVisible(candidate) || GetWindow(candidate, GW_OWNER) != offer_seen.owner) return TRUE;
        offer_seen.box = candidate;
        offer_seen.default_id = SendMessageW(candidate, DM_GETDEFID, 0, 0);
        offer_seen.owner_enabled = IsWindowEnabled(offer_seen.owner) != FALSE;
        HWND button = FindWindowExW(candidate, nullptr, L"Button", L"SIMAとして変換し直す");
        offer_seen.has_button = button != nullptr;
        // Pressed by the pointer; the box's own loop runs meanwhile.
        HWND pressed = offer_seen.press_offered ? button : FindWindowExW(candidate, nullptr, L"Button", L"OK");
        offer_seen.clicked = pressed != nullptr &&
                             ClickOn(
                                 pressed, [candidate] { return !IsWindowVisible(candidate); }, DialogPump(candidate));
        if (!offer_seen.clicked) PostMessageW(candidate, WM_CLOSE, 0, 0);
        return FALSE;
      },
      0);
}

// The task dialog with the program's button beside OK, OK the default, so
// that Enter only closes the box; true only when the button was pressed.
TEST(Win32Window, SystemBoxOffersItsButtonBesideOk) {
  Window window;
  for (const bool press : {true, false}) {
    SCOPED_TRACE(press ? "the button pressed" : "OK pressed");
    offer_seen = OfferSeen{};
    offer_seen.owner = window.form.Handle();
    offer_seen.press_offered = press;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &AnswerTheOffer);
    SystemMessageDisplay display;
    const bool pressed = display.Show(window.form.Handle(),
                                      Message{Message::Icon::kWarning, u"Lintaro", u"text", u"SIMAとして変換し直す"});
    KillTimer(nullptr, timer);
    ASSERT_NE(offer_seen.box, nullptr) << "no box owned by the window";
    EXPECT_TRUE(offer_seen.has_button);
    EXPECT_TRUE(offer_seen.clicked) << "pressed by the pointer";
    EXPECT_EQ(LOWORD(offer_seen.default_id), IDOK);
    EXPECT_FALSE(offer_seen.owner_enabled) << "the box is modal";
    EXPECT_EQ(pressed, press);
  }
}

TEST(Win32Window, CtrlTabLeavesTheOutputArea) {
  Window window;
  SetFocus(window.form.RichEdit1);
  window.Key(VK_TAB);
  EXPECT_EQ(GetFocus(), window.form.RichEdit1);
  EXPECT_EQ(window.Output(), L"\t");
  HoldKeys(true, false);
  window.Key(VK_TAB);
  EXPECT_EQ(GetFocus(), window.form.Button3);
  SetFocus(window.form.RichEdit1);
  HoldKeys(true, true);
  window.Key(VK_TAB);
  HoldKeys(false, false);
  EXPECT_EQ(GetFocus(), window.form.CheckBox2);
  EXPECT_EQ(window.Output(), L"\t");
}

TEST(Win32Window, DecimalSeparatorFollowsTheRegionalSettings) {
  wchar_t saved[8] = {};
  ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8), 0);
  Window window;
  window.Click(window.form.RadioGroup1->Item(0));
  struct Case {
    const wchar_t* setting;
    char separator;
  };
  // A setting the one rule refuses gives the full stop.
  const Case cases[] = {{L",", ','}, {L"5", '.'}, {L"'", '\''}, {saved, '.'}};
  for (const Case& c : cases) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, c.setting));
    // Another setting changed: not read again.
    SendMessageW(window.form.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
    SendMessageW(window.form.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(window.form.DecimalSeparator(), c.separator);
    window.Choose(Fixture("fractions.csv"));
    std::wstring expected = L"#DRAW\r\n\u3000LINE\u30000,0, 1_5,2_25\r\n";
    for (wchar_t& ch : expected) {
      if (ch == L'_') ch = static_cast<wchar_t>(c.separator);
    }
    EXPECT_EQ(window.Output(), expected);
  }
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
  EXPECT_EQ(TForm1(GetModuleHandleW(nullptr)).DecimalSeparator(), '.') << "read at start";
}

TEST(Win32Window, CloseEndsTheApplication) {
  for (const bool by_button : {true, false}) {
    Window window;
    window.Choose(Fixture("two_polylines.csv"));
    if (by_button) {
      window.Click(window.form.Button2);
    } else {
      SendMessageW(window.form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
      window.Pump();
    }
    EXPECT_EQ(window.form.Handle(), nullptr);
    EXPECT_TRUE(window.quit_posted);
    EXPECT_TRUE(window.boxes->shown.empty()) << "no confirmation";
  }
}

}  // namespace
}  // namespace lintaro::win32
