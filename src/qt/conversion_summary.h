// What the window keeps of its last conversion, for the preview and the
// report: how it ended, what it did with the lines, and the segments it
// wrote.
#pragma once

#include <QString>
#include <cstddef>
#include <vector>

#include "core/conversion.h"

namespace lintaro::qt {

struct ConversionSummary {
  bool plain_mode = false;
  bool opened = true;  // false when the file could not be opened
  ConversionResult result;
  std::vector<Segment> segments;
};

// The report in Japanese, as two lines joined by LF: the lines read and how
// they were taken, then the segments written and left out, and where the
// conversion stopped if it did. Of the ignored lines' numbers, the first
// `listed` are named.
QString ReportText(const ConversionSummary& summary, std::size_t listed = ConversionReport::kListedIgnoredLines);

}  // namespace lintaro::qt
