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

// The error box for a file that could not be opened; %1 is the error's code.
inline constexpr std::u16string_view kInOutError = u"I/O エラー (%1)";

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
inline constexpr std::u16string_view kReasonNotRereadable =
    u"点の印の大きさを点の範囲から決めるにはファイルを 2 回読みますが、このファイルは 2 "
    u"回読めません。印の大きさを指定してください。";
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

// The menu bar and the output area's context menu: an ampersand before the
// access key, as both toolkits take it.
inline constexpr std::u16string_view kFileMenuCaption = u"ファイル(&F)";
inline constexpr std::u16string_view kChooseFileEntry = u"ファイル参照(&O)...";
inline constexpr std::u16string_view kCloseEntry = u"閉じる(&X)";
inline constexpr std::u16string_view kEditMenuCaption = u"編集(&E)";
inline constexpr std::u16string_view kUndoEntry = u"元に戻す(&U)";
inline constexpr std::u16string_view kCutEntry = u"切り取り(&T)";
inline constexpr std::u16string_view kCopyEntry = u"コピー(&C)";
inline constexpr std::u16string_view kPasteEntry = u"貼り付け(&P)";
inline constexpr std::u16string_view kDeleteEntry = u"削除(&D)";
inline constexpr std::u16string_view kSelectAllEntry = u"すべて選択(&A)";
inline constexpr std::u16string_view kViewMenuCaption = u"表示(&V)";
inline constexpr std::u16string_view kPreviewEntry = u"図形の確認(&P)...";
inline constexpr std::u16string_view kCopyReportEntry = u"変換結果の報告をコピー(&R)";
inline constexpr std::u16string_view kSettingsMenuCaption = u"設定(&S)";
inline constexpr std::u16string_view kSettingsEntry = u"読み込みの設定(&R)...";
inline constexpr std::u16string_view kHelpMenuCaption = u"ヘルプ(&H)";
inline constexpr std::u16string_view kHelpEntry = u"使い方(&H)";
inline constexpr std::u16string_view kAboutEntry = u"バージョン情報(&A)...";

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
inline constexpr std::u16string_view kGridHint = u"列の見出しをクリックすると、X、Y、Z の順に割り当てます。";
// The grid's tip before a file was chosen.
inline constexpr std::u16string_view kNoFileForGrid = u"ファイルを選ぶと、ここに最初の行が表示されます。";
// The grid's line in place of its rows: a file of blank lines alone, and a
// file that could not be read (%1 the file, %2 why: ReadingErrorReason, or
// the error's own text).
inline constexpr std::u16string_view kGridNoLines = u"ファイルに読み込める行がありません。";
inline constexpr std::u16string_view kGridNotRead = u"%1 を読み込めませんでした。\n理由: %2";
inline constexpr std::u16string_view kSwapXYButton = u"X と Y を入れ替え";
inline constexpr std::u16string_view kClearZ = u"Z なし";
inline constexpr std::array<std::u16string_view, 3> kAxisNames = {u"X", u"Y", u"Z"};
// A column's head in the grid: %1 its number, %2 the axis it is chosen for.
inline constexpr std::u16string_view kColumnHeadWithAxis = u"%1 (%2)";
// What the columns chosen are, one line: for each axis kChoiceAxis (%1 the
// axis, %2 kChoiceColumn or kChoiceNoColumn), joined by kReportListSeparator;
// or kChoiceAutomatic.
inline constexpr std::u16string_view kChoiceAutomatic = u"自動（数値の数で決めます）";
inline constexpr std::u16string_view kChoiceAxis = u"%1: %2";
// %1 is the column, counted from 1.
inline constexpr std::u16string_view kChoiceColumn = u"%1 列目";
inline constexpr std::u16string_view kChoiceNoColumn = u"なし";
inline constexpr std::u16string_view kOk = u"OK";
inline constexpr std::u16string_view kCancel = u"キャンセル";
inline constexpr std::u16string_view kSeparatorCaption = u"区切り";
inline constexpr std::u16string_view kSeparatorAutomatic = u"自動";
inline constexpr std::u16string_view kSeparatorComma = u"カンマ";
inline constexpr std::u16string_view kSeparatorTab = u"タブ";
inline constexpr std::u16string_view kSeparatorBlank = u"空白";
inline constexpr std::u16string_view kSeparatorSemicolon = u"セミコロン";
inline constexpr std::u16string_view kEncodingCaption = u"文字コード";
inline constexpr std::u16string_view kEncodingCp932 = u"Shift-JIS";
inline constexpr std::u16string_view kEncodingUtf8 = u"UTF-8";
inline constexpr std::u16string_view kEncodingAutomatic = u"自動";
inline constexpr std::array<std::u16string_view, 3> kEncodingItems = {kEncodingCp932, kEncodingUtf8,
                                                                      kEncodingAutomatic};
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
inline constexpr std::array<std::u16string_view, 3> kFormatItems = {kFormatCoordinates, kFormatSima, kFormatAutomatic};
inline constexpr std::array<std::u16string_view, 2> kSimaAxesItems = {kSimaAxesYX, kSimaAxesXY};
// The projection of degrees to metres, as the reading settings name it: none,
// a plane rectangular zone, or a UTM zone, north or south, or the one of the
// points' centre.
inline constexpr std::u16string_view kProjectionCaption = u"座標の変換";
inline constexpr std::u16string_view kProjectionNone = u"なし";
inline constexpr std::u16string_view kProjectionPlaneRectangular = u"平面直角座標系";
inline constexpr std::u16string_view kProjectionUtm = u"UTM";
inline constexpr std::u16string_view kUtmNorth = u"北半球";
inline constexpr std::u16string_view kUtmSouth = u"南半球";
inline constexpr std::u16string_view kUtmAutomatic = u"自動（点の中心の帯）";
// A zone drawn in: %1 the plane rectangular zone's numeral; %1 the UTM
// zone's number and %2 N or S.
inline constexpr std::u16string_view kPlaneRectangularZone = u"平面直角座標系 %1 系";
inline constexpr std::u16string_view kUtmZone = u"UTM %1%2 帯";
inline constexpr std::u16string_view kUtmZoneOfCentre = u"UTM（点の中心の帯）";
// An item of the list of the 19 zones: %1 the numeral, %2 the areas it
// covers, %3 kZoneSuggested for the zone the last file's points suggest.
inline constexpr std::u16string_view kZoneItem = u"%1 系: %2%3";
inline constexpr std::u16string_view kZoneSuggested = u"（点の中心）";

