// The message boxes of the window, behind an interface so that tests can
// record what would have been shown instead of waiting for a person.
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

#include "window/form.h"

namespace lintaro::win32 {

class MessageDisplay {
 public:
  virtual ~MessageDisplay() = default;
  // Shows `message` with an OK button and the button of its own the message
  // names, if any, owned by `owner`, which stays disabled until the user
  // has closed the box; true when the user pressed that button.
  virtual bool Show(HWND owner, const window::Message& message) = 0;
};

class SystemMessageDisplay final : public MessageDisplay {
 public:
  bool Show(HWND owner, const window::Message& message) override;
};

// The window's error box (window::ErrorMessage) for `error`, with this
// toolkit's decoders.
window::Message ErrorMessage(const std::exception& error);

// Code page 932 text as the window's UTF-16, by Cp932ToWide.
std::u16string Cp932ToUtf16(std::string_view text);
// UTF-8 text, such as the system's messages the core gives, as UTF-16;
// what is not UTF-8 becomes U+FFFD.
std::u16string Utf8ToUtf16Text(std::string_view text);

}  // namespace lintaro::win32
