// The window's behaviour without a toolkit: what choosing a file gives the
// window to show, what it keeps, and the report's text.
#include "window/form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/code_page.h"
#include "core/input_file.h"
#include "core/line_reader.h"
#include "window/conversion_summary.h"
#include "window/form_layout.h"
#include "window/message_texts.h"
#include "window/preview_rows.h"

namespace lintaro::window {
namespace {

std::string Fixture(std::string_view name) { return std::string(LINTARO_WINDOW_FIXTURES "/") + std::string(name); }
std::string CoreFixture(std::string_view name) { return std::string(LINTARO_CORE_FIXTURES "/") + std::string(name); }

// UTF-8 to UTF-16 by hand, and code page 932 through the core's converter
// first: the toolkits' own decoders are tested with their windows.
std::u16string Utf8ToUtf16Test(std::string_view utf8) {
  std::u16string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    text += static_cast<char16_t>(code);  // no character of code page 932 lies beyond the first plane
    i += static_cast<std::size_t>(length);
  }
  return text;
}

std::u16string Decode(std::string_view cp932) { return Utf8ToUtf16Test(Cp932ToUtf8(cp932)); }

TEST(Form, ModeGroupItemsPickTheDrawingMode) {
  EXPECT_EQ(ModeOfItem(0), DrawingMode::kVextal);
  EXPECT_EQ(ModeOfItem(1), DrawingMode::kVextal3D);
  EXPECT_EQ(ModeOfItem(kStartModeIndex), DrawingMode::kVextal3D);
}

TEST(Form, ConvertsWithTheChoicesAndKeepsTheConversion) {
  Form form({Decode, Utf8ToUtf16Test});
  EXPECT_EQ(form.LastConversion(), nullptr);
  const ConversionAnswer labelled =
      form.Convert(Fixture("labelled_points.csv"), u"labelled_points.csv", DrawingMode::kVextal, {true, true});
  EXPECT_FALSE(labelled.message);
  EXPECT_EQ(labelled.output.Text(),
            "#DRAW\r\n\x81\x40LINE\x81\x40"
            "2,0, 2,2\r\n");
  const auto& last = form.LastConversion();
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->opened);
  EXPECT_EQ(last->result.report.mode, DrawingMode::kVextal);
  EXPECT_TRUE(last->result.report.heading_skipped);
  ASSERT_EQ(last->segments.size(), 1u);
  EXPECT_EQ(last->segments[0].to[1], 2.0);

  form.decimal_separator = ',';
  const ConversionAnswer fractions =
      form.Convert(Fixture("fractions.csv"), u"fractions.csv", DrawingMode::kVextal3D, {});
  EXPECT_EQ(fractions.output.Text(), "#VAR\r\n\x81\x40n\r\n#DRAW\r\n\x81\x40LINE2D\x81\x40n, 0,0, 1,5,2,25\r\n");
  EXPECT_EQ(form.LastConversion()->result.report.mode, DrawingMode::kVextal3D);
}

TEST(Form, AStoppedConversionKeepsItsOutputAndWarns) {
  Form form({Decode, Utf8ToUtf16Test});
  const ConversionAnswer answer =
      form.Convert(Fixture("overflow_at_line_3.csv"), u"overflow_at_line_3.csv", DrawingMode::kVextal3D, {});
  EXPECT_EQ(answer.output.Text(), "#VAR\r\n\x81\x40n\r\n#DRAW\r\n\x81\x40LINE2D\x81\x40n, 0,0, 1,1\r\n");
  ASSERT_TRUE(answer.message);
  EXPECT_EQ(answer.message->icon, Message::Icon::kWarning);
  EXPECT_EQ(answer.message->caption, u"Lintaro");
  EXPECT_EQ(answer.message->text, StopWarningText(form.LastConversion()->result));
  EXPECT_EQ(form.LastConversion()->result.line, 3u);
}

