#include "message_box.h"

#include <QMessageBox>

#include "cp932_text.h"
#include "window/message_texts.h"
#include "window/texts.h"

namespace lintaro::qt {

void QtMessageBox::Show(QWidget* owner, const Message& message) {
  QMessageBox box(message.icon == Message::Icon::kStop ? QMessageBox::Critical : QMessageBox::Warning,
                  message.title.isEmpty() ? QStringView(window::kApplicationTitle).toString() : message.title,
                  message.text, QMessageBox::Ok, owner);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

Message ErrorMessage(const std::exception& error) {
  const QString text = QString::fromStdU16String(window::ErrorBoxText(Cp932ToText(error.what()).toStdU16String()));
  return Message{Message::Icon::kStop, QStringView(window::kApplicationTitle).toString(), text};
}

}  // namespace lintaro::qt
