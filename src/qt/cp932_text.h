// Code page 932 text of the conversion as text for the widgets.
#pragma once

#include <QString>
#include <string_view>

namespace lintaro::qt {

// Decodes `bytes` as code page 932 (the Windows form of Shift-JIS, so 0x5C is
// the backslash and 0x81 0x60 the wave dash of that code page). Line ends
// CR LF become LF, which is what the text widgets take as a line end; the
// clipboard gives them back in the form of the platform. Bytes that are no
// code page 932 text do not stop the decoding: they become U+FFFD (or, where
// Qt has no converter of its own, the whole text is read as Latin-1).
QString Cp932ToText(std::string_view bytes);
// The same into `text`, whose room is used again when it is its only holder.
void Cp932ToText(std::string_view bytes, QString& text);

}  // namespace lintaro::qt