TEST(Form, AFileThatCannotBeOpenedLeavesTheHeaderAndTheErrorBox) {
  Form form({Decode, Utf8ToUtf16Test});
  const ConversionAnswer answer =
      form.Convert(Fixture("no_such_file.csv"), u"C:\\座標\\no_such_file.csv", DrawingMode::kVextal, {});
  EXPECT_EQ(answer.output.Text(), "#DRAW\r\n");
  ASSERT_TRUE(answer.message);
  EXPECT_EQ(answer.message->icon, Message::Icon::kStop);
  EXPECT_EQ(answer.message->caption, u"Lintaro");
  // The first line as it always was; below it the file and the system's
  // reason, whatever the system's language.
  const std::u16string& text = answer.message->text;
  EXPECT_TRUE(text.starts_with(u"I/O エラー (103)\nC:\\座標\\no_such_file.csv\n")) << text.size();
  EXPECT_GT(text.size(), std::u16string_view(u"I/O エラー (103)\nC:\\座標\\no_such_file.csv\n").size());
  ASSERT_NE(form.LastConversion(), nullptr);
  EXPECT_FALSE(form.LastConversion()->opened);
  EXPECT_EQ(ReportText(*form.LastConversion()), u"ファイルを開けませんでした。");
}

// Each kind of coordinate file through the form, both ways: read the
// default way it warns, in a box that offers the reading settings (or to
// convert again as SIMA, for a file that looks like it), of what the
// report counts; read with its columns (and encoding) it gives the
// drawing wanted, and no box. The clean examples stay quiet.
TEST(Form, WarnsOfADoubtfulDrawingAndOffersTheSettings) {
  struct Case {
    std::string path;
    const char* way;
    FormChoices choices;
    ReadingSettings reading;
    std::size_t segments;
    std::vector<std::u16string_view> said;  // lines of the warning, in order; none: no box
  };
  const auto columns = [](std::size_t x, std::size_t y, std::optional<std::size_t> z = std::nullopt) {
    return ColumnNumbers{x, y, z};
  };
  const std::string examples = LINTARO_EXAMPLES;
  const Case cases[] = {
      {CoreFixture("point_northing_easting_elevation_description.csv"),
       "default",
       {},
       {},
       7,
       {u"・数字のない欄を座標として読み、0 にしました: 13 個（1、2、3、4、6 行目ほか 2 行）", kTrySkipFirstLine,
        kTrySkipFirstColumn, kTryColumns}},
      {CoreFixture("point_northing_easting_elevation_description.csv"), "columns", {}, {columns(2, 1, 3)}, 4, {}},
      {CoreFixture("survey_a01_names_with_e_cp932.csv"),
       "both options",
       {true, true},
       {},
       5,
       {u"・数字のない欄を座標として読み、0 にしました: 14 個（2、3、4、5、6 行目ほか 1 行）",
        u"・座標が無限大 (INF) になりました: 1 個（4 行目）。点名などの E が指数として読まれたのかもしれません。",
        kWarningLooksLikeSima, kTryColumns, kTrySima}},
      {CoreFixture("survey_a01_names_with_e_cp932.csv"), "columns", {}, {columns(4, 3)}, 4, {}},
      {CoreFixture("utf8_bom_open_data_lat_lon_in_columns_13_14.csv"),
       "default",
       {},
       {},
       3,
       {u"・数字のない欄を座標として読み、0 にしました: 17 個（1、2、3、4 行目）", kWarningUtf8ReadAsCp932,
        kTrySkipFirstLine, kTrySkipFirstColumn, kTryColumns, kTryUtf8}},
      {CoreFixture("utf8_bom_open_data_lat_lon_in_columns_13_14.csv"),
       "columns, read as code page 932",
       {true, false},
       {columns(13, 12)},
       2,
       {kWarningUtf8ReadAsCp932, kTryUtf8}},
      {CoreFixture("utf8_bom_open_data_lat_lon_in_columns_13_14.csv"),
       "columns, detected",
       {true, false},
       {columns(13, 12), std::nullopt, InputEncoding::kAuto},
       2,
       {}},
      {CoreFixture("tab_two_line_heading_empty_cells.txt"),
       "first line",
       {true, false},
       {},
       5,
       {u"・数字のない欄を座標として読み、0 にしました: 9 個（2、3、4、7、8 行目）", kTrySkipFirstColumn, kTryColumns}},
      {CoreFixture("tab_two_line_heading_empty_cells.txt"), "columns", {true, false}, {columns(1, 2, 3)}, 1, {}},
      {CoreFixture("xyz_blank_separated.xyz"), "default", {}, {}, 4, {}},
      {CoreFixture("xyz_blank_separated.xyz"), "columns", {}, {columns(0, 1, 2), CellSeparator::kBlank}, 4, {}},
      {CoreFixture("every_line_ignored.txt"),
       "default",
       {},
       {},
       0,
       {u"・4 行を読みましたが、線分を 1 本も出力していません。", kTryColumns}},
      {CoreFixture("every_line_ignored.txt"),
       "columns",
       {},
       {columns(0, 1)},
       0,
       {u"・4 行を読みましたが、線分を 1 本も出力していません。", kCheckColumns}},
      {CoreFixture("mixed_3d.txt"),
       "read as SIMA",
       {},
       {std::nullopt, std::nullopt, InputEncoding::kCp932, InputFormat::kSima},
       0,
       {u"・10 行を読みましたが、線分を 1 本も出力していません。", kTryCoordinates}},
      {examples + "/polyline_3d.csv", "example", {}, {}, 7, {}},
      {examples + "/site_plan.csv", "example", {true, true}, {}, 15, {}},
  };
  Form form({Decode, Utf8ToUtf16Test});
  for (const Case& c : cases) {
    form.reading = c.reading;
    const ConversionAnswer answer = form.Convert(c.path, u"", DrawingMode::kVextal3D, c.choices);
    const std::string what = c.path + ", " + c.way;
    EXPECT_EQ(form.LastConversion()->segments.size(), c.segments) << what;
    EXPECT_EQ(form.LastConversion()->result.report.SegmentsWritten(), c.segments) << what;
    const bool try_sima = std::find(c.said.begin(), c.said.end(), kTrySima) != c.said.end();
    EXPECT_EQ(answer.offer, c.said.empty() ? OfferedButton::kNone
                            : try_sima     ? OfferedButton::kConvertAsSima
                                           : OfferedButton::kSettings)
        << what;
    if (c.said.empty()) {
      EXPECT_FALSE(answer.message) << what;
      continue;
    }
    ASSERT_TRUE(answer.message) << what;
    EXPECT_EQ(answer.message->icon, Message::Icon::kWarning) << what;
    EXPECT_EQ(answer.message->caption, u"Lintaro") << what;
    const std::u16string& text = answer.message->text;
    EXPECT_TRUE(text.starts_with(kWarningOpening)) << what;
    std::size_t at = 0;
    for (const std::u16string_view line : c.said) {
      const std::size_t found = text.find(std::u16string(line) + u'\n', at);
      const bool last = text.ends_with(line);
      EXPECT_TRUE(found != std::u16string::npos || last) << what << ": a line missing or out of order";
      at = found != std::u16string::npos ? found + line.size() : text.size();
    }
  }
}

