#pragma once

namespace lintaro {

// The decimal separator of the user's locale, as the environment names it
// (LC_ALL, then LC_NUMERIC, then LANG), read without touching the process's
// global locale. The full stop when the locale is unknown or its separator is
// not a single byte.
char DecimalSeparatorFromEnvironment();

}  // namespace lintaro
