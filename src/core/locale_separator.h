#pragma once

namespace lintaro {

// The decimal separator of the user's regional settings, read without
// touching the process's global locale: on POSIX from the locale the
// environment names (LC_ALL, then LC_NUMERIC, then LANG), on Windows from the
// user's settings. The full stop when the setting is unknown or its separator
// is not one that DecimalSeparatorOrFullStop allows.
char DecimalSeparatorFromEnvironment();

}  // namespace lintaro