TEST(Form, TheWarningNamesWhatWasFoundThenWhatToTry) {
  Form form({Decode, Utf8ToUtf16Test});
  const ConversionAnswer answer = form.Convert(Fixture("labelled_points.csv"), u"", DrawingMode::kVextal, {});
  ASSERT_TRUE(answer.message);
  EXPECT_EQ(answer.message->text,
            u"変換は最後まで終わりましたが、図形が意図したものか確かめてください。\n"
            u"\n"
            u"・数字のない欄を座標として読み、0 にしました: 2 個（1 行目）\n"
            u"\n"
            u"試してみてください:\n"
            u"・1 行目が見出しなら「第1行無視」\n"
            u"・先頭の列が点番号や点名なら「第1列無視」\n"
            u"・「読み込みの設定」で座標の列（X、Y、Z）を指定する");
}

// A stop keeps its own box, unchanged; what the lines before it gave is in
// the report.
TEST(Form, AStopWarningKeepsItsPlace) {
  Form form({Decode, Utf8ToUtf16Test});
  const ConversionAnswer answer = form.Convert(CoreFixture("overflow.csv"), u"", DrawingMode::kVextal, {});
  ASSERT_TRUE(answer.message);
  EXPECT_EQ(answer.message->text, StopWarningText(form.LastConversion()->result));
  EXPECT_EQ(answer.offer, OfferedButton::kNone);
  EXPECT_TRUE(ReportText(*form.LastConversion()).ends_with(u"\n数字のない欄から読んだ座標 2 個: 1 行目"));
}

// With the columns chosen, 「第1列無視」 changes nothing, and the report
// says so.
TEST(Form, ColumnsPassOverTheFirstColumnOptionAndSaySo) {
  Form form({Decode, Utf8ToUtf16Test});
  form.reading.columns = ColumnNumbers{2, 1, std::nullopt};
  const std::string path = CoreFixture("point_northing_easting_elevation_description.csv");
  const ConversionAnswer plain = form.Convert(path, u"", DrawingMode::kVextal, {});
  EXPECT_NE(ReportText(*form.LastConversion()).find(u"座標の列: X 3 列目、Y 2 列目（区切り: カンマ、自動判別）"),
            std::u16string::npos);
  const ConversionAnswer ticked = form.Convert(path, u"", DrawingMode::kVextal, {false, true});
  EXPECT_EQ(ticked.output.Text(), plain.output.Text());
  EXPECT_TRUE(ReportText(*form.LastConversion()).ends_with(u"\n「第1列無視」は、座標の列を指定したため使っていません"));
  EXPECT_FALSE(ticked.message);
}

