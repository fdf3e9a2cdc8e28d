// The report of a conversion as one line of English, for people and scripts:
//   12 lines read, 1 heading skipped, 2 blank; 8 segments written (3 LINE2D,
//   5 LINE3D), 1 left out (zero length); 1 line ignored (too few numbers): 7
// (one line, without the break). Every count is always there, in this order;
// the numbers of the ignored lines follow a colon, joined by commas, and when
// more lines were ignored than are listed, " and N more" ends the list.
// Then, only where they apply, in this order:
//   ; 3 coordinates without a number: 1,4        (digitless_coordinates' lines)
//   ; 1 coordinate infinite: 7                   (infinite_coordinates' lines)
//   ; read as UTF-8 (detected)                   (any reading but code page 932 as chosen)
//   ; UTF-8 read as code page 932
//   ; columns x 14, y 13, cut at commas (detected)
//   ; read as SIMA, x = Y, y = X: 6 points, 2 parcels (2 drawn), 0 parcel
//     points missing; records skipped: C03 4, G00 1, Z00 2
//   ; looks like SIMA, read by its lines
// so that the line of a clean file read the default way stays as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/conversion.h"

namespace lintaro::cli {

std::string ReportLine(const ConversionReport& report);

// A count and its noun, the noun in the plural but for one: "1 line",
// "2 lines".
std::string Count(std::uint64_t n, std::string_view noun);

}  // namespace lintaro::cli
