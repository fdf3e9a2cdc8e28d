// Every text the window shows, in one place, as UTF-16: a QStringView in the
// Qt window, the wide strings of the Windows API in the Win32 one. Captions
// and the dialog's filter are the program's own and must stay exactly as
// they are.
#pragma once

#include <array>
#include <string_view>

namespace lintaro::window {

// The caption of the task-bar button and of the error boxes.
inline constexpr std::u16string_view kApplicationTitle = u"Lintaro";
inline constexpr std::u16string_view kFormCaption = u"Lintaro\u3000座標ファイルからVextalコードへの変換";

inline constexpr std::u16string_view kButton1Caption = u"ファイル参照";
inline constexpr std::u16string_view kRadioGroup1Caption = u"変換モード";
inline constexpr std::u16string_view kModeVextal = u"Vextal";
inline constexpr std::u16string_view kModeVextal3D = u"Vextal3D";
inline constexpr std::u16string_view kCheckBox1Caption = u"第1行無視";
inline constexpr std::u16string_view kCheckBox2Caption = u"第1列無視";
inline constexpr std::u16string_view kButton3Caption = u"全選択";
inline constexpr std::u16string_view kButton2Caption = u"閉じる";

inline constexpr std::array<std::u16string_view, 9> kLabelCaptions = {
    u"変換モードを", u"指定してから", u"ファイル参照", u"を行って下さい", u"変換を行い、",
    u"コピー＆",     u"ペーストにて", u"持っていって", u"下さい",
};

// Description and pattern list of each entry, separated by bars.
inline constexpr std::u16string_view kOpenDialogFilter = u"CSV、TXT、DATファイル|*.csv;*.TXT;*.dat|All Files(*.*)|*.*";

// The warning after a conversion that stopped before the end of its file.
// %1 is the line of the file, %2 the reason.
inline constexpr std::u16string_view kStoppedAtLine =
    u"ファイルの %1 行目で変換を中断しました。\n理由: %2\nそこまでの変換結果は残っています。";
// When even the header lines did not fit; %1 is the reason.
inline constexpr std::u16string_view kStoppedAtStart = u"変換を中断しました。\n理由: %1";
inline constexpr std::u16string_view kReasonNumberOutOfRange = u"数値が扱える範囲を超えています。";
inline constexpr std::u16string_view kReasonInvalidOperation = u"無限大の座標どうしは比較できません。";
// %1 is the output area's capacity, in digits grouped by three.
inline constexpr std::u16string_view kReasonOutputFull = u"出力が上限の %1 バイトに達しました。";
// %1 is the system's error number.
inline constexpr std::u16string_view kReasonReadError = u"ファイルの読み込みに失敗しました (エラー %1)。";
inline constexpr std::u16string_view kReasonOutOfMemory = u"メモリが足りません。";
// %1 is the longest line read, in MiB.
inline constexpr std::u16string_view kReasonLineTooLong = u"行が長すぎます（上限 %1 MiB）。";
inline constexpr std::u16string_view kReasonFileChanged = u"読み込み中にファイルが変更されました。";

// The About box: the name and version, what the program does, the licence
// and its copyright line; a toolkit may add a line of its own.
inline constexpr std::u16string_view kAboutCaption = u"バージョン情報 - Lintaro";
inline constexpr std::u16string_view kAboutDescription = u"座標ファイルからVextalコードへの変換";
// The read-me was not beside the program; %1 is where it was looked for.
inline constexpr std::u16string_view kReadMeMissing = u"使い方のファイルが見つかりません。\n%1";
// After a drop of several files; %1 is how many were dropped, %2 the one
// converted.
inline constexpr std::u16string_view kOnlyFirstDropped =
    u"%1 個のファイルがドロップされました。変換したのは最初の 1 個だけです。\n%2";

// The output area's context menu and the drawing preview.
inline constexpr std::u16string_view kPreviewMenuEntry = u"図形の確認...";
inline constexpr std::u16string_view kCopyReportMenuEntry = u"変換結果の報告をコピー";
inline constexpr std::u16string_view kPreviewCaption = u"図形の確認 - Lintaro";

// The conversion report; %1 and so on are counts, written in digits.
// Lines read; heading lines skipped; blank lines; lines ignored, then the
// list of their numbers (or nothing).
inline constexpr std::u16string_view kReportLines =
    u"%1 行を読み込み（見出し %2 行、空行 %3 行、数値が足りず無視 %4 行%5）";
// The numbers of the ignored lines, joined by kReportListSeparator.
inline constexpr std::u16string_view kReportIgnoredList = u": %1 行目";
// When more lines were ignored than are listed: the list, then the rest.
inline constexpr std::u16string_view kReportIgnoredListAndMore = u": %1 行目ほか %2 行";
inline constexpr std::u16string_view kReportListSeparator = u"、";
// Segments written, then the count of each kind of command (%2, made of
// kReportCommandCount joined by kReportListSeparator); segments left out
// for their zero length.
inline constexpr std::u16string_view kReportSegments = u"線分 %1 本を出力（%2）、長さ 0 で省略 %3 本";
// A kind of command and how many of it were written: "LINE2D 3 本".
inline constexpr std::u16string_view kReportCommandCount = u"%1 %2 本";
// After the segments, when the conversion stopped before the end of its
// file; %1 is the line.
inline constexpr std::u16string_view kReportStoppedAtLine = u"。%1 行目で変換を中断しました";
inline constexpr std::u16string_view kReportStoppedAtStart = u"。変換を中断しました";
inline constexpr std::u16string_view kReportNotOpened = u"ファイルを開けませんでした。";
// Segments with an infinite coordinate, which the preview cannot draw.
inline constexpr std::u16string_view kReportNotDrawn = u"。無限大の座標を含む %1 本は描けません";
inline constexpr std::u16string_view kReportNoConversion = u"まだ変換していません。";

}  // namespace lintaro::window