// The drawing code of sima_adjacent_parcels.sim in the mode Vextal3D, as
// lintaro-convert --format=sima writes it: parcel 1 K-1, K-2, K-3, K-4 and
// back, parcel 2 K-2, K-5, K-6, K-3 and back, at x = Y, y = X.
constexpr std::string_view kAdjacentParcels3D =
    "#VAR\r\n\x81\x40n\r\n#DRAW\r\n"
    "\x81\x40LINE3D\x81\x40n, 60280.25,-39500.125,12.35, 60300.5,-39500.375,12.4\r\n"
    "\x81\x40LINE3D\x81\x40n, 60300.5,-39500.375,12.4, 60300.75,-39520.625,12.3\r\n"
    "\x81\x40LINE3D\x81\x40n, 60300.75,-39520.625,12.3, 60280,-39520.875,0\r\n"
    "\x81\x40LINE3D\x81\x40n, 60280,-39520.875,0, 60280.25,-39500.125,12.35\r\n"
    "\x81\x40LINE3D\x81\x40n, 60300.5,-39500.375,12.4, 60320.125,-39500.5,0\r\n"
    "\x81\x40LINE2D\x81\x40n, 60320.125,-39500.5, 60320.375,-39520.25\r\n"
    "\x81\x40LINE3D\x81\x40n, 60320.375,-39520.25,0, 60300.75,-39520.625,12.3\r\n"
    "\x81\x40LINE3D\x81\x40n, 60300.75,-39520.625,12.3, 60300.5,-39500.375,12.4\r\n";

// The format and the axes of the settings reach the core; the columns only
// with the text of coordinates, so that a SIMA file is read by its records
// whatever columns were chosen before; the check boxes change nothing, and
// the report says so.
TEST(Form, ReadsSimaAsTheSettingsSay) {
  const std::string path = CoreFixture("sima_adjacent_parcels.sim");
  struct Case {
    const char* way;
    ReadingSettings reading;
    FormChoices choices;
    std::u16string_view reader;  // the report's line of the format
  };
  const auto sima = [](InputFormat format, std::optional<ColumnNumbers> columns = std::nullopt) {
    ReadingSettings reading;
    reading.format = format;
    reading.columns = columns;
    return reading;
  };
  const Case cases[] = {
      {"SIMA", sima(InputFormat::kSima), {}, u"読み方: SIMA"},
      {"automatic", sima(InputFormat::kAuto), {}, u"読み方: SIMA（自動判別）"},
      {"SIMA, columns kept from before",
       sima(InputFormat::kSima, ColumnNumbers{0, 1, std::nullopt}),
       {},
       u"読み方: SIMA"},
      {"SIMA, both boxes ticked", sima(InputFormat::kSima), {true, true}, u"読み方: SIMA"},
  };
  Form form({Decode, Utf8ToUtf16Test});
  for (const Case& c : cases) {
    form.reading = c.reading;
    const ConversionAnswer answer = form.Convert(path, u"", DrawingMode::kVextal3D, c.choices);
    EXPECT_EQ(answer.output.Text(), kAdjacentParcels3D) << c.way;
    EXPECT_FALSE(answer.message) << c.way;
    EXPECT_EQ(answer.offer, OfferedButton::kNone) << c.way;
    EXPECT_EQ(form.LastConversion()->segments.size(), 8u) << c.way;
    const std::u16string_view unused =
        c.choices.skip_first_line ? u"\n「第1行無視」「第1列無視」は、SIMA として読んだため使っていません" : u"";
    EXPECT_TRUE(
        ReportText(*form.LastConversion())
            .ends_with(std::u16string(c.reader) +
                       u"\nSIMA の点 6 個、画地 2 件（描いた画地 2 件）、座標のない画地の点 0 個（x = Y（東）、y = "
                       u"X（北））\n読まなかった記録: C03 4 行、G00 1 行、Z00 2 行" +
                       std::u16string(unused)))
        << c.way;
  }

  // The other axes keep the file's order.
  form.reading = sima(InputFormat::kSima);
  form.reading.sima_axes = SimaAxes::kXY;
  const ConversionAnswer file_order = form.Convert(path, u"", DrawingMode::kVextal, {});
  EXPECT_TRUE(
      file_order.output.Text().starts_with("#DRAW\r\n\x81\x40LINE\x81\x40-39500.125,60280.25, -39500.375,60300.5\r\n"));
  EXPECT_NE(ReportText(*form.LastConversion()).find(u"（x = X、y = Y（ファイルの順））"), std::u16string::npos);

  // A file of coordinates read with the format automatic: the lines, and
  // the report says so.
  form.reading = sima(InputFormat::kAuto);
  const ConversionAnswer lines = form.Convert(Fixture("labelled_points.csv"), u"", DrawingMode::kVextal, {true, true});
  EXPECT_FALSE(lines.message);
  EXPECT_TRUE(ReportText(*form.LastConversion()).ends_with(u"\n読み方: 座標の並んだテキスト（自動判別）"));
}

