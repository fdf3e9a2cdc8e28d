#include "cp932_text.h"

#include <QStringDecoder>

#include "core/code_page.h"

namespace lintaro::app {

QString Cp932ToText(std::string_view bytes) {
  QString text;
  QStringDecoder decoder("windows-31j");
  if (decoder.isValid()) {
    text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  } else {
    // A Qt built without ICU has no code page 932 converter of its own; the
    // core's goes through the system's converter instead.
    try {
      text = QString::fromStdString(Cp932ToUtf8(bytes));
    } catch (const EncodingError&) {
      text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
  }
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace lintaro::app
