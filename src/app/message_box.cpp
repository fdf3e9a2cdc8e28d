#include "message_box.h"

#include <QMessageBox>

#include "cp932_text.h"
#include "texts.h"

namespace lintaro::app {

void QtMessageBox::Show(QWidget* owner, const Message& message) {
  QMessageBox box(message.icon == Message::Icon::kStop ? QMessageBox::Critical : QMessageBox::Warning,
                  message.title.isEmpty() ? kApplicationTitle.toString() : message.title, message.text, QMessageBox::Ok,
                  owner);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

Message ErrorMessage(const std::exception& error) {
  QString text = Cp932ToText(error.what());
  // Every character of code page 932 beyond ASCII decodes to a code point
  // above U+002E, so comparing the decoded last character gives the same
  // answer as comparing the first byte of the last code page character:
  // "I/O エラー (103)" ends in ')' and keeps its form, a two-byte character
  // always gets the full stop.
  if (!text.isEmpty() && text.back() > QChar(u'.')) text += u'.';
  return Message{Message::Icon::kStop, kApplicationTitle.toString(), text};
}

}  // namespace lintaro::app
