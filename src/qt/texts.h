// The texts of what only the Qt window has: the output area's context menu,
// the drawing preview and the conversion report it shows and the menu
// copies. Everything else the window shows comes from window/texts.h.
#pragma once

#include <QStringView>

namespace lintaro::qt {

// In the report, %1 and so on are counts, written in digits.
inline constexpr QStringView kPreviewMenuEntry = u"図形の確認...";
inline constexpr QStringView kCopyReportMenuEntry = u"変換結果の報告をコピー";
inline constexpr QStringView kPreviewCaption = u"図形の確認 - Lintaro";
// Lines read; heading lines skipped; blank lines; lines ignored, then the
// list of their numbers (or nothing).
inline constexpr QStringView kReportLines = u"%1 行を読み込み（見出し %2 行、空行 %3 行、数値が足りず無視 %4 行%5）";
// The numbers of the ignored lines, joined by kReportListSeparator.
inline constexpr QStringView kReportIgnoredList = u": %1 行目";
// When more lines were ignored than are listed: the list, then the rest.
inline constexpr QStringView kReportIgnoredListAndMore = u": %1 行目ほか %2 行";
inline constexpr QStringView kReportListSeparator = u"、";
// Segments written, by kind; segments left out for their zero length.
inline constexpr QStringView kReportSegments3D = u"線分 %1 本を出力（LINE2D %2 本、LINE3D %3 本）、長さ 0 で省略 %4 本";
inline constexpr QStringView kReportSegmentsPlain = u"線分 %1 本を出力（LINE %2 本）、長さ 0 で省略 %3 本";
// After the segments, when the conversion stopped before the end of its
// file; %1 is the line.
inline constexpr QStringView kReportStoppedAtLine = u"。%1 行目で変換を中断しました";
inline constexpr QStringView kReportStoppedAtStart = u"。変換を中断しました";
inline constexpr QStringView kReportNotOpened = u"ファイルを開けませんでした。";
// Segments with an infinite coordinate, which the preview cannot draw.
inline constexpr QStringView kReportNotDrawn = u"。無限大の座標を含む %1 本は描けません";
inline constexpr QStringView kReportNoConversion = u"まだ変換していません。";

}  // namespace lintaro::qt
