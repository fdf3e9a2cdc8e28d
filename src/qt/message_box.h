// The message boxes of the window, behind an interface so that tests can
// record what would have been shown instead of waiting for a person.
#pragma once

#include <QString>
#include <exception>
#include <string>
#include <string_view>

#include "window/form.h"

class QWidget;

namespace lintaro::qt {

// Its icons stand as window::Message's do.
struct Message {
  enum class Icon { kStop, kWarning, kInformation };
  Icon icon = Icon::kStop;
  QString title;
  QString text;
};

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Shows `message` with an OK button, modal to the whole application, and
  // returns when the user has closed it.
  virtual void Show(QWidget* owner, const Message& message) = 0;
  // The same with a button of its own beside OK; true when the user
  // pressed it.
  virtual bool Offer(QWidget* owner, const Message& message, const QString& button) = 0;
};

class QtMessageBox final : public MessageBox {
 public:
  void Show(QWidget* owner, const Message& message) override;
  bool Offer(QWidget* owner, const Message& message, const QString& button) override;
};

// The window's message as this toolkit shows it.
Message Rendered(const window::Message& message);

// The window's error box (window::ErrorMessage) for `error`, with this
// toolkit's decoders.
Message ErrorMessage(const std::exception& error);

// Code page 932 text as the window's UTF-16, by Cp932ToText.
std::u16string Cp932ToUtf16(std::string_view bytes);
// UTF-8 text, such as the system's messages the core gives, as UTF-16.
std::u16string Utf8ToUtf16Text(std::string_view text);

}  // namespace lintaro::qt
