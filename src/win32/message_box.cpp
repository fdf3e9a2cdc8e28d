#include "message_box.h"

#include <commctrl.h>

#include <optional>

#include "core/utf16.h"
#include "wide_text.h"

namespace lintaro::win32 {

namespace {

using Icon = window::Message::Icon;

// The box with OK alone.
void ShowBox(HWND owner, const std::wstring& caption, const std::wstring& text, Icon icon) {
  const UINT shown = icon == Icon::kStop ? MB_ICONSTOP : icon == Icon::kWarning ? MB_ICONWARNING : MB_ICONINFORMATION;
  MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | shown);
}

}  // namespace

bool SystemMessageDisplay::Show(HWND owner, const window::Message& message) {
  const std::wstring caption = Wide(message.caption);
  const std::wstring text = Wide(message.text);
  if (message.button.empty()) {
    ShowBox(owner, caption, text, message.icon);
    return false;
  }
  // The task dialog of the common controls of version 6 takes a button of
  // the program's own; without it, the box with OK alone.
  using TaskDialogIndirectFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
  const auto task_dialog = reinterpret_cast<TaskDialogIndirectFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "TaskDialogIndirect")));
  if (task_dialog == nullptr) {
    ShowBox(owner, caption, text, message.icon);
    return false;
  }
  constexpr int kOffered = 100;
  const std::wstring button = Wide(message.button);
  const TASKDIALOG_BUTTON buttons[] = {{kOffered, button.c_str()}};
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = owner;
  config.pszWindowTitle = caption.c_str();
  config.pszMainIcon = message.icon == Icon::kStop      ? TD_ERROR_ICON
                       : message.icon == Icon::kWarning ? TD_WARNING_ICON
                                                        : TD_INFORMATION_ICON;
  config.pszContent = text.c_str();
  config.dwCommonButtons = TDCBF_OK_BUTTON;
  config.pButtons = buttons;
  config.cButtons = 1;
  // Enter closes the warning, as in every other box; the box would make the
  // program's own button the default, and Enter would then act.
  config.nDefaultButton = IDOK;
  int pressed = 0;
  if (FAILED(task_dialog(&config, &pressed, nullptr, nullptr))) {
    ShowBox(owner, caption, text, message.icon);
    return false;
  }
  return pressed == kOffered;
}

window::Message ErrorMessage(const std::exception& error) {
  return window::ErrorMessage(error, {Cp932ToUtf16, Utf8ToUtf16Text});
}

std::u16string Utf8ToUtf16Text(std::string_view text) {
  const std::optional<std::wstring> wide = Utf8ToUtf16(text);
  if (!wide) return u"\uFFFD";
  return std::u16string(wide->begin(), wide->end());
}

std::u16string Cp932ToUtf16(std::string_view text) {
  const std::wstring wide = Cp932ToWide(text);
  return std::u16string(wide.begin(), wide.end());
}

}  // namespace lintaro::win32
