// The message boxes of the window, behind an interface so that tests can
// record what would have been shown instead of waiting for a person.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace lintaro::win32 {

struct Message {
  enum class Icon { kStop, kWarning };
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
};

class SystemMessageDisplay final : public MessageDisplay {
 public:
  void Show(HWND owner, const Message& message) override;
};

// The box for an error that left an event handler: its code page 932 text
// with the closing full stop where it takes one, the application title as
// caption, the stop icon.
Message ErrorMessage(const std::exception& error);

}  // namespace lintaro::win32