// The button of the warning box of a file that looks like SIMA.
inline constexpr std::u16string_view kConvertAsSimaButton = u"SIMAとして変換し直す";
// The buttons of a warning box that offer a reading: the one suggested,
// and the default one when the settings were chosen for another file.
inline constexpr std::u16string_view kConvertWithSuggestionButton = u"この読み方で変換";
inline constexpr std::u16string_view kConvertWithDefaultsButton = u"既定の読み方で変換";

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
// %1 is how many quotes, %2 their lines (kWarningLines).
inline constexpr std::u16string_view kWarningUnclosedQuotes =
    u"・閉じていない引用符 (\") を文字として読み、その行で記録を区切りました: %1 個（%2）";
inline constexpr std::u16string_view kWarningUtf8ReadAsCp932 = u"・UTF-8 のファイルを Shift-JIS として読みました。";
inline constexpr std::u16string_view kWarningText =
    u"・数のほかの文字もある欄を座標として読みました: %1 個（%2）。点名や単位、日付の数字が座標になっています。";
// %1 the number of segment lines, %2 their lines.
inline constexpr std::u16string_view kWarningSegmentsUnderHeading =
    u"・4 個以上の数値がある %1 行を、それぞれ線分として描きました（%2）。1 行目の見出しが座標と名付けている列は 3 "
    u"つ以下です。"
    u"各行が 1 点とほかの値なら、列を指定して読んでください。";
