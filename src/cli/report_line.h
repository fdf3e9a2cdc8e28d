// The report of a conversion as one line of English, for people and scripts:
//   12 lines read, 1 heading skipped, 2 blank; 8 segments written (3 LINE2D,
//   5 LINE3D), 1 left out (zero length); 1 line ignored (too few numbers): 7
// (one line, without the break). Every count is always there, in this order;
// the numbers of the ignored lines follow a colon, joined by commas, and when
// more lines were ignored than are listed, " and N more" ends the line.
#pragma once

#include <string>

#include "core/conversion.h"

namespace lintaro::cli {

std::string ReportLine(const ConversionReport& report);

}  // namespace lintaro::cli
