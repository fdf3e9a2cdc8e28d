#include "message_box.h"

#include <optional>

#include "core/utf16.h"
#include "wide_text.h"

namespace lintaro::win32 {

void SystemMessageDisplay::Show(HWND owner, const Message& message) {
  const UINT icon = message.icon == Message::Icon::kStop      ? MB_ICONSTOP
                    : message.icon == Message::Icon::kWarning ? MB_ICONWARNING
                                                              : MB_ICONINFORMATION;
  MessageBoxW(owner, message.text.c_str(), message.title.c_str(), MB_OK | icon);
}

Message Rendered(const window::Message& message) {
  return Message{static_cast<Message::Icon>(message.icon), Wide(message.caption), Wide(message.text)};
}

Message ErrorMessage(const std::exception& error) { return Rendered(window::ErrorMessage(error, Cp932ToUtf16)); }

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
