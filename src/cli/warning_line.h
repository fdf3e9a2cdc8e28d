// The warning after a conversion whose drawing is doubtful (WarningsOf), as
// one line of English, without the program's name before it:
//   warning: 13 coordinates read as 0 from fields without a number, on lines
//   1,2,3,4,6 and 2 more; try --skip-first-line (for a heading),
//   --skip-first-column (for a point number or name) or --columns=X,Y[,Z]
//   (for the coordinates' cells)
// (one line, without the breaks). What was found comes first, each finding
// with at most kListedLines of its lines, then what to try. Empty when
// there is nothing to warn of.
#pragma once

#include <cstddef>
#include <string>

#include "core/conversion.h"

namespace lintaro::cli {

inline constexpr std::size_t kWarningListedLines = 5;

std::string WarningLine(const ConversionResult& result);

}  // namespace lintaro::cli
