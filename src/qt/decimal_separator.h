#pragma once

class QLocale;

namespace lintaro::qt {

// The decimal separator the numbers are written with: the locale's, when the
// core's rule allows it; the full stop otherwise.
char DecimalSeparatorOf(const QLocale& locale);

// The separator of the system's regional settings, as Qt reads them.
char SystemDecimalSeparator();

}  // namespace lintaro::qt
