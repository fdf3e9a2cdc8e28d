#include "decimal_separator.h"

#include <QLocale>

namespace lintaro::app {

char DecimalSeparatorOf(const QLocale& locale) {
  const QString point = locale.decimalPoint();
  // The conversion writes the separator as one byte of code page 932. A
  // separator beyond ASCII (the Arabic U+066B, say) has no single byte there,
  // so such a locale gets the full stop, as a setting that cannot be read as
  // a single character does.
  if (point.size() != 1 || point[0].unicode() >= 0x80 || point[0].unicode() < 0x20) return '.';
  return static_cast<char>(point[0].unicode());
}

char SystemDecimalSeparator() { return DecimalSeparatorOf(QLocale::system()); }

}  // namespace lintaro::app
