// What the window keeps of its last conversion, for the preview and the
// report: how it ended, what it did with the lines, and the segments it
// wrote; and the report's Japanese text, the same in every toolkit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/conversion.h"
#include "reading_settings.h"

namespace lintaro::window {

struct ConversionSummary {
  bool opened = true;  // false when the file could not be opened
  // How it ended; its report names the drawing mode.
  ConversionResult result;
  std::vector<Segment> segments;
  // The reading settings it was converted with.
  ReadingSettings settings;
  char decimal_separator = '.';  // the numbers' in the output, and the report's
};

// The report as two lines joined by LF: the lines read and how they were
// taken, then the segments written and left out, and where the conversion
// stopped if it did. Of the ignored lines' numbers, the first `listed` are
// named.
//   u"12 行を読み込み（見出し 0 行、空行 2 行、数値が足りず無視 2 行: 4、10 行目）\n"
//   u"線分 4 本を出力（LINE 4 本）、長さ 0 で省略 2 本"
// Then, each on a line of its own and only where it applies: the
// coordinates read from fields without a number and the infinite ones,
// with their lines; the encoding, when it is not code page 932 as chosen;
// UTF-8 read as code page 932; the reader, where another could have run
// (read as SIMA, with its counts; by the lines with the format automatic;
// a file that looks like SIMA read by its lines); the columns and the
// separator, with the records passed over and the points without a height;
// the boxes, the drawing and the breaks the reading passed over
// (SettledReading); the reading settings, when they are not the defaults
// (DescribeSettings); the lines a multi-segment or NaN file breaks at, read
// as coordinates; the drawing, when not the default (the marks' width and
// count, the polylines closed), and the polylines with what ended them,
// when a drawing or a break is asked for; the projection the points were
// drawn in, with the lines of no point in degrees and the points beyond the
// zone's use.
//   u"数字のない欄から読んだ座標 2 個: 1 行目\n"
//   u"文字コード: UTF-8（自動判別）\n"
//   u"座標の列: X 14 列目、Y 13 列目（区切り: カンマ、自動判別）"
// or, read as SIMA:
//   u"読み方: SIMA（自動判別）\n"
//   u"SIMA の点 6 個、画地 2 件（描いた画地 2 件）、座標のない画地の点 0 個（x = Y（東）、y = X（北））\n"
//   u"読まなかった記録: C03 4 行、G00 1 行、Z00 2 行"
// or, with the NaN breaks and marks:
//   u"描き方: 点の印（幅 0.5、点の範囲から）、印 40 個\n"
//   u"（区切り: NaN の行 2 行）"
// or, projected:
//   u"平面直角座標系 IX 系に投影（x = Y 東、y = X 北、メートル）\n"
//   u"度の座標ではなく飛ばした行 1 行: 3 行目"
std::u16string ReportText(const ConversionSummary& summary, std::size_t listed = LinesFound::kListedLines);

// The report below the preview's drawing: ReportText naming the first
// kPreviewListedIgnoredLines ignored lines, and, after the segments, how
// many cannot be drawn for an infinite coordinate; before any conversion,
// a line that says so. `summary` may be null.
inline constexpr std::size_t kPreviewListedIgnoredLines = 10;
std::u16string PreviewReportText(const ConversionSummary* summary);

}  // namespace lintaro::window
