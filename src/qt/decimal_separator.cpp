#include "decimal_separator.h"

#include <QLocale>

#include "core/decimal_separator.h"

namespace lintaro::qt {

char DecimalSeparatorOf(const QLocale& locale) {
  return DecimalSeparatorOrFullStop(locale.decimalPoint().toStdString());
}

char SystemDecimalSeparator() { return DecimalSeparatorOf(QLocale::system()); }

}  // namespace lintaro::qt
