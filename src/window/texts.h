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
inline constexpr std::u16string_view kReasonOutputFull = u"出力が上限の 4,096,000 バイトに達しました。";
// %1 is the system's error number.
inline constexpr std::u16string_view kReasonReadError = u"ファイルの読み込みに失敗しました (エラー %1)。";
inline constexpr std::u16string_view kReasonOutOfMemory = u"メモリが足りません。";
inline constexpr std::u16string_view kReasonLineTooLong = u"行が長すぎます（上限 256 MiB）。";
inline constexpr std::u16string_view kReasonFileChanged = u"読み込み中にファイルが変更されました。";

}  // namespace lintaro::window
