#include "message_box.h"

#include <QMessageBox>

#include "cp932_text.h"
#include "window/texts.h"

namespace lintaro::qt {

void QtMessageBox::Show(QWidget* owner, const Message& message) {
  const QMessageBox::Icon icon = message.icon == Message::Icon::kStop      ? QMessageBox::Critical
                                : message.icon == Message::Icon::kWarning ? QMessageBox::Warning
                                                                          : QMessageBox::Information;
  QMessageBox box(icon,
                  message.title.isEmpty() ? QStringView(window::kApplicationTitle).toString() : message.title,
                  message.text, QMessageBox::Ok, owner);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

Message Rendered(const window::Message& message) {
  return Message{static_cast<Message::Icon>(message.icon), QString::fromStdU16String(message.caption),
                 QString::fromStdU16String(message.text)};
}

Message ErrorMessage(const std::exception& error) { return Rendered(window::ErrorMessage(error, Cp932ToUtf16)); }

std::u16string Cp932ToUtf16(std::string_view bytes) { return Cp932ToText(bytes).toStdU16String(); }

}  // namespace lintaro::qt
