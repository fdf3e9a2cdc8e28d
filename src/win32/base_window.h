// A window of a class of the program's own, made as Windows-classic-samples'
// BaseWindow makes one: the class is registered with the first window of it,
// the object is handed to its window as the window is created (WM_NCCREATE
// keeps it in the window's GWLP_USERDATA), and every message from then on
// goes to the object's HandleMessage(message, wparam, lparam), the window's
// last one, WM_NCDESTROY, included; after that Handle() is null. `Window`
// derives from BaseWindow<Window> and lets it reach HandleMessage.
#pragma once

#include <windows.h>

#include <utility>

namespace lintaro::win32 {

// What a window class of the program's own differs in.
struct WindowClass {
  const wchar_t* name;
  // CS_DBLCLKS lets double clicks through.
  UINT style = 0;
  // A system colour index plus one, as WNDCLASSEX takes it; 0 paints
  // nothing behind the window's own painting.
  int background = 0;
  // The icon resource of the class's windows, at the system's sizes; 0:
  // the system's.
  int icon = 0;
};

template <class Window>
class BaseWindow {
 public:
  BaseWindow(const BaseWindow&) = delete;
  BaseWindow& operator=(const BaseWindow&) = delete;

  // Null before the window is made and once it is destroyed.
  HWND Handle() const { return handle_; }

 protected:
  BaseWindow() = default;
  ~BaseWindow() = default;

  // Makes the window, of `window_class`, registering the class first when
  // it is the first window of it. The object gets its messages from
  // WM_NCCREATE on, before this returns.
  HWND Create(HINSTANCE instance, const WindowClass& window_class, DWORD extended_style, const wchar_t* caption,
              DWORD style, int left, int top, int width, int height, HWND parent, HMENU menu) {
    Register(instance, window_class);
    return CreateWindowExW(extended_style, window_class.name, caption, style, left, top, width, height, parent, menu,
                           instance, this);
  }

  // Destroys the window, when there is one, with no message reaching the
  // object on the way: for the object's destructor.
  void Destroy() {
    if (handle_ == nullptr) return;
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(std::exchange(handle_, nullptr));
  }

  HWND handle_ = nullptr;

 private:
  static void Register(HINSTANCE instance, const WindowClass& window_class) {
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof registered;
    if (GetClassInfoExW(instance, window_class.name, &registered)) return;
    registered.style = window_class.style;
    registered.lpfnWndProc = &BaseWindow::Procedure;
    registered.hInstance = instance;
    registered.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    registered.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(window_class.background));
    registered.lpszClassName = window_class.name;
    if (window_class.icon != 0) {
      registered.hIcon =
          static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(window_class.icon), IMAGE_ICON, 0, 0, 0));
      registered.hIconSm =
          static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(window_class.icon), IMAGE_ICON, 16, 16, 0));
    }
    RegisterClassExW(&registered);
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
      auto* created = static_cast<BaseWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
      created->handle_ = window;
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* object = reinterpret_cast<BaseWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (object == nullptr) return DefWindowProcW(window, message, wparam, lparam);
    const LRESULT result = static_cast<Window*>(object)->HandleMessage(message, wparam, lparam);
    if (message == WM_NCDESTROY) {
      object->handle_ = nullptr;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    return result;
  }
};

}  // namespace lintaro::win32
