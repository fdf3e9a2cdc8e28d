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

}  // namespace lintaro::app
