#include "message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "cp932_text.h"
#include "window/texts.h"

namespace lintaro::qt {

namespace {

QMessageBox::Icon IconOf(const Message& message) {
  switch (message.icon) {
    case Message::Icon::kStop:
      return QMessageBox::Critical;
    case Message::Icon::kWarning:
      return QMessageBox::Warning;
    case Message::Icon::kInformation:
      break;
  }
  return QMessageBox::Information;
}

}  // namespace

void QtMessageBox::Show(QWidget* owner, const Message& message) {
  QMessageBox box(IconOf(message),
                  message.title.isEmpty() ? QStringView(window::kApplicationTitle).toString() : message.title,
                  message.text, QMessageBox::Ok, owner);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

bool QtMessageBox::Offer(QWidget* owner, const Message& message, const QString& button) {
  QMessageBox box(IconOf(message), message.title, message.text, QMessageBox::Ok, owner);
  QPushButton* offered = box.addButton(button, QMessageBox::ActionRole);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  return box.clickedButton() == offered;
}

Message Rendered(const window::Message& message) {
  return Message{static_cast<Message::Icon>(message.icon), QString::fromStdU16String(message.caption),
                 QString::fromStdU16String(message.text)};
}

Message ErrorMessage(const std::exception& error) {
  return Rendered(window::ErrorMessage(error, {Cp932ToUtf16, Utf8ToUtf16Text}));
}

std::u16string Cp932ToUtf16(std::string_view bytes) { return Cp932ToText(bytes).toStdU16String(); }

std::u16string Utf8ToUtf16Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}

}  // namespace lintaro::qt