// Read by its lines, a SIMA file gives a drawing of its numbers; the box
// says it looks like SIMA and offers to convert it again as SIMA, which
// the form does for that one conversion.
TEST(Form, OffersToConvertASimaLookingFileAgainAsSima) {
  const std::string path = CoreFixture("sima_adjacent_parcels.sim");
  Form form({Decode, Utf8ToUtf16Test});
  const ConversionAnswer by_lines = form.Convert(path, u"", DrawingMode::kVextal3D, {});
  ASSERT_TRUE(by_lines.message);
  EXPECT_EQ(by_lines.offer, OfferedButton::kConvertAsSima);
  EXPECT_EQ(OfferedButtonCaption(by_lines.offer), u"SIMAとして変換し直す");
  const std::u16string& text = by_lines.message->text;
  EXPECT_NE(text.find(u"\n・SIMAファイルのようですが、座標の並んだテキストとして行ごとに読みました。\n"),
            std::u16string::npos);
  EXPECT_TRUE(text.ends_with(std::u16string(kTryColumns) + u'\n' + std::u16string(kTrySima)));
  EXPECT_TRUE(ReportText(*form.LastConversion()).ends_with(u"\nSIMAファイルのようですが、行ごとに読みました"));

  const ConversionAnswer again = form.Convert(path, u"", DrawingMode::kVextal3D, {}, InputFormat::kSima);
  EXPECT_EQ(again.output.Text(), kAdjacentParcels3D);
  EXPECT_FALSE(again.message);
  EXPECT_EQ(form.reading.format, InputFormat::kCoordinates) << "the settings stay";
  const ConversionAnswer next = form.Convert(path, u"", DrawingMode::kVextal3D, {});
  EXPECT_EQ(next.offer, OfferedButton::kConvertAsSima);

  EXPECT_EQ(OfferedButtonCaption(OfferedButton::kSettings), u"読み込みの設定...");
  EXPECT_EQ(OfferedButtonCaption(OfferedButton::kNone), u"");
}

// Parcels stopped at a point without coordinates, named as the file names
// them (code page 932 decoded), a handful and then how many more; and a
// file of points alone, with the columns that would join them.
TEST(Form, WarnsOfSimaParcelsStoppedAndOfPointsWithoutParcels) {
  Form form({Decode, Utf8ToUtf16Test});
  form.reading.format = InputFormat::kSima;
  const ConversionAnswer stops = form.Convert(Fixture("sima_seven_stops_cp932.sim"), u"", DrawingMode::kVextal3D, {});
  ASSERT_TRUE(stops.message);
  EXPECT_EQ(stops.offer, OfferedButton::kSettings);
  EXPECT_EQ(stops.message->text,
            u"変換は最後まで終わりましたが、図形が意図したものか確かめてください。\n"
            u"\n"
            u"・座標のない点で止まった画地が 7 件あります。その前の点までを描きました:\n"
            u"\u3000画地 1「区画1」: 点 3「杭」（10 行目）、A01 の記録（5 行目）に X か Y の数値がありません\n"
            u"\u3000画地 2「区画2」: 点 92「杭2」（15 行目）、その点の A01 の記録がありません\n"
            u"\u3000画地 3「区画3」: 点 93「杭3」（20 行目）、その点の A01 の記録がありません\n"
            u"\u3000画地 4「区画4」: 点 94「杭4」（25 行目）、その点の A01 の記録がありません\n"
            u"\u3000画地 5「区画5」: 点 95「杭5」（30 行目）、その点の A01 の記録がありません\n"
            u"\u3000ほか 2 件");
  EXPECT_EQ(form.LastConversion()->segments.size(), 7u);

  struct Case {
    SimaAxes axes;
    std::u16string_view columns;
  };
  for (const Case& c : {Case{SimaAxes::kYX, u"X 5 列目、Y 4 列目"}, Case{SimaAxes::kXY, u"X 4 列目、Y 5 列目"}}) {
    form.reading.sima_axes = c.axes;
    const ConversionAnswer points = form.Convert(CoreFixture("sima_points_only.sim"), u"", DrawingMode::kVextal, {});
    ASSERT_TRUE(points.message);
    EXPECT_EQ(points.offer, OfferedButton::kSettings);
    EXPECT_EQ(points.message->text,
              u"変換は最後まで終わりましたが、図形が意図したものか確かめてください。\n"
              u"\n"
              u"・点 3 個だけで画地がないため、何も描いていません。\n"
              u"\n"
              u"試してみてください:\n"
              u"・点をファイルの順に結ぶなら、「読み込みの設定」で読み方を「座標の並んだテキスト」にし、座標の列を " +
                  std::u16string(c.columns) + u" にする");
  }
}

