// The texts of the window's message boxes, composed the same way in every
// toolkit, and the small pieces they are composed with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion.h"
#include "core/projection.h"
#include "core/suggestion.h"
#include "reading_settings.h"

namespace lintaro::window {

// Turns bytes into the window's UTF-16: each toolkit has its converters.
using TextDecoder = std::function<std::u16string(std::string_view)>;

// The warning after a conversion that stopped early (`result` not
// completed): the line of the file and the reason, or the reason alone when
// even the header lines did not fit.
std::u16string StopWarningText(const ConversionResult& result);

// The warning after a conversion that completed with a doubtful drawing
// (`advice`, AdviceOf(result), with a finding) or one worth a note: what
// was found, each with its count and the first kWarningListedLines of its
// lines, then what to try when there is something. Both windows show it in
// a warning box with buttons of its own (ConversionAnswer::offer,
// reading_offer). Names from a SIMA file are decoded by `cp932`.
//   変換は最後まで終わりましたが、図形が意図したものか確かめてください。
//
//   ・数字のない欄を座標として読み、0 にしました: 2 個（1 行目）
//
//   試してみてください:
//   ・1 行目が見出しなら「第1行無視」
//   ...
// A SIMA parcel stopped at a point without coordinates is named with the
// point, the first kWarningListedLines of them, then how many more:
//   ・座標のない点で止まった画地が 2 件あります。その前の点までを描きました:
//   　画地 2「1-2」: 点 9「K-9」（18 行目）、その点の A01 の記録がありません
//   　画地 3「1-3」: 点 5「K-5」（22 行目）、A01 の記録（7 行目）に X か Y の数値がありません
//
// Of degrees drawn in metres, what is no point in degrees and points beyond
// the zone's use, and by columns longitudes and latitudes drawn in degrees
// (a note), each with the zone the points' centre suggests (SuggestedZone)
// to choose among what to try:
//   ・X 3 列目と Y 2 列目は、見出しのとおり経度と緯度（度）です。…点の中心は平面直角座標系 IX 系にあります。
//   ・「読み込みの設定」の座標の変換で平面直角座標系 IX 系を選ぶ
// A reading suggested (Advice::Suggestion) comes first among what to try,
// saying what it chose, for the box's button 「この読み方で変換」:
//   ・「この読み方で変換」: 座標の列を X 14 列目「経度」、Y 13 列目「緯度」にする（区切り: 自動）、文字コード: 自動
// Settings chosen for another file that do not fit this one (`stale`) are
// named after the findings, and converting the default way comes first
// among the tries.
inline constexpr std::size_t kWarningListedLines = 5;

struct StaleSettings {
  std::vector<std::u16string> reasons;  // kStaleMissingColumn and so on
  std::u16string settings;              // DescribeSettings of those in force
};

std::u16string WarningText(const ConversionResult& result, const Advice& advice, const TextDecoder& cp932,
                           const StaleSettings* stale = nullptr);

// The suggestion the warning box offers: Advice::Suggestion, but for the
// reading as SIMA of a file that looks like SIMA, which the box offers with
// its button 「SIMAとして変換し直す」 already.
const SuggestedReading* ShownSuggestion(const Advice& advice);

// What a suggested reading does, as the warning box says it (kSuggestedColumns,
// kSuggestedSima); heading names decoded by `cp932`.
std::u16string DescribeSuggestion(const SuggestedReading& suggestion, const TextDecoder& cp932);

// The reading settings in words, for the stale settings' box and the report:
//   座標の並んだテキスト、座標の列 X 3 列目、Y 2 列目（区切り: 自動）、文字コード: UTF-8、
//   座標の変換: 平面直角座標系 IX 系
std::u16string DescribeSettings(const ReadingSettings& settings);

// A settled zone as the window names it: "平面直角座標系 IX 系", "UTM 54N 帯".
std::u16string ZoneName(const Projection& settled);

// A projection as the reading settings name it: kProjectionNone, a zone
// (ZoneName), or kUtmZoneOfCentre for utm:auto.
std::u16string ProjectionName(const Projection& projection);

// The item of the plane rectangular zone `zone` in a list of the 19 zones,
// its areas decoded from UTF-8 by `utf8`, marked when it is the one the last
// file's points suggest (SuggestedZones):
//   u"IX 系: 東京都（XIV系、XVIII系及びXIX系に規定する区域を除く。）　福島県　…（点の中心）"
std::u16string ZoneItemText(const PlaneRectangularZone& zone, bool suggested, const TextDecoder& utf8);

// The name of a separator: kSeparatorComma and so on.
std::u16string_view SeparatorName(CellSeparator separator);

// Why reading a file failed, in the window's words, for the core's errors
// of reading: the system's reason for a file that could not be opened or
// read (FileError; the core gives the system's text as UTF-8, decoded by
// `utf8`), a line too long, a file changed while it was read, memory
// exhausted. Nothing for any other error, whose text is the error's own.
//   FileError for ERROR_FILE_NOT_FOUND -> u"ファイルが見つかりません。"
std::optional<std::u16string> ReadingErrorReason(const std::exception& error, const TextDecoder& utf8);

// The text of the error box for an error that left an event handler: the
// error's text, decoded from code page 932, with a full stop appended when
// its last character sorts after the full stop.
//   u"I/O エラー (103)" -> u"I/O エラー (103)"     u"エラー" -> u"エラー."
//   u"done."            -> u"done."                u"a/"     -> u"a/."
std::u16string ErrorBoxText(std::u16string error_text);

// The About box's text:
//   Lintaro 0.1.0
//   座標ファイルからVextalコードへの変換
//
//   MIT License
//   Copyright (c) 2026 The Lintaro developers
// then `toolkit_line` on a line of its own when it is not empty.
std::u16string AboutText(std::u16string_view toolkit_line);

// `pattern` with %1 to %9 replaced by the arguments in order; the arguments
// are not searched again, and a % before anything else stays.
//   Fill(u"%2 of %1", {u"a", u"b"}) -> u"b of a"
std::u16string Fill(std::u16string_view pattern, std::initializer_list<std::u16string_view> arguments);

// The first `listed` lines of `found`, joined by kReportListSeparator, in
// `pattern` (%1 the lines) or, when there are more, in `more_pattern` (%1
// the lines, %2 how many more):
//   ({4, 7}, u"%1 行目", u"%1 行目ほか %2 行")     -> u"4、7 行目"
//   ({1, 2, 3}, 2 listed, same patterns)          -> u"1、2 行目ほか 1 行"
std::u16string ListedLines(const LinesFound& found, std::size_t listed, std::u16string_view pattern,
                           std::u16string_view more_pattern);

// The digits of `value`, with a minus sign when negative: 4096000 ->
// u"4096000". Grouped puts a comma between groups of three: u"4,096,000".
std::u16string Decimal(std::uint64_t value);
std::u16string Decimal(int value);
std::u16string Grouped(std::uint64_t value);
// `value` rounded to one decimal, with the full stop: 2.44 -> u"2.4".
std::u16string OneDecimal(double value);

}  // namespace lintaro::window
