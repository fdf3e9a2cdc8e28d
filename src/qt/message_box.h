// The message boxes of the window, behind an interface so that tests can
// record what would have been shown instead of waiting for a person.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "window/form.h"

class QWidget;

namespace lintaro::qt {

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Shows `message`, modal to the whole application, with an OK button and
  // the button of its own the message names, if any; returns when the user
  // has closed it: true when the user pressed that button.
  virtual bool Show(QWidget* owner, const window::Message& message) = 0;
};

class QtMessageBox final : public MessageBox {
 public:
  bool Show(QWidget* owner, const window::Message& message) override;
};

// The window's error box (window::ErrorMessage) for `error`, with this
// toolkit's decoders.
window::Message ErrorMessage(const std::exception& error);

// Code page 932 text as the window's UTF-16, by Cp932ToText.
std::u16string Cp932ToUtf16(std::string_view bytes);
// UTF-8 text, such as the system's messages the core gives, as UTF-16.
std::u16string Utf8ToUtf16Text(std::string_view text);

}  // namespace lintaro::qt
