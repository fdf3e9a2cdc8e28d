// The message boxes of the window, behind an interface so that tests can
// record what would have been shown instead of waiting for a person.
#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace lintaro::qt {

struct Message {
  enum class Icon { kStop, kWarning };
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
};

class QtMessageBox final : public MessageBox {
 public:
  void Show(QWidget* owner, const Message& message) override;
};

// The box for an error that left an event handler: the error's text with a
// full stop appended when its last character sorts after the full stop, the
// application title as caption, the stop icon. The text of the error is code
// page 932, as the conversion's own errors are.
Message ErrorMessage(const std::exception& error);

}  // namespace lintaro::qt
