// The window's behaviour without a toolkit: what choosing a file gives the
// window to show, what it keeps, and the report's text.
#include "window/form.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/code_page.h"
#include "window/conversion_summary.h"
#include "window/form_layout.h"
#include "window/message_texts.h"

namespace lintaro::window {
namespace {

std::string Fixture(std::string_view name) { return std::string(LINTARO_WINDOW_FIXTURES "/") + std::string(name); }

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
  const ConversionAnswer labelled = form.Convert(Fixture("labelled_points.csv"), u"labelled_points.csv", DrawingMode::kVextal, {true, true});
  EXPECT_FALSE(labelled.message);
  EXPECT_EQ(labelled.output.Text(), "#DRAW\r\n\x81\x40LINE\x81\x40" "2,0, 2,2\r\n");
  const auto& last = form.LastConversion();
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->opened);
  EXPECT_EQ(last->result.report.mode, DrawingMode::kVextal);
  EXPECT_TRUE(last->result.report.heading_skipped);
  ASSERT_EQ(last->segments.size(), 1u);
  EXPECT_EQ(last->segments[0].to[1], 2.0);

  form.decimal_separator = ',';
  const ConversionAnswer fractions = form.Convert(Fixture("fractions.csv"), u"fractions.csv", DrawingMode::kVextal3D, {});
  EXPECT_EQ(fractions.output.Text(), "#VAR\r\n\x81\x40n\r\n#DRAW\r\n\x81\x40LINE2D\x81\x40n, 0,0, 1,5,2,25\r\n");
  EXPECT_EQ(form.LastConversion()->result.report.mode, DrawingMode::kVextal3D);
}

TEST(Form, AStoppedConversionKeepsItsOutputAndWarns) {
  Form form({Decode, Utf8ToUtf16Test});
  const ConversionAnswer answer = form.Convert(Fixture("overflow_at_line_3.csv"), u"overflow_at_line_3.csv", DrawingMode::kVextal3D, {});
  EXPECT_EQ(answer.output.Text(), "#VAR\r\n\x81\x40n\r\n#DRAW\r\n\x81\x40LINE2D\x81\x40n, 0,0, 1,1\r\n");
  ASSERT_TRUE(answer.message);
  EXPECT_EQ(answer.message->icon, Message::Icon::kWarning);
  EXPECT_EQ(answer.message->caption, u"Lintaro");
  EXPECT_EQ(answer.message->text, StopWarningText(form.LastConversion()->result));
  EXPECT_EQ(form.LastConversion()->result.line, 3u);
}

TEST(Form, AFileThatCannotBeOpenedLeavesTheHeaderAndTheErrorBox) {
  Form form({Decode, Utf8ToUtf16Test});
  const ConversionAnswer answer = form.Convert(Fixture("no_such_file.csv"), u"C:\\座標\\no_such_file.csv",
                                               DrawingMode::kVextal, {});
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

TEST(Form, ErrorBoxDecodesAndTakesItsFullStop) {
  const Form form({Decode, Utf8ToUtf16Test});
  EXPECT_EQ(form.ErrorMessage(std::runtime_error("\x83G\x83\x89\x81[")).text, u"エラー.");
  EXPECT_EQ(form.ErrorMessage(std::runtime_error("I/O \x83G\x83\x89\x81[ (103)")).text, u"I/O エラー (103)");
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
