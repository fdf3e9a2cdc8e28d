// What the window keeps of its last conversion, for the preview and the
// report: how it ended, what it did with the lines, and the segments it
// wrote; and the report's Japanese text, the same in every toolkit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/conversion.h"

namespace lintaro::window {

struct ConversionSummary {
  bool opened = true;  // false when the file could not be opened
  // How it ended; its report names the drawing mode.
  ConversionResult result;
  std::vector<Segment> segments;
};

// The report as two lines joined by LF: the lines read and how they were
// taken, then the segments written and left out, and where the conversion
// stopped if it did. Of the ignored lines' numbers, the first `listed` are
// named.
//   u"12 行を読み込み（見出し 0 行、空行 2 行、数値が足りず無視 2 行: 4、10 行目）\n"
//   u"線分 4 本を出力（LINE 4 本）、長さ 0 で省略 2 本"
std::u16string ReportText(const ConversionSummary& summary,
                          std::size_t listed = ConversionReport::kListedIgnoredLines);

// The report below the preview's drawing: ReportText naming the first
// kPreviewListedIgnoredLines ignored lines, and how many segments cannot be
// drawn for an infinite coordinate; before any conversion, a line that says
// so. `summary` may be null.
inline constexpr std::size_t kPreviewListedIgnoredLines = 10;
std::u16string PreviewReportText(const ConversionSummary* summary);

}  // namespace lintaro::window
