// Every text the window shows, in one place. Captions and the dialog's
// filter are the program's own and must stay exactly as they are.
#pragma once

#include <QStringView>

namespace lintaro::app {

inline constexpr QStringView kApplicationTitle = u"Lintaro";
inline constexpr QStringView kFormCaption = u"Lintaro\u3000座標ファイルからVextalコードへの変換";

inline constexpr QStringView kButton1Caption = u"ファイル参照";
inline constexpr QStringView kRadioGroup1Caption = u"変換モード";
inline constexpr QStringView kModeVextal = u"Vextal";
inline constexpr QStringView kModeVextal3D = u"Vextal3D";
inline constexpr QStringView kCheckBox1Caption = u"第1行無視";
inline constexpr QStringView kCheckBox2Caption = u"第1列無視";
inline constexpr QStringView kButton3Caption = u"全選択";
inline constexpr QStringView kButton2Caption = u"閉じる";

inline constexpr QStringView kLabelCaptions[] = {
    u"変換モードを", u"指定してから", u"ファイル参照", u"を行って下さい", u"変換を行い、",
    u"コピー＆",     u"ペーストにて", u"持っていって", u"下さい",
};

// Description and pattern list of each entry, separated by bars.
inline constexpr QStringView kOpenDialogFilter = u"CSV、TXT、DATファイル|*.csv;*.TXT;*.dat|All Files(*.*)|*.*";

// The warning after a conversion that stopped before the end of its file.
// %1 is the line of the file, %2 the reason.
inline constexpr QStringView kStoppedAtLine =
    u"ファイルの %1 行目で変換を中断しました。\n理由: %2\nそこまでの変換結果は残っています。";
// When even the header lines did not fit; %1 is the reason.
inline constexpr QStringView kStoppedAtStart = u"変換を中断しました。\n理由: %1";
inline constexpr QStringView kReasonNumberOutOfRange = u"数値が扱える範囲を超えています。";
inline constexpr QStringView kReasonInvalidOperation = u"無限大の座標どうしは比較できません。";
inline constexpr QStringView kReasonOutputFull = u"出力が上限の 4,096,000 バイトに達しました。";
// %1 is the system's error number.
inline constexpr QStringView kReasonReadError = u"ファイルの読み込みに失敗しました (エラー %1)。";
inline constexpr QStringView kReasonOutOfMemory = u"メモリが足りません。";
inline constexpr QStringView kReasonLineTooLong = u"行が長すぎます（上限 256 MiB）。";
inline constexpr QStringView kReasonFileChanged = u"読み込み中にファイルが変更されました。";

// The output area's context menu, the drawing preview and the conversion
// report it shows and the menu copies. In the report, %1 and so on are
// counts, written in digits.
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

}  // namespace lintaro::app