// Then one line for each sign, %1 the lines.
inline constexpr std::u16string_view kWarningPointsAsSegments = u"・線分として描いた行が、1 行 1 点のように見えます:";
inline constexpr std::u16string_view kWarningNumberedSegments = u"　先頭の欄が 1 ずつ増えています（点番号）: %1";
inline constexpr std::u16string_view kWarningDescribedSegments =
    u"　線分に使うより多くの欄があり、説明が入っています: %1";
// By columns: %1 a count of records, %2 their lines.
inline constexpr std::u16string_view kWarningCellsNotNumbers =
    u"・指定した列の欄に数のほかの文字（点名、単位、日付など）があり、その行を飛ばしました: %1 行（%2）";
inline constexpr std::u16string_view kWarningDropped =
    u"・X か Y の数値がない行を折れ線の途中で飛ばし、その前後をつなぎました: %1 行（%2）";
// %1 the column, counted from 1.
inline constexpr std::u16string_view kWarningZColumnEmpty =
    u"・Z の列（%1 列目）がどの行も空なので、どの点も高さなしで描きました。";
// What the file looks like, where it cannot be drawn as it is.
inline constexpr std::u16string_view kWarningOneValuePerLine =
    u"・どの行にも値が 1 つしかなく、座標のファイルではありません。このままでは描けません。";
inline constexpr std::u16string_view kWarningLabelValuePairs =
    u"・「名前=値」の行が並んだファイルで、座標のファイルではありません。このままでは描けません。";
inline constexpr std::u16string_view kWarningNoCoordinates = u"・数値が 2 つ以上ある行がなく、このままでは描けません。";
// Settings chosen for another file that do not fit this one: %1 why
// (kStale..., joined by kReportListSeparator), %2 the settings
// (DescribeSettings).
inline constexpr std::u16string_view kWarningStaleSettings =
    u"・読み込みの設定は前のファイルに合わせたもので、このファイルに合いません: %1。\nいまの読み込みの設定: %2";
// %1 the column counted from 1, %2 the most cells of a record.
inline constexpr std::u16string_view kStaleMissingColumn = u"%1 列目がありません（いちばん多い行でも %2 列）";
// %1 the column, %2 the heading cell chosen before, %3 this file's.
inline constexpr std::u16string_view kStaleHeadingName = u"%1 列目の見出しが「%2」ではなく「%3」です";
inline constexpr std::u16string_view kStaleZEmpty = u"Z の %1 列目が空です";
inline constexpr std::u16string_view kWarningTry = u"試してみてください:";
// The reading suggested; %1 the reading (DescribeSuggestion).
inline constexpr std::u16string_view kTrySuggestion = u"・「この読み方で変換」: %1";
inline constexpr std::u16string_view kTryDefaults =
    u"・「既定の読み方で変換」: 座標の並んだテキストとして行ごとに、Shift-JIS で読む";