TEST(PreviewRows, ShowsTheFirstRowsAsTheColumnsAreCut) {
  const Form form({Decode, Utf8ToUtf16Test});
  ReadingSettings settings;
  settings.input_encoding = InputEncoding::kAuto;
  const std::string open_data = CoreFixture("utf8_bom_open_data_lat_lon_in_columns_13_14.csv");
  const PreviewTable all = form.PreviewRows(open_data, settings, 10);
  ASSERT_EQ(all.rows.size(), 4u);
  EXPECT_FALSE(all.more);
  EXPECT_EQ(all.columns, 16u);
  EXPECT_EQ(all.separator, CellSeparator::kComma);
  EXPECT_TRUE(all.separator_detected);
  EXPECT_EQ(all.input.encoding, InputEncoding::kUtf8);
  EXPECT_TRUE(all.input.detected);
  EXPECT_EQ(all.first_lines, (std::vector<std::uint64_t>{1, 2, 3, 4}));
  EXPECT_EQ(all.rows[0][0], u"ID") << "without the byte-order mark";
  EXPECT_EQ(all.rows[0][12], u"緯度");
  EXPECT_EQ(all.rows[2][2], u"市民会館, 本館");
  EXPECT_EQ(all.rows[2][4], u"Caf〓 Hall");
  EXPECT_EQ(all.rows[3][15], u"トイレ\n（多目的）");
  const PreviewTable two = form.PreviewRows(open_data, settings, 2);
  EXPECT_EQ(two.rows.size(), 2u);
  EXPECT_TRUE(two.more);

  // The tab table: its empty cells kept, blanks inside cells kept, a line of
  // tabs alone a row of no cells; and a separator named.
  const std::string table = CoreFixture("tab_two_line_heading_empty_cells.txt");
  const PreviewTable tabs = form.PreviewRows(table, {}, 10);
  EXPECT_EQ(tabs.separator, CellSeparator::kTab);
  EXPECT_EQ(tabs.rows[1], (std::vector<std::u16string>{u"", u"(m)", u"(m)", u"(m)", u""}));
  EXPECT_EQ(tabs.rows[3], (std::vector<std::u16string>{u"P2", u"110.75", u"200.30", u"", u"fence post"}));
  EXPECT_TRUE(tabs.rows[5].empty());
  ReadingSettings blank;
  blank.separator = CellSeparator::kBlank;
  const PreviewTable by_blanks = form.PreviewRows(table, blank, 10);
  EXPECT_FALSE(by_blanks.separator_detected);
  EXPECT_EQ(by_blanks.rows[3], (std::vector<std::u16string>{u"P2", u"110.75", u"200.30", u"fence", u"post"}));

  EXPECT_THROW(form.PreviewRows(CoreFixture("no_such_file.csv"), {}, 10), FileError);
}

// The system's reason, as the core gives it, in UTF-8: marked, so that a
// test sees which decoder took it.
std::u16string MarkedUtf8(std::string_view utf8) {
  std::u16string marked(u"«");
  marked += Utf8ToUtf16Test(utf8);
  marked += u'»';
  return marked;
}

