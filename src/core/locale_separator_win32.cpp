#include <windows.h>

#include "decimal_separator.h"
#include "locale_separator.h"
#include "utf16.h"

namespace lintaro {

// The separator of the user's regional settings, when the one rule allows it.
char DecimalSeparatorFromEnvironment() {
  wchar_t separator[8] = {};
  // The length counts the terminating NUL; 0 is a failure.
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  if (length <= 1) return kFullStop;
  return DecimalSeparatorOrFullStop(Utf16ToUtf8(std::wstring_view(separator, static_cast<std::size_t>(length - 1))));
}

}  // namespace lintaro