// A reading by columns: %1 and %2 the columns of X and Y (kSuggestedColumn),
// %3 kSuggestedZ or nothing, %4 the separator's name, %5
// kSuggestedDecimalComma or nothing, %6 kSuggestedEncoding or nothing.
inline constexpr std::u16string_view kSuggestedColumns = u"座標の列を X %1、Y %2%3にする（区切り: %4%5）%6";
// %1 the column counted from 1, %2 its heading cell, or the number alone.
inline constexpr std::u16string_view kSuggestedNamedColumn = u"%1 列目「%2」";
inline constexpr std::u16string_view kSuggestedColumn = u"%1 列目";
inline constexpr std::u16string_view kSuggestedZ = u"、Z %1";
inline constexpr std::u16string_view kSuggestedDecimalComma = u"、小数点: カンマ";
inline constexpr std::u16string_view kSuggestedEncoding = u"、文字コード: 自動";
// %1 the axes (kSimaAxesYX), %2 kSuggestedEncoding or nothing.
inline constexpr std::u16string_view kSuggestedSima = u"SIMA として読む（%1）%2";
inline constexpr std::u16string_view kTrySkipFirstLine = u"・1 行目が見出しなら「第1行無視」";
inline constexpr std::u16string_view kTrySkipFirstColumn = u"・先頭の列が点番号や点名なら「第1列無視」";
inline constexpr std::u16string_view kTryColumns = u"・「読み込みの設定」で座標の列（X、Y、Z）を指定する";
inline constexpr std::u16string_view kCheckColumns = u"・「読み込みの設定」で座標の列を指定し直す";
inline constexpr std::u16string_view kTryUtf8 = u"・「読み込みの設定」で文字コードを UTF-8 か自動にする";
inline constexpr std::u16string_view kTryCoordinates =
    u"・SIMA の点も画地もないファイルです。「読み込みの設定」で読み方を「座標の並んだテキスト」にする";
inline constexpr std::u16string_view kTrySima =
    u"・SIMA として読む（「SIMAとして変換し直す」、または「読み込みの設定」の読み方）";
// Of the lines a multi-segment file or a NaN-separated one breaks at; %1 is
// a count, %2 the lines (kWarningLines).
inline constexpr std::u16string_view kWarningMultisegmentLines =
    u"・「>」で始まる行が %1 行あります（%2）。その前後の折れ線をつないで読みました。";
inline constexpr std::u16string_view kWarningCommentCoordinates = u"・「#」で始まる行から座標を読みました: %1 行（%2）";
inline constexpr std::u16string_view kWarningNanLines =
    u"・NaN の行が %1 行あります（%2）。そこで折れ線を切らずに読みました。";
// %1 is the figure (PointSpread), with one decimal.
inline constexpr std::u16string_view kWarningPointsFarApart =
    u"・点が、その数に比べて離れています（線分の長さの中央値が、点を範囲に均等に並べたときの間隔の %1 "
    u"倍）。点の一覧かもしれません。";
// Of degrees drawn in metres: %1 a count, %2 the lines (kWarningLines).
inline constexpr std::u16string_view kWarningNotDegrees =
    u"・緯度が 90 度を、経度が 180 度を超えていて度の座標ではない行を飛ばしました: %1 行（%2）。";
inline constexpr std::u16string_view kTryNoProjection =
    u"・度の座標でなければ、「読み込みの設定」で座標の変換を「なし」にする";
// %1 the zone drawn in (kPlaneRectangularZone, kUtmZone), %2 a count of
// points, %3 their lines; then kWarningCentreIn, or kWarningSpreadBeyond.
inline constexpr std::u16string_view kWarningBeyondZone =
    u"・%1の範囲（中央の経線から経度 4 度まで、その系の緯度）の外の点があります: %2 個（%3）。";
// %1 the zone the points' centre suggests.
inline constexpr std::u16string_view kWarningCentreIn = u"点の中心は%1にあります。";
inline constexpr std::u16string_view kWarningSpreadBeyond = u"点は 1 つの系の範囲より広く散らばっています。";
// By columns without a projection: %1 and %2 the columns of x and y counted
// from 1; then kWarningCentreIn.
inline constexpr std::u16string_view kWarningDegreesFound =
    u"・X %1 列目と Y %2 列目は、見出しのとおり経度と緯度（度）です。度のまま描いたので、メートルでは測れません。";
// %1 the zone (kPlaneRectangularZone, kUtmZone).
inline constexpr std::u16string_view kTryProjection = u"・「読み込みの設定」の座標の変換で%1を選ぶ";
inline constexpr std::u16string_view kTryMultisegment =
    u"・「読み込みの設定」の折れ線の区切りで「「>」の行」を選ぶ（「#」の行は注釈として読み飛ばします）";
