#include "message_box.h"

#include "wide_text.h"
#include "window/message_texts.h"
#include "window/texts.h"

namespace lintaro::win32 {

void SystemMessageDisplay::Show(HWND owner, const Message& message) {
  const UINT icon = message.icon == Message::Icon::kStop ? MB_ICONSTOP : MB_ICONWARNING;
  MessageBoxW(owner, message.text.c_str(), message.title.c_str(), MB_OK | icon);
}

Message ErrorMessage(const std::exception& error) {
  const std::wstring decoded = Cp932ToWide(error.what());
  const std::u16string text = window::ErrorBoxText(std::u16string(decoded.begin(), decoded.end()));
  return Message{Message::Icon::kStop, Wide(window::kApplicationTitle), std::wstring(text.begin(), text.end())};
}

}  // namespace lintaro::win32
