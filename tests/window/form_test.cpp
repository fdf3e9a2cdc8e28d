// The window's behaviour without a toolkit: what choosing a file gives the
// window to show, what it keeps, and the report's text.
#include "window/form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../core/projection_figures.h"
#include "core/code_page.h"
#include "core/input_file.h"
#include "core/line_reader.h"
#include "window/conversion_summary.h"
#include "window/form_layout.h"
#include "window/message_texts.h"
#include "window/preview_rows.h"
#include "window/settings_dialog.h"

namespace lintaro::window {
namespace {

// Settings that read by `columns`, or by the lines without them.
ReadingSettings Settings(std::optional<ColumnNumbers> columns, std::optional<CellSeparator> separator = std::nullopt,
                         InputEncoding encoding = InputEncoding::kCp932) {
  ReadingSettings settings;
  if (columns) settings.layout = ByColumns{ChoiceOf(*columns), separator};
  settings.input_encoding = encoding;
  return settings;
}

ReadingSettings Projected(ReadingSettings settings, const Projection& projection) {
  settings.projection = projection;
  return settings;
}

ReadingSettings AsSimaSettings(SimaAxes axes = SimaAxes::kYX) {
  ReadingSettings settings;
  settings.layout = AsSima{axes};
  return settings;
}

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
// convert again as SIMA, for a file that looks like it) and the reading it
// suggests, of what the report counts; read with its columns (and
// encoding) it gives the drawing wanted, and no box. The clean examples
// stay quiet.
TEST(Form, WarnsOfADoubtfulDrawingAndOffersTheSettings) {
  struct Case {
    std::string path;
    const char* way;
    FormChoices choices;
    ReadingSettings reading;
    std::size_t segments;
    std::vector<std::u16string> said;  // lines of the warning, in order; none: no box
  };
  const auto columns = [](std::size_t x, std::size_t y, std::optional<std::size_t> z = std::nullopt) {
    return ColumnNumbers{x, y, z};
  };
  const auto suggests = [](std::u16string_view reading) { return Fill(kTrySuggestion, {reading}); };
  const std::u16string open_data =
      suggests(u"座標の列を X 14 列目「経度」、Y 13 列目「緯度」にする（区切り: 自動）、文字コード: 自動");
  const std::string examples = LINTARO_EXAMPLES;
  const Case cases[] = {
      {CoreFixture("point_northing_easting_elevation_description.csv"),
       "default",
       {},
       {},
       7,
       {u"・数字のない欄を座標として読み、0 にしました: 13 個（1、2、3、4、6 行目ほか 2 行）",
        std::u16string(kWarningPointsAsSegments),
        u"\u3000先頭の欄が 1 ずつ増えています（点番号）: 1、2、3、4、6 行目ほか 2 行",
        u"\u3000線分に使うより多くの欄があり、説明が入っています: 3、8 行目",
        suggests(u"座標の列を X 2 列目、Y 3 列目、Z 4 列目にする（区切り: 自動）"),
        std::u16string(kTrySkipFirstColumn)}},
      {CoreFixture("point_northing_easting_elevation_description.csv"),
       "columns",
       {},
       Settings(columns(2, 1, 3)),
       5,
       {}},
      {CoreFixture("survey_a01_names_with_e_cp932.csv"),
       "both options",
       {true, true},
       {},
       5,
       {u"・数字のない欄を座標として読み、0 にしました: 14 個（2、3、4、5、6 行目ほか 1 行）",
        u"・座標が無限大 (INF) になりました: 1 個（4 行目）。点名などの E が指数として読まれたのかもしれません。",
        u"・数のほかの文字もある欄を座標として読みました: 2 個（3、7 "
        u"行目）。点名や単位、日付の数字が座標になっています。",
        std::u16string(kWarningLooksLikeSima), suggests(u"座標の列を X 5 列目、Y 4 列目にする（区切り: 自動）"),
        std::u16string(kTrySima)}},
      {CoreFixture("survey_a01_names_with_e_cp932.csv"), "columns", {}, Settings(columns(4, 3)), 4, {}},
      {CoreFixture("utf8_bom_open_data_lat_lon_in_columns_13_14.csv"),
       "default",
       {},
       {},
       3,
       {u"・数字のない欄を座標として読み、0 にしました: 17 個（1、2、3、4 行目）",
        std::u16string(kWarningUtf8ReadAsCp932), open_data, std::u16string(kTrySkipFirstColumn)}},
      {CoreFixture("utf8_bom_open_data_lat_lon_in_columns_13_14.csv"),
       "columns, read as code page 932",
       {true, false},
       Settings(columns(13, 12)),
       2,
       {std::u16string(kWarningUtf8ReadAsCp932),
        u"・X 14 列目と Y 13 "
        u"列目は、見出しのとおり経度と緯度（度）です。度のまま描いたので、メートルでは測れません。点の中心は平面直角座"
        u"標系 IX 系にあります。",
        open_data, u"・「読み込みの設定」の座標の変換で平面直角座標系 IX 系を選ぶ"}},
      {CoreFixture("utf8_bom_open_data_lat_lon_in_columns_13_14.csv"),
       "columns, detected, drawn in metres",
       {true, false},
       Projected(Settings(columns(13, 12), std::nullopt, InputEncoding::kAuto), {Projection::Kind::kJgd2011, 9, false}),
       2,
       {}},
      {CoreFixture("tab_two_line_heading_empty_cells.txt"),
       "first line",
       {true, false},
       {},
       5,
       {u"・数字のない欄を座標として読み、0 にしました: 9 個（2、3、4、7、8 行目）",
        suggests(u"座標の列を X 2 列目「Easting」、Y 3 列目「Northing」、Z 4 列目「Height」にする（区切り: 自動）"),
        std::u16string(kTrySkipFirstColumn)}},
      {CoreFixture("tab_two_line_heading_empty_cells.txt"),
       "columns",
       {true, false},
       Settings(columns(1, 2, 3)),
       2,
       {}},
      {CoreFixture("xyz_blank_separated.xyz"), "default", {}, {}, 4, {}},
      {CoreFixture("xyz_blank_separated.xyz"), "columns", {}, Settings(columns(0, 1, 2), CellSeparator::kBlank), 4, {}},
      {CoreFixture("every_line_ignored.txt"),
       "default",
       {},
       {},
       0,
       {u"・4 行を読みましたが、線分を 1 本も出力していません。", std::u16string(kWarningOneValuePerLine)}},
      {CoreFixture("every_line_ignored.txt"),
       "columns",
       {},
       Settings(columns(0, 1)),
       0,
       {u"・指定した列の欄に数のほかの文字（点名、単位、日付など）があり、その行を飛ばしました: 1 行（2 行目）",
        u"・4 行を読みましたが、線分を 1 本も出力していません。", std::u16string(kWarningOneValuePerLine)}},
      {CoreFixture("mixed_3d.txt"),
       "read as SIMA",
       {},
       AsSimaSettings(),
       0,
       {u"・10 行を読みましたが、線分を 1 本も出力していません。", std::u16string(kTryCoordinates)}},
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
    const bool suggests_reading = std::any_of(c.said.begin(), c.said.end(), [](const std::u16string& line) {
      return line.starts_with(u"・「この読み方で変換」");
    });
    EXPECT_EQ(answer.reading_offer, suggests_reading ? OfferedReading::kSuggestion : OfferedReading::kNone) << what;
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
    for (const std::u16string& line : c.said) {
      const std::size_t found = text.find(line + u'\n', at);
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
            u"・「この読み方で変換」: 座標の列を X 2 列目「X」、Y 3 列目「Y」にする（区切り: 自動）\n"
            u"・1 行目が見出しなら「第1行無視」\n"
            u"・先頭の列が点番号や点名なら「第1列無視」");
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
// A quote never closed is read as a character: the record on its line has
// a cell that holds more than a number and is passed over, and the box and
// the report tell the line.
TEST(Form, TellsOfAQuoteNeverClosed) {
  Form form({Decode, Utf8ToUtf16Test});
  form.reading = Settings(ColumnNumbers{0, 1, std::nullopt});
  const ConversionAnswer answer = form.Convert(CoreFixture("stray_quote.csv"), u"", DrawingMode::kVextal3D, {});
  EXPECT_EQ(form.LastConversion()->segments.size(), 2u);
  ASSERT_TRUE(answer.message);
  EXPECT_NE(answer.message->text.find(
                u"\n・閉じていない引用符 (\") を文字として読み、その行で記録を区切りました: 1 個（3 行目）"),
            std::u16string::npos);
  EXPECT_NE(ReportText(*form.LastConversion()).find(u"\n閉じていない引用符 1 個: 3 行目"), std::u16string::npos);
}

TEST(Form, ColumnsPassOverTheFirstColumnOptionAndSaySo) {
  Form form({Decode, Utf8ToUtf16Test});
  form.reading = Settings(ColumnNumbers{2, 1, std::nullopt});
  const std::string path = CoreFixture("point_northing_easting_elevation_description.csv");
  const ConversionAnswer plain = form.Convert(path, u"", DrawingMode::kVextal, {});
  EXPECT_NE(ReportText(*form.LastConversion()).find(u"座標の列: X 3 列目、Y 2 列目（区切り: カンマ、自動判別）"),
            std::u16string::npos);
  const ConversionAnswer ticked = form.Convert(path, u"", DrawingMode::kVextal, {false, true});
  EXPECT_EQ(ticked.output.Text(), plain.output.Text());
  EXPECT_TRUE(ReportText(*form.LastConversion())
                  .ends_with(u"\n「第1列無視」は、座標の列を指定したため使っていません\n"
                             u"読み込みの設定: 座標の並んだテキスト、座標の列 X 3 列目、Y 2 列目（区切り: 自動）"));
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
  const auto sima = [](Layout layout, std::optional<ColumnNumbers> columns = std::nullopt) {
    ReadingSettings reading;
    reading.layout = layout;
    if (columns) reading.kept_columns = ByColumns{ChoiceOf(*columns)};
    return reading;
  };
  const Case cases[] = {
      {"SIMA", sima(AsSima{}), {}, u"読み方: SIMA"},
      {"automatic", sima(Detected{}), {}, u"読み方: SIMA（自動判別）"},
      {"SIMA, columns kept from before", sima(AsSima{}, ColumnNumbers{0, 1, std::nullopt}), {}, u"読み方: SIMA"},
      {"SIMA, both boxes ticked", sima(AsSima{}), {true, true}, u"読み方: SIMA"},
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
                       std::u16string(unused) + u"\n読み込みの設定: " + DescribeSettings(c.reading)))
        << c.way;
  }

  // The other axes keep the file's order.
  form.reading = AsSimaSettings(SimaAxes::kXY);
  const ConversionAnswer file_order = form.Convert(path, u"", DrawingMode::kVextal, {});
  EXPECT_TRUE(
      file_order.output.Text().starts_with("#DRAW\r\n\x81\x40LINE\x81\x40-39500.125,60280.25, -39500.375,60300.5\r\n"));
  EXPECT_NE(ReportText(*form.LastConversion()).find(u"（x = X、y = Y（ファイルの順））"), std::u16string::npos);

  // A file of coordinates read with the format automatic: the lines, and
  // the report says so.
  form.reading = sima(Detected{});
  const ConversionAnswer lines = form.Convert(Fixture("labelled_points.csv"), u"", DrawingMode::kVextal, {true, true});
  EXPECT_FALSE(lines.message);
  EXPECT_TRUE(ReportText(*form.LastConversion())
                  .ends_with(u"\n読み方: 座標の並んだテキスト（自動判別）\n"
                             u"読み込みの設定: 自動（x = Y（東）、y = X（北））"));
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
  // Read as SIMA it draws: no columns to choose.
  EXPECT_TRUE(text.ends_with(std::u16string(kWarningTry) + u'\n' + std::u16string(kTrySima)));
  EXPECT_EQ(by_lines.reading_offer, OfferedReading::kNone) << "the box's own button reads it as SIMA";
  EXPECT_TRUE(ReportText(*form.LastConversion()).ends_with(u"\nSIMAファイルのようですが、行ごとに読みました"));

  const ConversionAnswer again = form.Convert(path, u"", DrawingMode::kVextal3D, {}, ReadAs::kSima);
  EXPECT_EQ(again.output.Text(), kAdjacentParcels3D);
  EXPECT_FALSE(again.message);
  EXPECT_TRUE(std::holds_alternative<ByLines>(form.reading.layout)) << "the settings stay";
  const ConversionAnswer next = form.Convert(path, u"", DrawingMode::kVextal3D, {});
  EXPECT_EQ(next.offer, OfferedButton::kConvertAsSima);

  EXPECT_EQ(OfferedButtonCaption(OfferedButton::kSettings), u"読み込みの設定...");
  EXPECT_EQ(OfferedButtonCaption(OfferedButton::kNone), u"");
}

// What the window shows after a file was chosen, and after the box's own
// button was pressed: a doubtful drawing's box names its button; its press
// converts the same file again as SIMA, in the same mode and with the same
// check boxes, or with the reading the box suggests (which then becomes the
// settings), or opens the reading settings, once. Any other box has no
// button, and a press then, or a second press, answers nothing.
TEST(Form, AnswersAChosenFileAndAPressOfTheBoxsButton) {
  struct Case {
    const char* what;
    std::string path;
    DrawingMode mode;
    bool box;
    std::u16string_view button;                    // of the box; empty: OK alone
    std::optional<std::string_view> output_after;  // the press's conversion
    Open open_after;
    bool settings_stay = true;
  };
  const std::string sima = CoreFixture("sima_adjacent_parcels.sim");
  const Case cases[] = {
      {"a SIMA file read by its lines, Vextal3D", sima, DrawingMode::kVextal3D, true, u"SIMAとして変換し直す",
       kAdjacentParcels3D, Open::kNothing},
      {"the same in the mode Vextal", sima, DrawingMode::kVextal, true, u"SIMAとして変換し直す",
       "#DRAW\r\n\x81\x40LINE\x81\x40"
       "60280.25,-39500.125, 60300.5,-39500.375\r\n",
       Open::kNothing},
      {"a heading read as a point", Fixture("labelled_points.csv"), DrawingMode::kVextal, true, u"この読み方で変換",
       "#DRAW\r\n\x81\x40LINE\x81\x40"
       "2,0, 2,2\r\n",
       Open::kNothing, false},
      {"no reading to suggest", Fixture("mixed_kinds.csv"), DrawingMode::kVextal, true, u"読み込みの設定...",
       std::nullopt, Open::kReadingSettings},
      {"a clean drawing", LINTARO_EXAMPLES "/polyline_3d.csv", DrawingMode::kVextal3D, false, u"", std::nullopt,
       Open::kNothing},
      {"a stop", Fixture("overflow_at_line_3.csv"), DrawingMode::kVextal3D, true, u"", std::nullopt, Open::kNothing},
      {"a file not opened", Fixture("no_such_file.csv"), DrawingMode::kVextal3D, true, u"", std::nullopt,
       Open::kNothing},
  };
  for (const Case& c : cases) {
    Form form({Decode, Utf8ToUtf16Test});
    const FormAnswer chosen = form.FileChosen(c.path, u"shown", c.mode, {});
    ASSERT_TRUE(chosen.output) << c.what;
    EXPECT_EQ(chosen.open, Open::kNothing) << c.what;
    EXPECT_EQ(chosen.message.has_value(), c.box) << c.what;
    EXPECT_EQ(chosen.message ? chosen.message->button : u"", c.button) << c.what;
    const FormAnswer pressed = form.BoxButtonPressed();
    EXPECT_EQ(pressed.open, c.open_after) << c.what;
    EXPECT_FALSE(pressed.message) << c.what;
    EXPECT_EQ(pressed.output.has_value(), c.output_after.has_value()) << c.what;
    if (pressed.output && c.output_after) {
      EXPECT_TRUE(pressed.output->Text().starts_with(*c.output_after)) << c.what;
    }
    EXPECT_EQ(std::holds_alternative<ByLines>(form.reading.layout), c.settings_stay) << c.what << ": the settings";
    const FormAnswer again = form.BoxButtonPressed();
    EXPECT_FALSE(again.output || again.message || again.open != Open::kNothing) << c.what << ": pressed once";
  }

  // The check boxes of the first conversion are the second's: passed over
  // as SIMA, and the report says so.
  Form form({Decode, Utf8ToUtf16Test});
  form.FileChosen(sima, u"", DrawingMode::kVextal3D, {true, true});
  EXPECT_EQ(form.BoxButtonPressed().output->Text(), kAdjacentParcels3D);
  EXPECT_TRUE(ReportText(*form.LastConversion())
                  .ends_with(u"\n「第1行無視」「第1列無視」は、SIMA として読んだため使っていません"));
  // A file chosen after the box takes its offer away.
  form.FileChosen(sima, u"", DrawingMode::kVextal3D, {});
  form.FileChosen(LINTARO_EXAMPLES "/polyline_3d.csv", u"", DrawingMode::kVextal3D, {});
  EXPECT_FALSE(form.BoxButtonPressed().output);
}

// Parcels stopped at a point without coordinates, named as the file names
// them (code page 932 decoded), a handful and then how many more; and a
// file of points alone, with the columns that would join them.
TEST(Form, WarnsOfSimaParcelsStoppedAndOfPointsWithoutParcels) {
  Form form({Decode, Utf8ToUtf16Test});
  form.reading = AsSimaSettings();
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
    form.reading = AsSimaSettings(c.axes);
    const ConversionAnswer points = form.Convert(CoreFixture("sima_points_only.sim"), u"", DrawingMode::kVextal, {});
    ASSERT_TRUE(points.message);
    EXPECT_EQ(points.offer, OfferedButton::kSettings);
    EXPECT_EQ(points.message->text,
              u"変換は最後まで終わりましたが、図形が意図したものか確かめてください。\n"
              u"\n"
              u"・点 3 個だけで画地がないため、何も描いていません。\n"
              u"\n"
              u"試してみてください:\n"
              u"・「この読み方で変換」: 座標の列を " +
                  std::u16string(c.columns) + u"にする（区切り: 自動）");
    EXPECT_EQ(points.reading_offer, OfferedReading::kSuggestion);
  }
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 「この読み方で変換」 on each kind of file: the box says what it chose, and
// pressing the button converts the file with it, as lintaro-convert with
// the suggested options writes it (tests/cli/expected), and puts it into
// the reading settings.
TEST(Form, ConvertsWithTheSuggestedReadingAndKeepsIt) {
  struct Case {
    const char* fixture;
    const char* drawing;  // in tests/cli/expected
    std::u16string said;
    InputEncoding encoding;
    // The zone the note of longitudes and latitudes drawn in degrees, in
    // an information box, suggests after it; none: no box.
    std::u16string_view zone = {};
  };
  const Case cases[] = {
      {"lidar_x_y_z_intensity.csv", "lidar_by_columns.txt",
       u"座標の列を X 1 列目「X」、Y 2 列目「Y」、Z 3 列目「Z」にする（区切り: 自動）", InputEncoding::kCp932},
      {"gps_track_london_iso_time.csv", "gps_track_by_columns.txt",
       u"座標の列を X 3 列目「longitude」、Y 2 列目「latitude」、Z 4 列目「elevation」にする（区切り: 自動）",
       InputEncoding::kCp932, u"UTM 30N 帯"},
      {"survey_list_one_empty_height.csv", "survey_list_one_empty_height_by_columns.txt",
       u"座標の列を X 3 列目「Easting」、Y 2 列目「Northing」、Z 4 列目「Elevation」にする（区切り: 自動）",
       InputEncoding::kCp932},
      {"keyed_list_name_s2_brace.csv", "keyed_list_by_columns.txt",
       u"座標の列を X 2 列目「X」、Y 3 列目「Y」にする（区切り: 自動）", InputEncoding::kCp932},
      {"tab_lon_lat_code_name_no_heading.txt", "tab_lon_lat_by_columns.txt",
       u"座標の列を X 1 列目、Y 2 列目にする（区切り: 自動）", InputEncoding::kCp932},
      {"survey_heading_point_x_y_height_cp932.csv", "survey_heading_by_columns.txt",
       u"座標の列を X 3 列目「Y」、Y 2 列目「X」、Z 4 列目「標高」にする（区切り: 自動）", InputEncoding::kCp932},
      {"utf8_bom_open_data_lat_lon_in_columns_13_14.csv", "open_data_by_names.txt",
       u"座標の列を X 14 列目「経度」、Y 13 列目「緯度」にする（区切り: 自動）、文字コード: 自動", InputEncoding::kAuto,
       u"平面直角座標系 IX 系"},
      {"semicolon_decimal_comma_lat_lon.csv", "semicolon_decimal_comma_by_columns.txt",
       u"座標の列を X 3 列目「Longitude」、Y 2 列目「Latitude」にする（区切り: セミコロン、小数点: カンマ）",
       InputEncoding::kCp932, u"UTM 32N 帯"},
  };
  for (const Case& c : cases) {
    Form form({Decode, Utf8ToUtf16Test});
    const std::string path = CoreFixture(c.fixture);
    const ConversionAnswer warned = form.Convert(path, u"", DrawingMode::kVextal3D, {});
    ASSERT_TRUE(warned.message) << c.fixture;
    EXPECT_EQ(warned.reading_offer, OfferedReading::kSuggestion) << c.fixture;
    EXPECT_EQ(OfferedReadingCaption(warned.reading_offer), u"この読み方で変換");
    EXPECT_NE(warned.message->text.find(u"\n・「この読み方で変換」: " + c.said), std::u16string::npos) << c.fixture;
    const ConversionAnswer again = form.Convert(path, u"", DrawingMode::kVextal3D, {}, ReadAsOf(warned.reading_offer));
    if (c.zone.empty()) {
      EXPECT_FALSE(again.message) << c.fixture;
    } else {
      ASSERT_TRUE(again.message) << c.fixture;
      EXPECT_EQ(again.message->icon, Message::Icon::kInformation) << c.fixture;
      EXPECT_TRUE(again.message->text.ends_with(Fill(kTryProjection, {c.zone}))) << c.fixture;
    }
    EXPECT_EQ(again.output.Text(), FileText(std::string(LINTARO_CLI_EXPECTED "/") + c.drawing)) << c.fixture;
    EXPECT_TRUE(std::holds_alternative<ByColumns>(form.reading.layout)) << c.fixture;
    EXPECT_EQ(form.reading.input_encoding, c.encoding) << c.fixture;
    // The settings stay: the same file converts the same way again.
    EXPECT_EQ(form.Convert(path, u"", DrawingMode::kVextal3D, {}).output.Text(), again.output.Text()) << c.fixture;
  }
}

// OK in the reading settings converts the file shown again, with them.
TEST(Form, ConvertsAgainWithTheSettingsChosen) {
  Form form({Decode, Utf8ToUtf16Test});
  EXPECT_FALSE(form.ApplySettings(Settings(ColumnNumbers{2, 1, 3}), DrawingMode::kVextal3D, {})) << "no file yet";
  EXPECT_TRUE(std::holds_alternative<ByColumns>(form.reading.layout));
  form.reading = {};
  const std::string path = CoreFixture("point_northing_easting_elevation_description.csv");
  const ConversionAnswer by_lines = form.Convert(path, u"pnezd.csv", DrawingMode::kVextal3D, {});
  EXPECT_TRUE(by_lines.message);
  const std::optional<ConversionAnswer> by_columns =
      form.ApplySettings(Settings(ColumnNumbers{2, 1, 3}), DrawingMode::kVextal3D, {});
  ASSERT_TRUE(by_columns);
  EXPECT_FALSE(by_columns->message);
  EXPECT_EQ(by_columns->output.Text(),
            FileText(LINTARO_CLI_EXPECTED "/point_northing_easting_elevation_by_columns.txt"));
  EXPECT_EQ(form.LastConversion()->segments.size(), 5u);
}

// Settings chosen for one file that do not fit the next: the box says
// what does not fit and which settings are in force, and offers the
// default reading, which pressing its button puts back. The file they were
// chosen for stays quiet.
TEST(Form, TellsOfSettingsChosenForAnotherFile) {
  struct Case {
    const char* chosen_for;
    ColumnNumbers columns;
    std::string next;
    std::u16string why;
  };
  const Case cases[] = {
      {"tab_two_line_heading_empty_cells.txt",
       {1, 2, 3},
       CoreFixture("lidar_x_y_z_intensity.csv"),
       u"2 列目の見出しが「Easting」ではなく「Y」です、3 列目の見出しが「Northing」ではなく「Z」です、4 列目の見出しが"
       u"「Height」ではなく「Intensity」です"},
      {"xyz_blank_separated.xyz",
       {0, 1, 3},
       CoreFixture("keyed_list_name_s2_brace.csv"),
       u"4 列目がありません（いちばん多い行でも 3 列）"},
      {"xyz_blank_separated.xyz", {0, 1, 2}, Fixture("z_column_empty.csv"), u"Z の 3 列目が空です"},
  };
  for (const Case& c : cases) {
    Form form({Decode, Utf8ToUtf16Test});
    const std::string chosen_for = CoreFixture(c.chosen_for);
    form.Convert(chosen_for, u"", DrawingMode::kVextal3D, {true, false});
    const std::optional<ConversionAnswer> fitting =
        form.ApplySettings(Settings(c.columns), DrawingMode::kVextal3D, {true, false});
    ASSERT_TRUE(fitting);
    const ConversionAnswer stale = form.Convert(c.next, u"", DrawingMode::kVextal3D, {});
    ASSERT_TRUE(stale.message) << c.next;
    EXPECT_EQ(stale.reading_offer, OfferedReading::kDefaults) << c.next;
    EXPECT_EQ(OfferedReadingCaption(stale.reading_offer), u"既定の読み方で変換");
    const std::u16string settings = DescribeSettings(form.reading);
    EXPECT_NE(stale.message->text.find(Fill(kWarningStaleSettings, {c.why, settings})), std::u16string::npos) << c.next;
    EXPECT_NE(stale.message->text.find(u"試してみてください:\n" + std::u16string(kTryDefaults)), std::u16string::npos);
    EXPECT_NE(ReportText(*form.LastConversion()).find(u"\n読み込みの設定: " + settings), std::u16string::npos);

    const ConversionAnswer defaults = form.Convert(c.next, u"", DrawingMode::kVextal3D, {}, ReadAs::kDefaults);
    EXPECT_TRUE(IsDefault(form.reading)) << c.next;
    EXPECT_EQ(ChosenColumns(form.reading)->x, c.columns.x) << "the columns kept for going back";
    EXPECT_NE(defaults.reading_offer, OfferedReading::kDefaults) << c.next;
    // Chosen for this file now: no longer stale.
    form.ApplySettings(Settings(c.columns), DrawingMode::kVextal3D, {});
    EXPECT_NE(form.Convert(c.next, u"", DrawingMode::kVextal3D, {}).reading_offer, OfferedReading::kDefaults);
  }
}

// What is drawn and where polylines end come from the reading settings, as
// the core draws them, and last from one conversion to the next and
// through the settings dialog.
TEST(Form, DrawsWhatTheSettingsAskFor) {
  Form form({Decode, Utf8ToUtf16Test});
  form.reading = Settings(ColumnNumbers{2, 1, 3});
  form.reading.drawing = Drawing::kMarks;
  const std::string survey = CoreFixture("survey_point_list_pnezd_descriptions.csv");
  ConversionOptions options;
  options.reading = ReadingWith(form.reading, {});
  OutputArea core;
  Convert(survey, options, core);
  for (int conversion = 0; conversion < 2; ++conversion) {
    const ConversionAnswer answer = form.Convert(survey, u"", DrawingMode::kVextal3D, {});
    EXPECT_EQ(answer.output.Text(), core.Text());
    EXPECT_FALSE(answer.message);
    const ConversionSummary& last = *form.LastConversion();
    EXPECT_EQ(last.segments.size(), 80u);
    EXPECT_TRUE(std::all_of(last.segments.begin(), last.segments.end(), [](const Segment& s) { return s.mark; }));
    EXPECT_TRUE(ReportText(last).ends_with(u"\n描き方: 点の印（幅 0.5、点の範囲から）、印 40 個"));
  }
  // The dialog's draft gives them back as they were.
  form.reading.mark_size = 2;
  form.reading.breaks.nan = true;
  form.reading.line_id_column = 0;
  const ReadingSettings applied = SettingsDraft(form.reading).Applied(form.reading);
  EXPECT_EQ(applied.drawing, Drawing::kMarks);
  EXPECT_EQ(applied.mark_size, 2);
  EXPECT_EQ(applied.breaks, (Breaks{false, true}));
  EXPECT_EQ(applied.line_id_column, 0u);

  // The line id applies to a reading by columns.
  ReadingSettings routes = Settings(ColumnNumbers{2, 3, std::nullopt});
  routes.line_id_column = 0;
  const Reading routes_reading = ReadingWith(routes, {true, false});
  const auto* columns = std::get_if<ByColumns>(&routes_reading.layout);
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(columns->line_id, ColumnRef(std::size_t{0}));
  form.reading = routes;
  form.Convert(CoreFixture("routes_with_route_id.csv"), u"", DrawingMode::kVextal3D, {true, false});
  EXPECT_EQ(form.LastConversion()->segments.size(), 5u);
  EXPECT_TRUE(ReportText(*form.LastConversion()).ends_with(u"\n折れ線 2 本（区切り: 列の値の変化 1 回）"));
  ReadingSettings by_lines;
  by_lines.line_id_column = 0;
  EXPECT_TRUE(std::holds_alternative<ByLines>(ReadingWith(by_lines, {}).layout));

  // Read as SIMA, the parcels are drawn by their records, and the report
  // says what was passed over.
  form.reading = AsSimaSettings();
  form.reading.drawing = Drawing::kClosed;
  form.reading.breaks = {true, true};
  form.Convert(CoreFixture("sima_adjacent_parcels.sim"), u"", DrawingMode::kVextal3D, {});
  const std::u16string report = ReportText(*form.LastConversion());
  EXPECT_NE(report.find(u"\n描き方「閉じた折れ線」は、SIMA として読んだため使っていません"), std::u16string::npos);
  EXPECT_NE(report.find(u"\n折れ線の区切りは、SIMA として読んだため使っていません"), std::u16string::npos);
}

// The lines a multi-segment or NaN file breaks at, read by the line rules,
// are warned of; points far apart for their number get a note, in a box of
// its own kind, that suggests marks.
TEST(Form, WarnsOfBreaksReadAsPointsAndNotesAListOfPoints) {
  Form form({Decode, Utf8ToUtf16Test});
  struct Case {
    const char* fixture;
    ReadingSettings reading;
    Message::Icon icon;
    std::vector<std::u16string> said;
  };
  ReadingSettings broken;
  broken.breaks = {true, true};
  const Case cases[] = {
      {"multisegment_three_lines_hash_header.txt",
       {},
       Message::Icon::kWarning,
       {u"・「>」で始まる行が 3 行あります（3、7、11 行目）。その前後の折れ線をつないで読みました。",
        u"・「#」で始まる行から座標を読みました: 2 行（1、2 行目）", std::u16string(kTryMultisegment)}},
      {"coastline_nan_pieces.txt",
       {},
       Message::Icon::kWarning,
       {u"・NaN の行が 2 行あります（4、8 行目）。そこで折れ線を切らずに読みました。", std::u16string(kTryNan)}},
      {"survey_point_list_pnezd_descriptions.csv",
       Settings(ColumnNumbers{2, 1, 3}),
       Message::Icon::kInformation,
       {u"・点が、その数に比べて離れています（線分の長さの中央値が、点を範囲に均等に並べたときの間隔の 2.5 "
        u"倍）。点の一覧かもしれません。",
        std::u16string(kTryMarks)}},
      {"multisegment_three_lines_hash_header.txt", broken, Message::Icon::kWarning, {}},
      {"coastline_nan_pieces.txt", broken, Message::Icon::kWarning, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    form.reading = c.reading;
    const ConversionAnswer answer = form.Convert(CoreFixture(c.fixture), u"", DrawingMode::kVextal3D, {});
    if (c.said.empty()) {
      EXPECT_FALSE(answer.message);
      continue;
    }
    ASSERT_TRUE(answer.message);
    EXPECT_EQ(answer.message->icon, c.icon);
    EXPECT_EQ(answer.offer, OfferedButton::kSettings);
    for (const std::u16string& line : c.said) {
      EXPECT_NE(answer.message->text.find(line), std::u16string::npos) << line.size();
    }
  }
  form.reading = broken;
  form.Convert(CoreFixture("multisegment_three_lines_hash_header.txt"), u"", DrawingMode::kVextal3D, {});
  EXPECT_TRUE(ReportText(*form.LastConversion())
                  .ends_with(u"\n折れ線 3 本（区切り: 「>」の行 3 行、NaN の行 0 行）\n"
                             u"「#」の注釈の行 2 行を読み飛ばしました: 1、2 行目"));
}

// Degrees drawn in metres with the settings' projection: each fixture in
// the projection library's figures, within a millimetre, as the core draws
// it; the report says the zone, utm:auto the one of the points' centre;
// what is no point in degrees and points far from the zone are warned of,
// with the zone the points' centre suggests.
TEST(Form, DrawsDegreesInMetresWithTheSettingsProjection) {
  struct Case {
    const char* fixture;
    const char* figures;
    ColumnNumbers columns;
    Projection projection;
    std::u16string report;             // the report's last lines
    std::vector<std::u16string> said;  // lines of the warning box; none: no box
  };
  constexpr Projection kZoneIX{Projection::Kind::kJgd2011, 9, false};
  const std::u16string zone_ix = u"\n平面直角座標系 IX 系に投影（x = Y 東、y = X 北、メートル）";
  const Case cases[] = {
      {"utf8_bom_open_data_tokyo_places.csv",
       "utf8_bom_open_data_tokyo_places.expected.jgd2011_9.tsv",
       {2, 1, {}},
       kZoneIX,
       zone_ix,
       {}},
      {"gps_track_london_iso_time.csv",
       "gps_track_london_iso_time.expected.utm_30n.tsv",
       {2, 1, 3},
       {Projection::Kind::kUtmAuto, 0, false},
       u"\nUTM 30N 帯（点の中心の帯）に投影（x = 東距、y = 北距、メートル）",
       {}},
      {"degrees_latitude_95.csv",
       "degrees_latitude_95.expected.jgd2011_9.tsv",
       {2, 1, {}},
       kZoneIX,
       zone_ix + u"\n度の座標ではなく飛ばした行 1 行: 3 行目",
       {u"・緯度が 90 度を、経度が 180 度を超えていて度の座標ではない行を飛ばしました: 1 行（3 行目）。",
        std::u16string(kTryNoProjection)}},
      {"zone_ix_square_lon_lat.csv",
       "zone_ix_square_lon_lat.expected.jgd2011_1.tsv",
       {0, 1, {}},
       {Projection::Kind::kJgd2011, 1, false},
       u"\n平面直角座標系 I 系に投影（x = Y 東、y = X 北、メートル）\n系の範囲の外の点 5 個: 2、3、4、5、6 行目",
       {u"・平面直角座標系 I 系の範囲（中央の経線から経度 4 度まで、その系の緯度）の外の点があります: 5 "
        u"個（2、3、4、5、6 "
        u"行目）。点の中心は平面直角座標系 IX 系にあります。",
        u"・「読み込みの設定」の座標の変換で平面直角座標系 IX 系を選ぶ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.figures);
    Form form({Decode, Utf8ToUtf16Test});
    form.reading = Projected(Settings(c.columns, std::nullopt, InputEncoding::kAuto), c.projection);
    const std::string path = CoreFixture(c.fixture);
    const ConversionAnswer answer = form.Convert(path, u"", DrawingMode::kVextal3D, {});
    ConversionOptions options;
    options.reading = ReadingWith(form.reading, {});
    options.input_encoding = InputEncoding::kAuto;
    OutputArea core;
    Convert(path, options, core);
    EXPECT_EQ(answer.output.Text(), core.Text());
    testing_support::ExpectFigures(testing_support::PolylinePoints(form.LastConversion()->segments),
                                   testing_support::ReadProjectionFigures(CoreFixture(c.figures)), true);
    const std::u16string report = ReportText(*form.LastConversion());
    EXPECT_TRUE(report.ends_with(c.report)) << report.size();
    EXPECT_TRUE(PreviewReportText(form.LastConversion().get()).ends_with(c.report));
    if (c.said.empty()) {
      EXPECT_FALSE(answer.message);
      continue;
    }
    ASSERT_TRUE(answer.message);
    EXPECT_EQ(answer.message->icon, Message::Icon::kWarning);
    for (const std::u16string& line : c.said) {
      EXPECT_NE(answer.message->text.find(line), std::u16string::npos) << line.size();
    }
  }
}

// What the settings dialog needs of the projection: the zones the last
// file's points suggest, and the list of the zones with the suggested one
// marked; the settings' projection described, kept by the dialog's draft,
// and left by the default reading.
TEST(Form, TheProjectionForTheSettingsDialog) {
  Form form({Decode, Utf8ToUtf16Test});
  form.reading = Settings(ColumnNumbers{2, 1, {}}, std::nullopt, InputEncoding::kAuto);
  form.Convert(CoreFixture("utf8_bom_open_data_tokyo_places.csv"), u"", DrawingMode::kVextal, {});
  const SuggestedZones zones = SuggestedZonesOf(form.LastConversion()->result.report);
  EXPECT_EQ(zones.plane_rectangular, 9);
  EXPECT_EQ(zones.utm, (Projection{Projection::Kind::kUtm, 54, false}));
  form.reading = {};
  form.Convert(CoreFixture("utf8_bom_open_data_tokyo_places.csv"), u"", DrawingMode::kVextal, {});
  EXPECT_FALSE(SuggestedZonesOf(form.LastConversion()->result.report).utm) << "by lines the points are not looked at";

  const std::u16string item = ZoneItemText(PlaneRectangularZoneNumbered(9), true, Utf8ToUtf16Test);
  EXPECT_TRUE(item.starts_with(u"IX 系: 東京都（XIV系、XVIII系及びXIX系に規定する区域を除く。）　福島県"));
  EXPECT_TRUE(item.ends_with(u"神奈川県（点の中心）"));
  EXPECT_EQ(ZoneItemText(PlaneRectangularZoneNumbered(3), false, Utf8ToUtf16Test), u"III 系: 山口県　島根県　広島県");

  ReadingSettings settings = Settings(ColumnNumbers{2, 1, {}});
  for (const auto& [projection, described] :
       {std::pair{Projection{Projection::Kind::kJgd2011, 9, false}, u"、座標の変換: 平面直角座標系 IX 系"},
        std::pair{Projection{Projection::Kind::kUtm, 1, true}, u"、座標の変換: UTM 1S 帯"},
        std::pair{Projection{Projection::Kind::kUtmAuto, 0, false}, u"、座標の変換: UTM（点の中心の帯）"}}) {
    settings.projection = projection;
    EXPECT_TRUE(DescribeSettings(settings).ends_with(described));
    EXPECT_FALSE(IsDefault(settings));
    EXPECT_EQ(ReadingWith(settings, {}).projection, projection);
    EXPECT_EQ(SettingsDraft(settings).Applied(settings).projection, projection);
    EXPECT_EQ(WithDefaults(settings).projection, Projection{});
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
  const ReadingSettings blank = Settings(ColumnNumbers{0, 1, std::nullopt}, CellSeparator::kBlank);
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

// The grid of the file converted last, chosen or dropped: the one the
// settings' OK converts again.
TEST(SettingsGrid, OfTheFileConvertedLast) {
  Form form({Decode, MarkedUtf8});
  EXPECT_EQ(form.SettingsGridOf({}).why_empty, kNoFileForGrid);
  form.FileChosen(Fixture("two_polylines.csv"), u"", DrawingMode::kVextal3D, {});
  EXPECT_EQ(form.SettingsGridOf({}).rows.size(), 6u);
  form.FileChosen(CoreFixture("empty.txt"), u"", DrawingMode::kVextal3D, {});
  EXPECT_EQ(form.SettingsGridOf({}).why_empty, kGridNoLines);
}

TEST(SettingsGrid, ReadAgainWhenTheEncodingChanges) {
  const SettingsDraft shown;
  SettingsDraft now = shown;
  now.SetFormat(ReadingFormat::kSima);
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
  for (const std::uint64_t line : {4, 10, 11}) report.ignored_lines.Add(line);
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
  report.reading.input = {InputEncoding::kUtf8, true, false};
  report.reader = ColumnsReport{ColumnNumbers{13, 12, 3}, CellSeparator::kTab, false, {}};
  report.reading.not_applied.first_column = true;
  EXPECT_EQ(ReportText(summary, 1),
            u"3 行を読み込み（見出し 0 行、空行 0 行、数値が足りず無視 0 行）\n"
            u"線分 1 本を出力（LINE2D 1 本、LINE3D 0 本）、長さ 0 で省略 0 本\n"
            u"数字のない欄から読んだ座標 3 個: 1 行目ほか 1 行\n"
            u"無限大 (INF) の座標 1 個: 2 行目\n"
            u"文字コード: UTF-8（自動判別）\n"
            u"座標の列: X 14 列目、Y 13 列目、Z 4 列目（区切り: タブ）\n"
            u"「第1列無視」は、座標の列を指定したため使っていません");
  report.reading.input = {InputEncoding::kCp932, false, true};
  EXPECT_NE(ReportText(summary).find(u"\nUTF-8 のファイルを Shift-JIS として読みました\n"), std::u16string::npos);
  // The preview's note of what cannot be drawn stays with the segments.
  summary.segments = {{{0, 0, 0}, {std::numeric_limits<double>::infinity(), 1, 0}, SegmentKind::kLine2D, true}};
  EXPECT_NE(PreviewReportText(&summary).find(u"0 本。無限大の座標を含む 1 本は描けません\n"), std::u16string::npos);
}

// What the line rules read from fields of more than a number, the segment
// lines like points, and by columns what was passed over.
TEST(ReportText, NamesWhatWasReadWrongAndPassedOver) {
  ConversionSummary summary;
  ConversionReport& report = summary.result.report;
  report.lines_read = 9;
  report.text_coordinates = {2, 2, {3, 5}, 5};
  report.numbered_segment_lines = {2, 2, {1, 2}, 2};
  report.described_segment_lines = {1, 1, {2}, 2};
  EXPECT_TRUE(
      ReportText(summary).ends_with(u"\n数のほかの文字もある欄から読んだ座標 2 個: 3、5 行目\n"
                                    u"先頭の欄が 1 ずつ増える線分の行 2 行: 1、2 行目\n"
                                    u"説明の入った線分の行 1 行: 2 行目"));
  ColumnsReport columns{ColumnNumbers{1, 0, 2}, CellSeparator::kSemicolon, false};
  columns.decimal = DecimalMark::kComma;
  columns.not_numbers = {1, 1, {4}, 4};
  columns.dropped = {1, 1, {6}, 6};
  columns.flat_points = {1, 1, {8}, 8};
  report = {};
  report.reader = columns;
  EXPECT_TRUE(
      ReportText(summary).ends_with(u"\n座標の列: X 2 列目、Y 1 列目、Z 3 列目（区切り: セミコロン、小数点: カンマ）\n"
                                    u"数のほかの文字があり飛ばした行 1 行: 4 行目\n"
                                    u"折れ線の途中で飛ばした行 1 行: 6 行目\n"
                                    u"高さのない点 1 個: 8 行目"));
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