inline constexpr std::u16string_view kTryNan = u"・「読み込みの設定」の折れ線の区切りで「NaN の行」を選ぶ";
inline constexpr std::u16string_view kTryMarks = u"・点の一覧なら、「読み込みの設定」で描き方を「点の印」にする";
// %1 is the columns (kJoiningColumns).
inline constexpr std::u16string_view kTryJoiningColumns =
    u"・点をファイルの順に結ぶなら、「読み込みの設定」で読み方を「座標の並んだテキスト」にし、座標の列を %1 にする";
// %1 to %3: the cells of X, Y and Z as a spreadsheet counts them; %3 is
// kReportZColumn or nothing.
inline constexpr std::u16string_view kJoiningColumns = u"X %1 列目、Y %2 列目%3";
// Of a SIMA file.
inline constexpr std::u16string_view kWarningLooksLikeSima =
    u"・SIMAファイルのようですが、座標の並んだテキストとして行ごとに読みました。";
inline constexpr std::u16string_view kWarningLooksLikeSimaByColumns =
    u"・SIMAファイルのようですが、座標の並んだテキストとして列を指定して読みました。";
// %1 is the number of parcels stopped; each is listed below it
// (kWarningSimaStop), the first kWarningListedLines, then the rest
// (kWarningSimaMoreStops).
inline constexpr std::u16string_view kWarningSimaStopped =
    u"・座標のない点で止まった画地が %1 件あります。その前の点までを描きました:";
// %1 the parcel, %2 the point (kSimaNamed), %3 the line of its B01 record,
// %4 why it has no coordinates.
inline constexpr std::u16string_view kWarningSimaStop = u"　画地 %1: 点 %2（%3 行目）、%4";
// The same of the continuous lines: %1 how many, and each listed below it
// (kWarningSimaLineStop, with %1 the line's number).
inline constexpr std::u16string_view kWarningSimaLinesStopped =
    u"・座標のない点で止まった連続線が %1 本あります。その前の点までを描きました:";
inline constexpr std::u16string_view kWarningSimaLineStop = u"　連続線 %1: 点 %2（%3 行目）、%4";
inline constexpr std::u16string_view kWarningSimaNoRecord = u"その点の A01 の記録がありません";
// %1 is the line of the A01 record.
inline constexpr std::u16string_view kWarningSimaNoNumber = u"A01 の記録（%1 行目）に X か Y の数値がありません";
// %1 is the line of the first A01 record of the point, which comes after
// the reference.
inline constexpr std::u16string_view kWarningSimaRecordLater = u"その点の A01 の記録は後の %1 行目にあります";
inline constexpr std::u16string_view kWarningSimaMoreStops = u"　ほか %1 件";
inline constexpr std::u16string_view kWarningSimaMoreLineStops = u"　ほか %1 本";
// %1 is the number of points.
inline constexpr std::u16string_view kWarningSimaPointsOnly = u"・点 %1 個だけで画地がないため、何も描いていません。";
// %1 is a count, %2 the lines (kWarningLines).
inline constexpr std::u16string_view kWarningSimaRepeatedPoints =
    u"・前と同じ点番号で座標の違う A01 の記録があります: %1 個（%2）。その番号の最初の記録で描きました。";
inline constexpr std::u16string_view kWarningSimaBlocksLeftOpen =
    u"・D99 や F99 で閉じる前に次の画地か連続線が始まっています: %1 か所（%2）。前のものはそこで閉じました。";
