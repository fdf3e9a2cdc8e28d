#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <initializer_list>

#include "decimal_separator.h"
#include "locale_separator.h"

namespace lintaro {

char DecimalSeparatorFromEnvironment() {
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  if (name == nullptr) return kFullStop;
  locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return kFullStop;
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  const char separator = DecimalSeparatorOrFullStop(radix != nullptr ? radix : "");
  freelocale(locale);
  return separator;
}

}  // namespace lintaro
