// The message boxes of the window, behind an interface so that tests can
// record what would have been shown instead of waiting for a person.
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

#include "window/form.h"

namespace lintaro::win32 {

// Its icons stand as window::Message's do.
struct Message {
  enum class Icon { kStop, kWarning, kInformation };
  Icon icon = Icon::kStop;
  std::wstring title;
  std::wstring text;
};

class MessageDisplay {
 public:
  virtual ~MessageDisplay() = default;
  // Shows `message` with an OK button, owned by `owner`, which stays
  // disabled until the user has closed the box.
  virtual void Show(HWND owner, const Message& message) = 0;
  // The same with a button of its own beside OK; true when the user
  // pressed it.
  virtual bool Offer(HWND owner, const Message& message, const std::wstring& button) = 0;
};

class SystemMessageDisplay final : public MessageDisplay {
 public:
  void Show(HWND owner, const Message& message) override;
  bool Offer(HWND owner, const Message& message, const std::wstring& button) override;
};

// The window's message as this toolkit shows it.
Message Rendered(const window::Message& message);

// The window's error box (window::ErrorMessage) for `error`, with this
// toolkit's decoders.
Message ErrorMessage(const std::exception& error);

// Code page 932 text as the window's UTF-16, by Cp932ToWide.
std::u16string Cp932ToUtf16(std::string_view text);
// UTF-8 text, such as the system's messages the core gives, as UTF-16;
// what is not UTF-8 becomes U+FFFD.
std::u16string Utf8ToUtf16Text(std::string_view text);

}  // namespace lintaro::win32