inline constexpr std::u16string_view kWarningSimaPartialCoordinates =
    u"・数値の書き方になっていない座標があります: %1 個（%2）。数値に使う文字だけを読みました（1.2.3 は 0、X1E5 "
    u"は 100000）。";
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
inline constexpr std::u16string_view kReportText = u"数のほかの文字もある欄から読んだ座標 %1 個%2";
inline constexpr std::u16string_view kReportNumberedSegments = u"先頭の欄が 1 ずつ増える線分の行 %1 行%2";
inline constexpr std::u16string_view kReportDescribedSegments = u"説明の入った線分の行 %1 行%2";
inline constexpr std::u16string_view kReportNotNumbers = u"数のほかの文字があり飛ばした行 %1 行%2";
inline constexpr std::u16string_view kReportDropped = u"折れ線の途中で飛ばした行 %1 行%2";
inline constexpr std::u16string_view kReportFlatPoints = u"高さのない点 %1 個%2";
// The reading settings, when they are not the defaults; %1 DescribeSettings.
inline constexpr std::u16string_view kReportSettings = u"読み込みの設定: %1";
// Pieces of DescribeSettings: the format, then where it reads by columns
// kSettingsColumns (%1 to %3 as kReportColumns, %4 the separator's name or
// kSeparatorAutomatic, %5 kSuggestedDecimalComma or nothing), then for an
// encoding other than Shift-JIS kSettingsEncoding.
inline constexpr std::u16string_view kSettingsColumns = u"、座標の列 X %1 列目、Y %2 列目%3（区切り: %4%5）";
inline constexpr std::u16string_view kSettingsSimaAxes = u"（%1）";
inline constexpr std::u16string_view kSettingsEncoding = u"、文字コード: %1";
// %1 the zone (kPlaneRectangularZone, kUtmZone, kUtmZoneOfCentre).
inline constexpr std::u16string_view kSettingsProjection = u"、座標の変換: %1";
// %1 is the encoding's name, %2 kReportDetected or nothing.
inline constexpr std::u16string_view kReportEncoding = u"文字コード: %1%2";
inline constexpr std::u16string_view kReportDetected = u"（自動判別）";
inline constexpr std::u16string_view kReportUtf8ReadAsCp932 = u"UTF-8 のファイルを Shift-JIS として読みました";
// %1 and %2 the columns of x and y, counted from 1; %3 kReportZColumn or
// nothing; %4 the separator's name; %5 kReportSeparatorDetected or nothing.
inline constexpr std::u16string_view kReportColumns = u"座標の列: X %1 列目、Y %2 列目%3（区切り: %4%5）";
// %1 is how many quotes never closed, %2 the list of their lines.
inline constexpr std::u16string_view kReportUnclosedQuotes = u"閉じていない引用符 %1 個%2";
inline constexpr std::u16string_view kReportZColumn = u"、Z %1 列目";
inline constexpr std::u16string_view kReportSeparatorDetected = u"、自動判別";
// %1 is the format's name (kFormatCoordinates, kFormatSima), %2
// kReportDetected or nothing.
inline constexpr std::u16string_view kReportFormat = u"読み方: %1%2";
// Read as SIMA: %1 points, %2 parcels, %3 of them drawn, %4 parcel points
// without coordinates, %5 the axes (kSimaAxesYX, kSimaAxesXY).
inline constexpr std::u16string_view kReportSima =
    u"SIMA の点 %1 個、画地 %2 件（描いた画地 %3 件）、座標のない画地の点 %4 個（%5）";
// Where the file has continuous lines: %1 of them, %2 drawn, %3 of their
// points without coordinates.
inline constexpr std::u16string_view kReportSimaLines =
    u"SIMA の連続線 %1 本（描いた連続線 %2 本）、座標のない連続線の点 %3 個";
// What a SIMA reading warned of, each where there was any: %1 is a count,
// %2 the list of lines (kReportIgnoredList and so on).
inline constexpr std::u16string_view kReportSimaRepeatedPoints = u"同じ点番号で座標の違う A01 の記録 %1 個%2";
inline constexpr std::u16string_view kReportSimaBlocksLeftOpen = u"閉じる前に次が始まった画地・連続線 %1 か所%2";
inline constexpr std::u16string_view kReportSimaPartialCoordinates = u"数値の書き方になっていない座標 %1 個%2";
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
// each in kReportQuotedCaption.
inline constexpr std::u16string_view kReportUnusedForSima = u"%1は、SIMA として読んだため使っていません";
inline constexpr std::u16string_view kReportQuotedCaption = u"「%1」";
inline constexpr std::u16string_view kReportFirstColumnUnused =
    u"「第1列無視」は、座標の列を指定したため使っていません";

