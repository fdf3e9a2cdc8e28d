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
// The error box when a file could not be opened or read outside a
// conversion; %1 is the reason: the system's, or one of those above.
inline constexpr std::u16string_view kFileNotRead = u"ファイルを読み込めませんでした。\n理由: %1";

// The About box: the name and version, what the program does, the licence
// and its copyright line; a toolkit may add a line of its own.
inline constexpr std::u16string_view kAboutCaption = u"バージョン情報 - Lintaro";
inline constexpr std::u16string_view kAboutDescription = u"座標ファイルからVextalコードへの変換";
// The read-me was not beside the program; %1 is where it was looked for.
inline constexpr std::u16string_view kReadMeMissing = u"使い方のファイルが見つかりません。\n%1";
// The read-me is there but the system could not open it; %1 is where it
// is, %2 the system's reason.
inline constexpr std::u16string_view kReadMeNotOpened = u"使い方のファイルを開けませんでした。\n%1\n理由: %2";
// After a drop of several files; %1 is how many were dropped, %2 the one
// converted.
inline constexpr std::u16string_view kOnlyFirstDropped =
    u"%1 個のファイルがドロップされました。変換したのは最初の 1 個だけです。\n%2";

// The output area's context menu and the drawing preview. The access keys
// are none of the edit entries' above them, the system's or Qt's (U, R, T,
// C, P, D, A).
inline constexpr std::u16string_view kPreviewMenuEntry = u"図形の確認(&V)...";
inline constexpr std::u16string_view kCopyReportMenuEntry = u"変換結果の報告をコピー(&O)";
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

// The reading settings: where the coordinates stand, what the cells are cut
// at, and the file's encoding. They last while the program runs.
inline constexpr std::u16string_view kSettingsCaption = u"読み込みの設定";
inline constexpr std::u16string_view kSettingsButton = u"読み込みの設定...";
inline constexpr std::u16string_view kColumnsGroupCaption = u"座標の列";
inline constexpr std::u16string_view kColumnsAutomatic = u"自動（数値の数で決める）";
inline constexpr std::u16string_view kColumnsChosen = u"列を指定する（表の列の見出しをクリック）";
inline constexpr std::u16string_view kSwapXYButton = u"X と Y を入れ替え";
inline constexpr std::array<std::u16string_view, 3> kAxisNames = {u"X", u"Y", u"Z"};
inline constexpr std::u16string_view kSeparatorCaption = u"区切り";
inline constexpr std::u16string_view kSeparatorAutomatic = u"自動";
inline constexpr std::u16string_view kSeparatorComma = u"カンマ";
inline constexpr std::u16string_view kSeparatorTab = u"タブ";
inline constexpr std::u16string_view kSeparatorBlank = u"空白";
inline constexpr std::u16string_view kEncodingCaption = u"文字コード";
inline constexpr std::u16string_view kEncodingCp932 = u"Shift-JIS";
inline constexpr std::u16string_view kEncodingUtf8 = u"UTF-8";
inline constexpr std::u16string_view kEncodingAutomatic = u"自動";
// How the file is read: a text of coordinates by its lines (or columns), a
// SIMA file by its records, or as SIMA when its first record looks like
// one; and which SIMA coordinate is drawn to the right.
inline constexpr std::u16string_view kFormatCaption = u"読み方";
inline constexpr std::u16string_view kFormatCoordinates = u"座標の並んだテキスト";
inline constexpr std::u16string_view kFormatSima = u"SIMA";
inline constexpr std::u16string_view kFormatAutomatic = u"自動";
inline constexpr std::u16string_view kSimaAxesCaption = u"SIMA の座標:";
inline constexpr std::u16string_view kSimaAxesYX = u"x = Y（東）、y = X（北）";
inline constexpr std::u16string_view kSimaAxesXY = u"x = X、y = Y（ファイルの順）";
// The button of the warning box of a file that looks like SIMA.
inline constexpr std::u16string_view kConvertAsSimaButton = u"SIMAとして変換し直す";

// The warning after a conversion that completed with a doubtful drawing:
// the opening line, one line for each finding, then what to try, each on
// a line of its own. %1 is a count, %2 the lines (kWarningLines).
inline constexpr std::u16string_view kWarningOpening =
    u"変換は最後まで終わりましたが、図形が意図したものか確かめてください。";
inline constexpr std::u16string_view kWarningDigitless = u"・数字のない欄を座標として読み、0 にしました: %1 個（%2）";
inline constexpr std::u16string_view kWarningInfinite =
    u"・座標が無限大 (INF) になりました: %1 個（%2）。点名などの E が指数として読まれたのかもしれません。";
// %1 is the number of lines read.
inline constexpr std::u16string_view kWarningNothingDrawn = u"・%1 行を読みましたが、線分を 1 本も出力していません。";
inline constexpr std::u16string_view kWarningUtf8ReadAsCp932 = u"・UTF-8 のファイルを Shift-JIS として読みました。";
inline constexpr std::u16string_view kWarningTry = u"試してみてください:";
inline constexpr std::u16string_view kTrySkipFirstLine = u"・1 行目が見出しなら「第1行無視」";
inline constexpr std::u16string_view kTrySkipFirstColumn = u"・先頭の列が点番号や点名なら「第1列無視」";
inline constexpr std::u16string_view kTryColumns = u"・「読み込みの設定」で座標の列（X、Y、Z）を指定する";
inline constexpr std::u16string_view kCheckColumns = u"・「読み込みの設定」で座標の列を指定し直す";
inline constexpr std::u16string_view kTryUtf8 = u"・「読み込みの設定」で文字コードを UTF-8 か自動にする";
inline constexpr std::u16string_view kTryCoordinates =
    u"・SIMA の点も画地もないファイルです。「読み込みの設定」で読み方を「座標の並んだテキスト」にする";
