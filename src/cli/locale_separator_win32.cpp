#include <windows.h>

#include "locale_separator.h"

namespace lintaro {

// The separator of the user's regional settings, kept only when it is one
// character that code page 932 writes as one byte.
char DecimalSeparatorFromEnvironment() {
  wchar_t separator[8] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  // The length counts the terminating NUL.
  if (length != 2) return '.';
  char byte = '.';
  BOOL used_default = FALSE;
  const int bytes = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, separator, 1, &byte, 1, nullptr, &used_default);
  return bytes == 1 && !used_default ? byte : '.';
}

}  // namespace lintaro
