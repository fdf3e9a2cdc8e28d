// The texts of the window's two message boxes, composed the same way in
// every toolkit.
#pragma once

#include <string>

#include "core/conversion.h"

namespace lintaro::window {

// The warning after a conversion that stopped early (`result` not
// completed): the line of the file and the reason, or the reason alone when
// even the header lines did not fit.
std::u16string StopWarningText(const ConversionResult& result);

// The text of the error box for an error that left an event handler: the
// error's text, decoded from code page 932, with a full stop appended when
// its last character sorts after the full stop.
//   u"I/O エラー (103)" -> u"I/O エラー (103)"     u"エラー" -> u"エラー."
//   u"done."            -> u"done."                u"a/"     -> u"a/."
std::u16string ErrorBoxText(std::u16string error_text);

}  // namespace lintaro::window
