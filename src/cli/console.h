// Where lintaro-convert's text goes: its messages (errors and warnings on
// standard error, --help and --version on standard output), which are
// UTF-8 and may name a Japanese file, and the conversion's output, code page
// 932 or, with --encoding=utf-8, UTF-8. On a Windows console every text goes
// as UTF-16 through the console's own call, so that it reads right whatever
// code page the console is set to, the ideographic space of every command
// line as itself; to a file, a pipe or a POSIX terminal as its bytes,
// unchanged.
#pragma once

#include <cstdio>
#include <string_view>

namespace lintaro::cli {

enum class TextEncoding { kCp932, kUtf8 };

// Writes `text`, in `encoding`, to `stream`: decoded to UTF-16 on a
// Windows console, its bytes elsewhere. False, with errno set, when it could
// not be written. The text is whole characters: the conversion hands its
// output on in whole lines.
bool WriteText(std::FILE* stream, std::string_view text, TextEncoding encoding);

// Writes the UTF-8 `text` to `stream`, as WriteText does, and flushes it.
bool WriteMessage(std::FILE* stream, std::string_view text);

}  // namespace lintaro::cli
