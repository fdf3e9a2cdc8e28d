// Text from the command line or from a file, as it may be shown on a
// terminal.
#pragma once

#include <string>
#include <string_view>

namespace lintaro::cli {

// A name or argument as it may be shown on a terminal: control characters
// (C0, DEL and, in UTF-8, C1) are written as \xHH, so that a file name cannot
// move the cursor, recolour the terminal or fake a line of its own.
std::string Printable(std::string_view text);

// Code page 932 text as it may be shown: in UTF-8, or with every byte beyond
// ASCII as \xHH when it is no code page 932.
std::string ShownCp932(std::string_view text);

}  // namespace lintaro::cli