// What is drawn and where the polylines ended, each only where it applies.
// The drawings, as the settings name them.
inline constexpr std::u16string_view kDrawingLines = u"折れ線";
inline constexpr std::u16string_view kDrawingMarks = u"点の印";
inline constexpr std::u16string_view kDrawingClosed = u"閉じた折れ線";
// %1 kReportMarkWidth, or nothing when the file could not be read for the
// box of its points; %2 the number of marks.
inline constexpr std::u16string_view kReportMarks = u"描き方: 点の印%1、印 %2 個";
// %1 the marks' width, %2 kReportMarkSizeAutomatic or nothing.
inline constexpr std::u16string_view kReportMarkWidth = u"（幅 %1%2）";
inline constexpr std::u16string_view kReportMarkSizeAutomatic = u"、点の範囲から";
// %1 the polylines closed.
inline constexpr std::u16string_view kReportClosed = u"描き方: 閉じた折れ線、閉じた折れ線 %1 本";
// %1 the polylines drawn, %2 kReportBreaks or nothing.
inline constexpr std::u16string_view kReportPolylines = u"折れ線 %1 本%2";
// %1 the breaks, each below, joined by kReportListSeparator.
inline constexpr std::u16string_view kReportBreaks = u"（区切り: %1）";
inline constexpr std::u16string_view kReportBreakMultisegment = u"「>」の行 %1 行";
inline constexpr std::u16string_view kReportBreakNan = u"NaN の行 %1 行";
inline constexpr std::u16string_view kReportBreakLineId = u"列の値の変化 %1 回";
// %1 a count, %2 the list of lines (kReportIgnoredList and so on).
inline constexpr std::u16string_view kReportCommentsSkipped = u"「#」の注釈の行 %1 行を読み飛ばしました%2";
inline constexpr std::u16string_view kReportMultisegmentLines = u"「>」で始まる行 %1 行%2";
inline constexpr std::u16string_view kReportCommentCoordinates = u"「#」で始まり座標を読んだ行 %1 行%2";
inline constexpr std::u16string_view kReportNanLines = u"NaN の行 %1 行%2";
// What the reading had no place for: %1 the drawing (kDrawingMarks,
// kDrawingClosed); the breaks of a multi-segment file by columns, and any
// break as SIMA.
inline constexpr std::u16string_view kReportDrawingUnusedForSima =
    u"描き方「%1」は、SIMA として読んだため使っていません";
inline constexpr std::u16string_view kReportBreaksUnusedForSima =
    u"折れ線の区切りは、SIMA として読んだため使っていません";
// The projection the points were drawn in: %1 the zone (kPlaneRectangularZone,
// kUtmZone), %2 kReportZoneOfCentre or nothing, %3 the axes.
inline constexpr std::u16string_view kReportProjected = u"%1%2に投影（%3、メートル）";
inline constexpr std::u16string_view kReportZoneOfCentre = u"（点の中心の帯）";
inline constexpr std::u16string_view kProjectionAxesPlaneRectangular = u"x = Y 東、y = X 北";
inline constexpr std::u16string_view kProjectionAxesUtm = u"x = 東距、y = 北距";
// %1 a count, %2 the list of lines (kReportIgnoredList and so on).
inline constexpr std::u16string_view kReportNotDegrees = u"度の座標ではなく飛ばした行 %1 行%2";
inline constexpr std::u16string_view kReportBeyondZone = u"系の範囲の外の点 %1 個%2";
inline constexpr std::u16string_view kReportProjectionUnusedForSima =
    u"座標の変換は、SIMA として読んだため使っていません";
inline constexpr std::u16string_view kReportMultisegmentUnused =
    u"「>」の行の区切りは、座標の列を指定したため使っていません";

}  // namespace lintaro::window