// The FileError that opening `path` throws.
FileError OpenError(const std::string& path) {
  try {
    InputFile file(path);
  } catch (const FileError& error) {
    return error;
  }
  ADD_FAILURE() << path << " opened";
  return FileError("", 0);
}

TEST(SettingsGrid, TheFirstRowsOrWhyThereAreNone) {
  const Form form({Decode, MarkedUtf8});
  const std::string gone = CoreFixture("no_such_file.csv");
  const std::u16string reason = MarkedUtf8(SystemErrorText(OpenError(gone).system_error()));
  struct Case {
    const char* name;
    std::string path;
    std::u16string why_empty;
  };
  const Case cases[] = {
      {"no file chosen yet", "", std::u16string(kNoFileForGrid)},
      {"an empty file", CoreFixture("empty.txt"), std::u16string(kGridNoLines)},
      {"a file that cannot be opened", gone, u"C:\\gone.csv を読み込めませんでした。\n理由: " + reason},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SettingsGrid grid = GridOfFile(form, c.path, u"C:\\gone.csv", {});
    EXPECT_TRUE(grid.rows.empty());
    EXPECT_EQ(grid.why_empty, c.why_empty);
  }
  // A blank line is a row of no cells among the others.
  const SettingsGrid rows = GridOfFile(form, Fixture("two_polylines.csv"), u"", {});
  EXPECT_TRUE(rows.why_empty.empty());
  ASSERT_EQ(rows.rows.size(), 6u);
  EXPECT_TRUE(rows.rows[3].empty());
  EXPECT_EQ(rows.rows[4], (std::vector<std::u16string>{u"2", u"2"}));
}

TEST(SettingsGrid, ReadAgainWhenTheEncodingChanges) {
  const SettingsDraft shown;
  SettingsDraft now = shown;
  now.SetFormat(InputFormat::kSima);
  now.ClickColumn(1);
  EXPECT_FALSE(GridChanged(shown, now));
  now.SetEncoding(InputEncoding::kUtf8);
  EXPECT_TRUE(GridChanged(shown, now));
}

TEST(Form, ErrorBoxDecodesAndTakesItsFullStop) {
  const Form form({Decode, MarkedUtf8});
  const FileError not_found = OpenError(CoreFixture("no_such_file.csv"));
  struct Case {
    const char* name;
    std::exception_ptr error;
    std::u16string text;
  };
  const Case cases[] = {
      {"code page 932 text", std::make_exception_ptr(std::runtime_error("\x83G\x83\x89\x81[")), u"エラー."},
      {"ending in a parenthesis", std::make_exception_ptr(std::runtime_error("I/O \x83G\x83\x89\x81[ (103)")),
       u"I/O エラー (103)"},
      {"a file not read, the system's reason from UTF-8", std::make_exception_ptr(not_found),
       u"ファイルを読み込めませんでした。\n理由: " + MarkedUtf8(SystemErrorText(not_found.system_error()))},
      {"a line too long", std::make_exception_ptr(LineTooLongError()),
       u"ファイルを読み込めませんでした。\n理由: 行が長すぎます（上限 256 MiB）。"},
      {"memory", std::make_exception_ptr(std::bad_alloc()), u"メモリが足りません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      std::rethrow_exception(c.error);
    } catch (const std::exception& error) {
      const Message message = form.ErrorMessage(error);
      EXPECT_EQ(message.text, c.text);
      EXPECT_EQ(message.icon, Message::Icon::kStop);
    }
  }
}

TEST(OpenDialogMemory, KeepsTheLastPathAndTheEntryItNames) {
  OpenDialogMemory memory;
  EXPECT_EQ(memory.filter_index, 1);
  memory.Remember(u"C:\\a.csv", 2);
  EXPECT_EQ(memory.file_name, u"C:\\a.csv");
  EXPECT_EQ(memory.filter_index, 2);
  memory.Remember(u"C:\\b.csv", 0);  // the dialog did not say which entry
  EXPECT_EQ(memory.file_name, u"C:\\b.csv");
  EXPECT_EQ(memory.filter_index, 2);
}

