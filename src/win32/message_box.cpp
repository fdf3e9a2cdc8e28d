#include "message_box.h"

#include "wide_text.h"

namespace lintaro::win32 {

void SystemMessageDisplay::Show(HWND owner, const Message& message) {
  const UINT icon = message.icon == Message::Icon::kStop ? MB_ICONSTOP : MB_ICONWARNING;
  MessageBoxW(owner, message.text.c_str(), message.title.c_str(), MB_OK | icon);
}

Message Rendered(const window::Message& message) {
  return Message{message.icon == window::Message::Icon::kStop ? Message::Icon::kStop : Message::Icon::kWarning,
                 Wide(message.caption), Wide(message.text)};
}

Message ErrorMessage(const std::exception& error) { return Rendered(window::ErrorMessage(error, Cp932ToUtf16)); }

std::u16string Cp932ToUtf16(std::string_view text) {
  const std::wstring wide = Cp932ToWide(text);
  return std::u16string(wide.begin(), wide.end());
}

}  // namespace lintaro::win32