inline constexpr std::u16string_view kTrySima =
    u"・SIMA として読む（「SIMAとして変換し直す」、または「読み込みの設定」の読み方）";
// %1 is the columns (kJoiningColumns).
inline constexpr std::u16string_view kTryJoiningColumns =
    u"・点をファイルの順に結ぶなら、「読み込みの設定」で読み方を「座標の並んだテキスト」にし、座標の列を %1 にする";
// %1 to %3: the cells of X, Y and Z as a spreadsheet counts them; %3 is
// kReportZColumn or nothing.
inline constexpr std::u16string_view kJoiningColumns = u"X %1 列目、Y %2 列目%3";
// Of a SIMA file.
inline constexpr std::u16string_view kWarningLooksLikeSima =
    u"・SIMAファイルのようですが、座標の並んだテキストとして行ごとに読みました。";
// %1 is the number of parcels stopped; each is listed below it
// (kWarningSimaStop), the first kWarningListedLines, then the rest
// (kWarningSimaMoreStops).
inline constexpr std::u16string_view kWarningSimaStopped =
    u"・座標のない点で止まった画地が %1 件あります。その前の点までを描きました:";
// %1 the parcel, %2 the point (kSimaNamed), %3 the line of its B01 record,
// %4 why it has no coordinates.
inline constexpr std::u16string_view kWarningSimaStop = u"　画地 %1: 点 %2（%3 行目）、%4";
inline constexpr std::u16string_view kWarningSimaNoRecord = u"その点の A01 の記録がありません";
// %1 is the line of the A01 record.
inline constexpr std::u16string_view kWarningSimaNoNumber = u"A01 の記録（%1 行目）に X か Y の数値がありません";
inline constexpr std::u16string_view kWarningSimaMoreStops = u"　ほか %1 件";
// %1 is the number of points.
inline constexpr std::u16string_view kWarningSimaPointsOnly = u"・点 %1 個だけで画地がないため、何も描いていません。";
// A parcel or a point as the file names it: its number and its name, %1
// and %2; either alone when the other is empty.
inline constexpr std::u16string_view kSimaNamed = u"%1「%2」";
inline constexpr std::u16string_view kSimaNameOnly = u"「%1」";
inline constexpr std::u16string_view kSimaUnnamed = u"（番号も名前もなし）";
// The lines of a finding: the first kWarningListedLines, joined by
// kReportListSeparator, then how many more.
inline constexpr std::u16string_view kWarningLines = u"%1 行目";
inline constexpr std::u16string_view kWarningLinesAndMore = u"%1 行目ほか %2 行";

// The report's lines on how the file was read, each only where it applies.
// %1 is a count, %2 the list of lines (kReportIgnoredList and so on).
inline constexpr std::u16string_view kReportDigitless = u"数字のない欄から読んだ座標 %1 個%2";
inline constexpr std::u16string_view kReportInfinite = u"無限大 (INF) の座標 %1 個%2";
// %1 is the encoding's name, %2 kReportDetected or nothing.
inline constexpr std::u16string_view kReportEncoding = u"文字コード: %1%2";
inline constexpr std::u16string_view kReportDetected = u"（自動判別）";
inline constexpr std::u16string_view kReportUtf8ReadAsCp932 = u"UTF-8 のファイルを Shift-JIS として読みました";
// %1 and %2 the columns of x and y, counted from 1; %3 kReportZColumn or
// nothing; %4 the separator's name; %5 kReportSeparatorDetected or nothing.
inline constexpr std::u16string_view kReportColumns = u"座標の列: X %1 列目、Y %2 列目%3（区切り: %4%5）";
inline constexpr std::u16string_view kReportZColumn = u"、Z %1 列目";
inline constexpr std::u16string_view kReportSeparatorDetected = u"、自動判別";
// %1 is the format's name (kFormatCoordinates, kFormatSima), %2
// kReportDetected or nothing.
inline constexpr std::u16string_view kReportFormat = u"読み方: %1%2";
// Read as SIMA: %1 points, %2 parcels, %3 of them drawn, %4 parcel points
// without coordinates, %5 the axes (kSimaAxesYX, kSimaAxesXY).
inline constexpr std::u16string_view kReportSima =
    u"SIMA の点 %1 個、画地 %2 件（描いた画地 %3 件）、座標のない画地の点 %4 個（%5）";
// %1 the records not read, each kReportSkippedRecord, joined by
// kReportListSeparator, or kReportNone; %2 kReportLinesWithoutCode or
// nothing.
inline constexpr std::u16string_view kReportSkippedRecords = u"読まなかった記録: %1%2";
// A record code and how many of it: "C03 4 行".
inline constexpr std::u16string_view kReportSkippedRecord = u"%1 %2 行";
inline constexpr std::u16string_view kReportNone = u"なし";
inline constexpr std::u16string_view kReportLinesWithoutCode = u"、記録コードのない行 %1 行";
inline constexpr std::u16string_view kReportLooksLikeSima = u"SIMAファイルのようですが、行ごとに読みました";
// %1 the boxes passed over: kCheckBox1Caption, kCheckBox2Caption or both,
// each in 「」.
inline constexpr std::u16string_view kReportUnusedForSima = u"%1は、SIMA として読んだため使っていません";
inline constexpr std::u16string_view kReportFirstColumnUnused =
    u"「第1列無視」は、座標の列を指定したため使っていません";

}  // namespace lintaro::window