TEST(ReportText, NamesEveryCountOfEitherMode) {
  ConversionSummary summary;
  ConversionReport& report = summary.result.report;
  report.lines_read = 12;
  report.blank_lines = 2;
  report.ignored_lines = 3;
  report.ignored_line_numbers = {4, 10, 11};
  report.line_commands = 4;
  report.line2d_commands = 3;
  report.line3d_commands = 5;
  report.zero_length_segments = 2;
  struct Case {
    DrawingMode mode;
    std::size_t listed;
    std::u16string expected;
  };
  const Case cases[] = {
      {DrawingMode::kVextal, 1000,
       u"12 行を読み込み（見出し 0 行、空行 2 行、数値が足りず無視 3 行: 4、10、11 行目）\n"
       u"線分 12 本を出力（LINE 4 本）、長さ 0 で省略 2 本"},
      {DrawingMode::kVextal3D, 2,
       u"12 行を読み込み（見出し 0 行、空行 2 行、数値が足りず無視 3 行: 4、10 行目ほか 1 行）\n"
       u"線分 12 本を出力（LINE2D 3 本、LINE3D 5 本）、長さ 0 で省略 2 本"},
  };
  for (const Case& c : cases) {
    report.mode = c.mode;
    EXPECT_EQ(ReportText(summary, c.listed), c.expected);
  }
  summary.result.reason = StopReason::kOutputFull;
  summary.result.line = 7;
  EXPECT_TRUE(ReportText(summary).ends_with(u"。7 行目で変換を中断しました"));
  summary.result.line = 0;
  EXPECT_TRUE(ReportText(summary).ends_with(u"。変換を中断しました"));
}

TEST(ReportText, NamesWhatWasFoundAndHowTheFileWasRead) {
  ConversionSummary summary;
  ConversionReport& report = summary.result.report;
  report.lines_read = 3;
  report.line2d_commands = 1;
  report.digitless_coordinates = {3, 2, {1, 3}, 3};
  report.infinite_coordinates = {1, 1, {2}, 2};
  report.input = {InputEncoding::kUtf8, true, false};
  report.columns = ColumnNumbers{13, 12, 3};
  report.separator = CellSeparator::kTab;
  summary.skip_first_column_unused = true;
  EXPECT_EQ(ReportText(summary, 1),
            u"3 行を読み込み（見出し 0 行、空行 0 行、数値が足りず無視 0 行）\n"
            u"線分 1 本を出力（LINE2D 1 本、LINE3D 0 本）、長さ 0 で省略 0 本\n"
            u"数字のない欄から読んだ座標 3 個: 1 行目ほか 1 行\n"
            u"無限大 (INF) の座標 1 個: 2 行目\n"
            u"文字コード: UTF-8（自動判別）\n"
            u"座標の列: X 14 列目、Y 13 列目、Z 4 列目（区切り: タブ）\n"
            u"「第1列無視」は、座標の列を指定したため使っていません");
  report.input = {InputEncoding::kCp932, false, true};
  EXPECT_NE(ReportText(summary).find(u"\nUTF-8 のファイルを Shift-JIS として読みました\n"), std::u16string::npos);
  // The preview's note of what cannot be drawn stays with the segments.
  summary.segments = {{{0, 0, 0}, {std::numeric_limits<double>::infinity(), 1, 0}, SegmentKind::kLine2D, true}};
  EXPECT_NE(PreviewReportText(&summary).find(u"0 本。無限大の座標を含む 1 本は描けません\n"), std::u16string::npos);
}

TEST(ReportText, PreviewCountsWhatCannotBeDrawn) {
  EXPECT_EQ(PreviewReportText(nullptr), u"まだ変換していません。");
  ConversionSummary summary;
  const double infinity = std::numeric_limits<double>::infinity();
  summary.segments = {{{0, 0, 0}, {1, 1, 0}, SegmentKind::kLine2D, true},
                      {{1, 1, 0}, {infinity, 1, 0}, SegmentKind::kLine2D, false}};
  EXPECT_TRUE(PreviewReportText(&summary).ends_with(u"。無限大の座標を含む 1 本は描けません"));
}

TEST(MessageTexts, FillAndNumbers) {
  EXPECT_EQ(Fill(u"%2 of %1, 100%", {u"a", u"b"}), u"b of a, 100%");
  EXPECT_EQ(Fill(u"%3", {u"a"}), u"%3");
  EXPECT_EQ(Decimal(std::uint64_t{0}), u"0");
  EXPECT_EQ(Decimal(-103), u"-103");
  EXPECT_EQ(Grouped(999), u"999");
  EXPECT_EQ(Grouped(4096000), u"4,096,000");
  EXPECT_EQ(Grouped(1000), u"1,000");
}

}  // namespace
}  // namespace lintaro::window
