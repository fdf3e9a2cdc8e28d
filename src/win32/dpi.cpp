/*
 * Finds the DPI a window is drawn at, and gives frame sizes, system metrics, fonts and icons
 * scaled to it. Each newer user32 or comctl32 call is looked up by name once and kept in a
 * function-local static. Where it is missing, the function uses the older call that knows only the
 * system DPI. WindowIcons holds the big and small icons it last set on a window, and destroys each
 * one once a new one replaces it or the object goes away.
 */
#include "dpi.h"

#include <initializer_list>

#include "wide_text.h"
#include "window/form_layout.h"

namespace lintaro::win32 {
namespace {

// A function of a loaded system library by name, or null where this
// Windows has none.
template <typename Function>
Function SystemFunction(const wchar_t* library, const char* name) {
  // GetModuleHandleW only finds a library that is already loaded in the process; it loads none, so
  // an unloaded library gives null.
  const HMODULE module = GetModuleHandleW(library);
  const FARPROC found = module != nullptr ? GetProcAddress(module, name) : nullptr;
  // Through void (*)(), which converts to every function type without a
  // warning of a mismatch.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

template <typename Function>
Function User32Function(const char* name) {
  return SystemFunction<Function>(L"user32.dll", name);
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using LoadIconWithScaleDownFunction = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);

int SystemDpi() {
  int dpi = USER_DEFAULT_SCREEN_DPI;
  if (HDC screen = GetDC(nullptr)) {
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  // A failed GetDC, or a figure of zero or less, gives 96 (USER_DEFAULT_SCREEN_DPI).
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

int WindowDpi(HWND window) {
  // Looked up on the first call only; where user32 has no such export the static stays null, and
  // every call reads the system DPI.
  static const auto get_dpi_for_window = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (get_dpi_for_window != nullptr) {
    // A zero from the call also falls back to the system's DPI.
    if (const UINT dpi = get_dpi_for_window(window); dpi != 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

RECT FrameAround(RECT client, DWORD style, DWORD extended_style, int dpi, bool has_menu) {
  static const auto adjust_for_dpi = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
  // Without the call there is one DPI, the system's, which the plain call
  // draws the frame at.
  const BOOL menu = has_menu ? TRUE : FALSE;
  // The rectangle grows outward in place, so client {0,0,400,300} comes back with a negative left
  // and top; callers take right-left and bottom-top as the window size.
  if (adjust_for_dpi == nullptr || !adjust_for_dpi(&client, style, menu, extended_style, static_cast<UINT>(dpi))) {
    AdjustWindowRectEx(&client, style, menu, extended_style);
  }
  return client;
}

int SystemMetric(int index, int dpi) {
  static const auto metrics_for_dpi = User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
  if (metrics_for_dpi != nullptr) return metrics_for_dpi(index, static_cast<UINT>(dpi));
  return GetSystemMetrics(index);
}

HFONT CreateFormFont(int dpi) {
  const window::FormLayout& form = window::kForm;
  // The negative height asks for a character height in pixels, not a cell height.
  return CreateFontW(-window::Scaled(form.font_pixels, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                     Wide(form.font_face).c_str());
}

HICON LoadIconOfSize(HINSTANCE instance, int id, int size) {
  // The common controls the program was linked with: those of version 6,
  // which the manifest asks for, have the call.
  static const auto scale_down =
      SystemFunction<LoadIconWithScaleDownFunction>(L"comctl32.dll", "LoadIconWithScaleDown");
  HICON icon = nullptr;
  if (scale_down != nullptr && SUCCEEDED(scale_down(instance, MAKEINTRESOURCEW(id), size, size, &icon))) return icon;
  // Without LR_SHARED the icon is the caller's to destroy with DestroyIcon, as WindowIcons does.
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

WindowIcons::~WindowIcons() {
  for (HICON icon : {big_, small_}) {
    if (icon != nullptr) DestroyIcon(icon);
  }
}

void WindowIcons::SetOn(HWND window, HINSTANCE instance, int id, int dpi) {
  // Pairs each WM_SETICON kind with the metric that gives its size at dpi and the member that owns
  // it.
  const struct {
    WPARAM kind;
    int metric;
    HICON* icon;
  } icons[] = {{ICON_BIG, SM_CXICON, &big_}, {ICON_SMALL, SM_CXSMICON, &small_}};
  for (const auto& [kind, metric, icon] : icons) {
    const HICON loaded = LoadIconOfSize(instance, id, SystemMetric(metric, dpi));
    // An icon that fails to load leaves the old one on the window and in the member.
    if (loaded == nullptr) continue;
    SendMessageW(window, WM_SETICON, kind, reinterpret_cast<LPARAM>(loaded));
    // The old icon is destroyed only after WM_SETICON has put the new one in its place.
    if (*icon != nullptr) DestroyIcon(*icon);
    *icon = loaded;
  }
}

}  // namespace lintaro::win32
