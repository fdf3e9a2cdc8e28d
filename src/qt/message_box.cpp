#include "message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "cp932_text.h"
#include "window/texts.h"

namespace lintaro::qt {

namespace {

QMessageBox::Icon IconOf(const window::Message& message) {
  switch (message.icon) {
    case window::Message::Icon::kStop:
      return QMessageBox::Critical;
    case window::Message::Icon::kWarning:
      return QMessageBox::Warning;
    case window::Message::Icon::kInformation:
      break;
  }
  return QMessageBox::Information;
}

QString Text(std::u16string_view text) { return QStringView(text).toString(); }

}  // namespace

bool QtMessageBox::Show(QWidget* owner, const window::Message& message) {
  QMessageBox box(IconOf(message), Text(message.caption.empty() ? window::kApplicationTitle : message.caption),
                  Text(message.text), QMessageBox::Ok, owner);
  QPushButton* offered =
      message.button.empty() ? nullptr : box.addButton(Text(message.button), QMessageBox::ActionRole);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  return offered != nullptr && box.clickedButton() == offered;
}

window::Message ErrorMessage(const std::exception& error) {
  return window::ErrorMessage(error, {Cp932ToUtf16, Utf8ToUtf16Text});
}

std::u16string Cp932ToUtf16(std::string_view bytes) { return Cp932ToText(bytes).toStdU16String(); }

std::u16string Utf8ToUtf16Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}

}  // namespace lintaro::qt
