// Where lintaro-convert's messages go: its errors and warnings on standard
// error, --help and --version on standard output. The messages are UTF-8;
// a file name in them may be Japanese.
#pragma once

#include <cstdio>
#include <string_view>

namespace lintaro::cli {

// Writes the UTF-8 `text` to `stream` and flushes it. On a Windows console
// the text goes as UTF-16 through the console's own call, so that it reads
// right whatever code page the console is set to; to a file, a pipe or a
// POSIX terminal it goes as its UTF-8 bytes. False, with errno set, when
// the text could not be written.
bool WriteMessage(std::FILE* stream, std::string_view text);

}  // namespace lintaro::cli
