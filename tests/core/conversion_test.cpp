/*
 * Tests the line-to-command conversion on its results. Each test converts a fixture or text
 * written to a temporary file into an OutputArea, splits that area into CR LF lines, and compares
 * them with the mode's header followed by expected LINE, LINE2D or LINE3D lines. Other tests check
 * the ConversionResult: whether it completed, the stop reason, the line number where it stopped,
 * and the report counts. Segment tests hang a SegmentRecorder on the options' observer and rebuild
 * each command from the doubles it received, tying what is handed out to what is written.
 */
#include "core/conversion.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/line_reader.h"
#include "core/number_text.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::Fixture;
using testing_support::TemporaryFile;
using Lines = std::vector<std::string>;
using enum DrawingMode;

// An empty text gives no lines. A trailing fragment without CR LF fails the expectation and is
// dropped, so a missing line end is reported once instead of giving a misleading last line.
Lines SplitOutput(std::string_view text) {
  Lines lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
    if (end == std::string::npos) break;
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

struct Outcome {
  Lines lines;
  ConversionResult result;
};

// Areas of 64 bytes or more are prefilled with a stale line. Every expectation compares against
// the header and commands alone, so any leftover text shows up as a failure. Smaller areas are not
// prefilled, so tiny capacities keep all their bytes for the conversion. The caller's mode always
// overrides options.mode.
Outcome ConvertPath(DrawingMode mode, const std::string& path, ConversionOptions options = {},
                    std::size_t capacity = OutputArea::kDefaultCapacity) {
  OutputArea area(capacity);
  if (capacity >= 64) area.AppendLine("left over from before");
  options.mode = mode;
  const ConversionResult result = Convert(path, options, area);
  return {SplitOutput(area.Text()), result};
}

// The options of the line rules with `skips`, writing `separator`.
ConversionOptions Skipping(const LineSkips& skips, char separator = '.') {
  ConversionOptions options;
  options.reading.skips = skips;
  options.decimal_separator = separator;
  return options;
}

Outcome ConvertText(DrawingMode mode, const std::string& contents, ConversionOptions options = {},
                    std::size_t capacity = OutputArea::kDefaultCapacity) {
  TemporaryFile file(contents);
  return ConvertPath(mode, file.path(), options, capacity);
}

// Ideographic space, as every command line uses it.
const std::string kIs = "\x81\x40";
// The LINE2D and LINE3D forms carry "n, " before the numbers, matching the "n" the 3D header
// declares under #VAR.
std::string Line(const std::string& numbers) { return kIs + "LINE" + kIs + numbers; }
std::string Line2D(const std::string& numbers) { return kIs + "LINE2D" + kIs + "n, " + numbers; }
std::string Line3D(const std::string& numbers) { return kIs + "LINE3D" + kIs + "n, " + numbers; }
const Lines kVextalHeader{"#DRAW"};
const Lines kVextal3DHeader{"#VAR", kIs + "n", "#DRAW"};
const Lines& Header(DrawingMode mode) { return mode == kVextal ? kVextalHeader : kVextal3DHeader; }

Lines With(const Lines& header, const Lines& commands) {
  Lines all = header;
  all.insert(all.end(), commands.begin(), commands.end());
  return all;
}

// Both fixtures must give identical commands, so CR LF and LF line ends read alike.
TEST(ConvertLines, WorkedExample) {
  const Outcome outcome = ConvertPath(kVextal, Fixture("crlf_line_ends.txt"));
  EXPECT_TRUE(outcome.result.Completed());
  EXPECT_EQ(outcome.lines,
            With(kVextalHeader, {Line("0,0, 10,0"), Line("10,0, 10,10"), Line("6,7, 8,9"), Line("8,9, 1.5,-2")}));
  EXPECT_EQ(ConvertPath(kVextal, Fixture("lf_line_ends.txt")).lines, outcome.lines);
}

// Trace: "0,0" to "1,0" are both two-valued, giving LINE2D. "1,1,5" has a z, so its segment is
// LINE3D from 1,0,0. "2,1" after it is still LINE3D with z 0, since one end had three values.
// "3,1" gives LINE2D. The blank line ends the polyline. "4,4,5,5,9" is a segment whose fifth value
// is ignored. "5,5,0" equals 5,5 and draws nothing, yet its z makes the step to "6,6" LINE3D.
TEST(ConvertLines3D, WorkedExample) {
  const Outcome outcome = ConvertText(kVextal3D, "0,0\n1,0\n1,1,5\n2,1\n3,1\n\n0,0,0,1,1,1\n4,4,5,5,9\n5,5,0\n6,6\n");
  EXPECT_TRUE(outcome.result.Completed());
  EXPECT_EQ(outcome.lines, With(kVextal3DHeader,
                                {Line2D("0,0, 1,0"), Line3D("1,0,0, 1,1,5"), Line3D("1,1,5, 2,1,0"), Line2D("2,1, 3,1"),
                                 Line3D("0,0,0, 1,1,1"), Line2D("4,4, 5,5"), Line3D("5,5,0, 6,6,0")}));
}

struct ModeCase {
  const char* name;
  DrawingMode mode;
  std::string input;
  Lines commands;
  ConversionOptions options = {};
};

// Each ModeCase converts its input with its own options and must complete with exactly its
// commands after the header.
class ModeRules : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeRules, Commands) {
  const ModeCase& c = GetParam();
  const Outcome outcome = ConvertText(c.mode, c.input, c.options);
  EXPECT_TRUE(outcome.result.Completed());
  EXPECT_EQ(outcome.lines, With(Header(c.mode), c.commands));
}

const ConversionOptions kSkipLine = Skipping({true, false});
const ConversionOptions kSkipColumn = Skipping({false, true});
// Writes a comma as the decimal separator, so 1.5 comes out as "1,5" inside the comma-separated
// numbers.
const ConversionOptions kComma = Skipping({}, ',');

// The name field becomes the test name, so names must be unique identifiers. The tolerance cases
// show that gaps of 1e-13 and about 1e-12 draw nothing while 2e-12 draws. A zero-length segment
// like "3,3,3,3" draws nothing but still moves the current point. Unparsable numbers such as a
// date read as 0. Without the skip options, a heading like "x,y" reads as the point 0,0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModeRules,
    testing::Values(
        ModeCase{"vextal_single_point", kVextal, "1,2\n", {}},
        ModeCase{"vextal_within_tolerance", kVextal, "0,0\n1e-13,0\n", {}},
        ModeCase{"vextal_beyond_tolerance", kVextal, "0,0\n2e-12,0\n", {Line("0,0, 2E-12,0")}},
        ModeCase{"vextal_exactly_tolerance", kVextal, "0.5,0\n0.500000000001,0\n", {}},
        ModeCase{"vextal_degenerate_segment_moves_point", kVextal, "3,3,3,3\n4,4\n", {Line("3,3, 4,4")}},
        ModeCase{"vextal_third_value_ignored", kVextal, "0,0,9\n1,1,9\n", {Line("0,0, 1,1")}},
        ModeCase{"vextal_five_values_segment", kVextal, "1,2,3,4,5\n", {Line("1,2, 3,4")}},
        ModeCase{"vextal_segment_replaces_point", kVextal, "9,9\n1,2,3,4\n5,6\n", {Line("1,2, 3,4"), Line("3,4, 5,6")}},
        ModeCase{"vextal_label_column", kVextal, "P1,10,20\nP2,10\nP3,30,40\n", {Line("10,20, 30,40")}, kSkipColumn},
        ModeCase{"vextal_heading_reads_as_origin", kVextal, "x,y\n1,1\n", {Line("0,0, 1,1")}},
        ModeCase{"vextal_heading_skipped", kVextal, "x,y\n1,1\n2,2\n", {Line("1,1, 2,2")}, kSkipLine},
        ModeCase{"vextal_numeric_first_line_skipped", kVextal, "5,5\n1,1\n2,2\n", {Line("1,1, 2,2")}, kSkipLine},
        ModeCase{"vextal_blank_first_line_skipped", kVextal, "\n1,1\n2,2\n", {Line("1,1, 2,2")}, kSkipLine},
        ModeCase{"vextal_trailing_comma_still_point", kVextal, "1,2,\n3,4,\n", {Line("1,2, 3,4")}},
        ModeCase{"vextal_blank_line_ends_polyline",
                 kVextal,
                 "0,0\n1,1\n \t\x81\x40\n5,5\n6,6\n",
                 {Line("0,0, 1,1"), Line("5,5, 6,6")}},
        ModeCase{"vextal_word_line_keeps_polyline", kVextal, "0,0\nend\n7\n1,1\n", {Line("0,0, 1,1")}},
        ModeCase{"vextal_infinity_written", kVextal, "0,0\n1e6000,-1e6000\n", {Line("0,0, INF,-INF")}},
        ModeCase{"vextal_decimal_comma", kVextal, "0,0\n1.5,-2.25\n", {Line("0,0, 1,5,-2,25")}, kComma},
        ModeCase{"vextal_blanks_and_quotes", kVextal, "\"1.5\" \"2\"\n 3\t4 \n", {Line("1.5,2, 3,4")}},
        ModeCase{"vextal_units_and_labels", kVextal, "x=1m,y=2m\nx=3m,y=4m\n", {Line("1,2, 3,4")}},
        ModeCase{"vextal_bad_numbers_are_zero", kVextal, "1,1\n2005-01-02,\x82\x50\n", {Line("1,1, 0,0")}},
        ModeCase{"3d_blank_lines_only", kVextal3D, "\n  \n\x81\x40\n", {}},
        ModeCase{"3d_flat_after_zero_z", kVextal3D, "1,1,0\n1,1\n2,2\n", {Line2D("1,1, 2,2")}},
        ModeCase{
            "3d_2d_segment_flattens", kVextal3D, "1,1,5\n2,2,3,3\n4,4\n", {Line2D("2,2, 3,3"), Line2D("3,3, 4,4")}},
        ModeCase{"3d_differ_in_z_only", kVextal3D, "1,1,1\n1,1,1.00000000001\n", {Line3D("1,1,1, 1,1,1.00000000001")}},
        ModeCase{"3d_z_within_tolerance", kVextal3D, "1,1,1\n1,1,1.0000000000001\n", {}},
        ModeCase{
            "3d_trailing_comma_is_3d", kVextal3D, "0,0\n1,1,\n2,2\n", {Line3D("0,0,0, 1,1,0"), Line3D("1,1,0, 2,2,0")}},
        ModeCase{"3d_trailing_comma_space_is_flat", kVextal3D, "0,0\n1,1, \n", {Line2D("0,0, 1,1")}},
        ModeCase{"3d_label_column",
                 kVextal3D,
                 "S,1,2,3,4,5,6\nP,7,8,9\n",
                 {Line3D("1,2,3, 4,5,6"), Line3D("4,5,6, 7,8,9")},
                 kSkipColumn},
        ModeCase{"3d_segment_end_continues",
                 kVextal3D,
                 "0,0,0,1,1,1\n2,2\n",
                 {Line3D("0,0,0, 1,1,1"), Line3D("1,1,1, 2,2,0")}},
        ModeCase{"3d_degenerate_3d_segment", kVextal3D, "1,1,1,1,1,1\n2,2\n", {Line3D("1,1,1, 2,2,0")}},
        ModeCase{"3d_seven_values_segment", kVextal3D, "1,2,3,4,5,6,7\n", {Line3D("1,2,3, 4,5,6")}},
        ModeCase{"3d_cp932_labels",
                 kVextal3D,
                 "\x93\x5f\x94\xd4,X,Y\n\x93\x5f"
                 "1,1.5,2\n\x93\x5f"
                 "2,3,4\n",
                 {Line2D("1.5,2, 3,4")},
                 Skipping({true, true})}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// Collects what the conversion hands out.
class SegmentRecorder final : public SegmentObserver {
 public:
  void OnSegment(const Segment& segment) override { segments.push_back(segment); }
  // Holds the segments in the order the conversion handed them out.
  std::vector<Segment> segments;
};

// A report in one line, so that a table can state it and a failure shows it.
std::string Describe(const ConversionReport& r) {
  std::ostringstream out;
  out << "read " << r.lines_read << " heading " << r.heading_skipped << " blank " << r.blank_lines << " ignored "
      << r.ignored_lines.count << " [";
  // The ignored line numbers are joined with commas, with none before the first.
  for (std::size_t i = 0; i < r.ignored_lines.first_lines.size(); ++i)
    out << (i == 0 ? "" : ",") << r.ignored_lines.first_lines[i];
  out << "] LINE " << r.line_commands << " LINE2D " << r.line2d_commands << " LINE3D " << r.line3d_commands << " zero "
      << r.zero_length_segments;
  return out.str();
}

// The command line a segment stands for, built from its doubles.
std::string CommandFor(const Segment& segment) {
  // Only LINE3D segments carry a third coordinate. The others are written with x and y only.
  const std::size_t n = segment.kind == SegmentKind::kLine3D ? 3 : 2;
  const auto point = [n](const std::array<double, 3>& p) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
      if (i != 0) text += ',';
      text += NumberText(p[i], '.');
    }
    return text;
  };
  // A segment that is not 3D must hand out z as exactly 0.
  if (segment.kind != SegmentKind::kLine3D) {
    EXPECT_EQ(segment.from[2], 0.0);
    EXPECT_EQ(segment.to[2], 0.0);
  }
  const std::string numbers = point(segment.from) + ", " + point(segment.to);
  switch (segment.kind) {
    case SegmentKind::kLine:
      return Line(numbers);
    case SegmentKind::kLine2D:
      return Line2D(numbers);
    case SegmentKind::kLine3D:
      return Line3D(numbers);
  }
  // Reached only for a kind outside the three cases; the empty line then fails the comparison.
  return {};
}

struct ReportCase {
  const char* name;
  const char* fixture;
  DrawingMode mode;
  ConversionOptions options;
  std::string report;
};

// Each case's expected report is written as a Describe string, so one comparison covers every
// count and the ignored-line list.
TEST(ConversionReport, CountsEveryKindOfLine) {
  const ConversionOptions both = Skipping({true, true});
  const ReportCase cases[] = {
      {"vextal",
       "every_kind_of_line.csv",
       kVextal,
       {},
       "read 12 heading 0 blank 2 ignored 2 [4,10] LINE 4 LINE2D 0 LINE3D 0 zero 2"},
      {"3d",
       "every_kind_of_line.csv",
       kVextal3D,
       {},
       "read 12 heading 0 blank 2 ignored 2 [4,10] LINE 0 LINE2D 2 LINE3D 2 zero 2"},
      {"vextal_first_line", "every_kind_of_line.csv", kVextal, kSkipLine,
       "read 12 heading 1 blank 2 ignored 2 [4,10] LINE 3 LINE2D 0 LINE3D 0 zero 2"},
      {"3d_first_line", "every_kind_of_line.csv", kVextal3D, kSkipLine,
       "read 12 heading 1 blank 2 ignored 2 [4,10] LINE 0 LINE2D 1 LINE3D 2 zero 2"},
      {"vextal_first_column", "every_kind_of_line.csv", kVextal, kSkipColumn,
       "read 12 heading 0 blank 2 ignored 6 [1,2,3,4,7,10] LINE 2 LINE2D 0 LINE3D 0 zero 1"},
      {"3d_first_column", "every_kind_of_line.csv", kVextal3D, kSkipColumn,
       "read 12 heading 0 blank 2 ignored 6 [1,2,3,4,7,10] LINE 0 LINE2D 1 LINE3D 1 zero 1"},
      {"vextal_labelled", "every_kind_labelled.csv", kVextal, both,
       "read 13 heading 1 blank 2 ignored 2 [5,11] LINE 4 LINE2D 0 LINE3D 0 zero 2"},
      {"3d_labelled", "every_kind_labelled.csv", kVextal3D, both,
       "read 13 heading 1 blank 2 ignored 2 [5,11] LINE 0 LINE2D 2 LINE3D 2 zero 2"},
      // Without the options the labels read as numbers: more is drawn, and wrong.
      {"vextal_labelled_options_forgotten",
       "every_kind_labelled.csv",
       kVextal,
       {},
       "read 13 heading 0 blank 2 ignored 1 [5] LINE 9 LINE2D 0 LINE3D 0 zero 1"},
      {"3d_labelled_options_forgotten",
       "every_kind_labelled.csv",
       kVextal3D,
       {},
       "read 13 heading 0 blank 2 ignored 1 [5] LINE 0 LINE2D 2 LINE3D 7 zero 1"},
      {"empty_file_no_heading", "empty.txt", kVextal3D, kSkipLine,
       "read 0 heading 0 blank 0 ignored 0 [] LINE 0 LINE2D 0 LINE3D 0 zero 0"},
  };
  for (const ReportCase& c : cases) {
    SegmentRecorder recorder;
    ConversionOptions options = c.options;
    options.observer = &recorder;
    const Outcome outcome = ConvertPath(c.mode, Fixture(c.fixture), options);
    EXPECT_TRUE(outcome.result.Completed()) << c.name;
    EXPECT_EQ(Describe(outcome.result.report), c.report) << c.name;
    // The segments handed out are the numbers of the code, one per command.
    const std::size_t header = Header(c.mode).size();
    // The check is an assertion because the loop below indexes output lines by segment position; a
    // length mismatch would read past the end.
    ASSERT_EQ(recorder.segments.size() + header, outcome.lines.size()) << c.name;
    EXPECT_EQ(recorder.segments.size(), outcome.result.report.SegmentsWritten()) << c.name;
    for (std::size_t i = 0; i < recorder.segments.size(); ++i) {
      // Rebuilding each line from the segment's doubles shows that the written numbers and the
      // numbers handed out agree, segment by segment.
      EXPECT_EQ(CommandFor(recorder.segments[i]), outcome.lines[header + i]) << c.name << " segment " << i;
    }
  }
}

TEST(ConversionReport, SegmentsKeepEveryBitOfTheirNumbers) {
  SegmentRecorder recorder;
  ConversionOptions options;
  options.observer = &recorder;
  const Outcome outcome = ConvertText(kVextal3D, "0.1,0.2,0.3\n123456.78901234567,-1e-300,1e6000\n", options);
  ASSERT_EQ(recorder.segments.size(), 1u);
  // The text rounds 123456.78901234567 to 123456.789012346, and 1e6000 is written as INF.
  EXPECT_EQ(outcome.lines.back(), Line3D("0.1,0.2,0.3, 123456.789012346,-1E-300,INF"));
  const Segment& s = recorder.segments.front();
  EXPECT_EQ(s.from, (std::array<double, 3>{0.1, 0.2, 0.3}));
  // The segment keeps the parsed doubles, not the rounded text. 1e6000 arrives as HUGE_VAL.
  EXPECT_EQ(s.to, (std::array<double, 3>{123456.78901234567, -1e-300, HUGE_VAL}));
}

TEST(ConversionReport, PolylineStarts) {
  struct Case {
    const char* name;
    DrawingMode mode;
    std::string input;
    std::vector<bool> starts;
  };
  // Trace of "segment_lines_start_anew": 0,0 to 1,0 starts a polyline. The segment line "1,0,2,2"
  // starts another. "3,3" continues from 2,2. "3,3,4,4" starts again. A zero-length segment line
  // draws nothing, but the next point still starts a fresh polyline from its end.
  const Case cases[] = {
      {"polyline_then_blank", kVextal, "0,0\n1,0\n2,0\n\n5,5\n6,6\n7,7\n", {true, false, true, false}},
      {"ignored_line_keeps_polyline", kVextal, "0,0\n1,0\nword\n2,0\n", {true, false}},
      {"zero_length_keeps_polyline", kVextal, "0,0\n1,0\n1,0\n2,0\n", {true, false}},
      {"segment_lines_start_anew", kVextal, "0,0\n1,0\n1,0,2,2\n3,3\n3,3,4,4\n", {true, true, false, true}},
      {"zero_length_segment_then_point", kVextal, "0,0\n1,0\n3,3,3,3\n4,4\n", {true, true}},
      {"3d_kinds_do_not_break_polyline", kVextal3D, "0,0\n1,0\n1,1,5\n2,1\n3,1\n", {true, false, false, false}},
      {"3d_segment_lines", kVextal3D, "0,0,0,1,1,1\n2,2\n4,4,5,5\n6,6\n", {true, false, true, false}},
  };
  for (const Case& c : cases) {
    SegmentRecorder recorder;
    ConversionOptions options;
    options.observer = &recorder;
    ConvertText(c.mode, c.input, options);
    std::vector<bool> starts;
    for (const Segment& s : recorder.segments) starts.push_back(s.starts_polyline);
    EXPECT_EQ(starts, c.starts) << c.name;
  }
}

TEST(ConversionReport, ListsIgnoredLinesUpToItsBound) {
  std::string input;
  for (int i = 0; i < 1500; ++i) input += "x\n";
  // With the first line skipped as a heading, the other 1499 "x" lines are counted as ignored.
  const Outcome outcome = ConvertText(kVextal, input, kSkipLine);
  const ConversionReport& report = outcome.result.report;
  EXPECT_EQ(report.ignored_lines.count, 1499u);
  ASSERT_EQ(report.ignored_lines.first_lines.size(), LinesFound::kListedLines);
  EXPECT_EQ(report.ignored_lines.first_lines.front(), 2u);
  EXPECT_EQ(report.ignored_lines.first_lines.back(), 1001u);
}

struct FileCase {
  const char* fixture;
  ConversionOptions options;
  Lines commands;
};

TEST(ConversionFrame, LineRulesFromFixtures) {
  const FileCase cases[] = {
      {"empty.txt", {}, {}},
      {"empty.txt", kSkipLine, {}},
      {"bare_cr.txt", {}, {Line("1,23, 45,6")}},  // one line "1,23,45,6": a segment
      {"bare_cr.txt", kSkipLine, {}},
      {"ctrl_z.txt", {}, {Line("0,0, 1,1")}},
      {"ctrl_z_inside_line.txt", {}, {Line("0,0, 1,1")}},
      {"no_final_line_end.txt", {}, {Line("0,0, 1,1")}},
      {"nul_byte.txt", {}, {Line("1,2, 4,5")}},
  };
  for (const auto& c : cases) {
    const Outcome outcome = ConvertPath(kVextal, Fixture(c.fixture), c.options);
    EXPECT_TRUE(outcome.result.Completed()) << c.fixture;
    EXPECT_EQ(outcome.lines, With(kVextalHeader, c.commands))
        << c.fixture << " skip " << c.options.reading.skips.first_line;
  }
}

// An unopenable path throws InOutError with code 103 and a nonzero system error. The area has
// already been cleared of "old" and given the 3D header before the throw.
TEST(ConversionFrame, UnopenableFileLeavesHeaderAndThrows) {
  OutputArea area;
  area.AppendLine("old");
  try {
    ConvertLines3D("/nonexistent/lintaro.csv", {}, area);
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.code(), 103);
    EXPECT_NE(error.system_error(), 0);
  }
  EXPECT_EQ(SplitOutput(area.Text()), kVextal3DHeader);
}

struct StopCase {
  const char* name;
  DrawingMode mode;
  std::string input;
  Lines commands;
  StopReason reason;
  std::uint64_t line;
  ConversionOptions options = {};
};

TEST(ConversionFrame, EarlyStopsKeepOutputAndTellWhere) {
  const StopCase cases[] = {
      {"overflow", kVextal, "0,0\n1,1\n1e400,2\n3,3\n", {Line("0,0, 1,1")}, StopReason::kNumberOutOfRange, 3},
      {"overflow_after_skip", kVextal, "x\n0,0\n\n1,2e999\n", {}, StopReason::kNumberOutOfRange, 4, kSkipLine},
      {"infinities_compared", kVextal, "1e6000,0\n1e6000,1\n", {}, StopReason::kInvalidOperation, 2},
      {"opposite_infinities_differ",
       kVextal,
       "1e6000,0\n-1e6000,0\n2,2\n2e6000,2e6000\n",
       {Line("INF,0, -INF,0"), Line("-INF,0, 2,2"), Line("2,2, INF,INF")},
       StopReason::kNone,
       0},
      {"infinite_x_differs_before_y",
       kVextal3D,
       "1,1e6000\n2,1e6000\n",
       {Line2D("1,INF, 2,INF")},
       StopReason::kNone,
       0},
      {"infinite_z_compared", kVextal3D, "1,1,1e6000\n1,1,1e6000\n", {}, StopReason::kInvalidOperation, 2},
  };
  for (const auto& c : cases) {
    const Outcome outcome = ConvertText(c.mode, c.input, c.options);
    EXPECT_EQ(outcome.lines, With(Header(c.mode), c.commands)) << c.name;
    EXPECT_EQ(outcome.result.reason, c.reason) << c.name;
    EXPECT_EQ(outcome.result.line, c.line) << c.name;
    // Commands written before a stop stay counted, and the count matches the lines kept.
    EXPECT_EQ(outcome.result.report.SegmentsWritten(), c.commands.size()) << c.name;
  }
}

#ifdef __linux__
// Reading /proc/self/mem from its start fails with EIO: a read error on the
// first line, after the header.
TEST(ConversionFrame, ReadErrorStopsAndTellsTheSystemError) {
  // The header is written before the first read fails, so it stays while no command follows.
  const Outcome outcome = ConvertPath(kVextal3D, "/proc/self/mem");
  EXPECT_EQ(outcome.lines, kVextal3DHeader);
  EXPECT_EQ(outcome.result.reason, StopReason::kReadError);
  EXPECT_EQ(outcome.result.line, 1u);
  EXPECT_EQ(outcome.result.system_error, EIO);
}
#endif

TEST(ConversionFrame, LineOverTheLimitStops) {
  ConversionOptions options;
  options.max_line_bytes = 8;
  const Outcome outcome = ConvertText(kVextal, "0,0\n1,1\n12345,678\n2,2\n", options);
  EXPECT_EQ(outcome.lines, With(kVextalHeader, {Line("0,0, 1,1")}));
  EXPECT_EQ(outcome.result.reason, StopReason::kLineTooLong);
  EXPECT_EQ(outcome.result.line, 3u);
}

#ifndef _WIN32
// The file is cut while the conversion runs, in the middle of the line
// "3360563.5,660.25" beyond the first block, when the first command line is
// handed on. The conversion stops at that line as at a read error, keeping
// the commands before it; the fragment "3360563.5,66" draws nothing.
TEST(ConversionFrame, FileCutWhileConvertedStopsAtTheCutLine) {
  // Alternating "0,0" and "1,0" lines make every step a nonzero segment until the text passes two
  // first blocks. The cut at 12 bytes into the next line leaves "3360563.5,66".
  std::string contents;
  std::uint64_t lines = 0;
  while (contents.size() < 2 * LineReader::kFirstBlockSize) {
    contents += std::to_string(lines % 2) + ",0\n";
    ++lines;
  }
  const std::size_t cut = contents.size() + 12;
  contents += "3360563.5,660.25\n5,5\n";
  TemporaryFile file(contents);
  InputFile input(file.path());
  bool cut_done = false;
  std::string written;
  // The write callback truncates the file the first time a command line is handed on, so the cut
  // happens in the middle of the conversion.
  OutputArea area(
      OutputArea::kUnbounded,
      [&](std::string_view text) {
        written += text;
        if (!cut_done && text.find("LINE") != std::string_view::npos) {
          std::filesystem::resize_file(file.path(), cut);
          cut_done = true;
        }
      },
      1);
  const ConversionResult result = Convert(input, {.mode = kVextal}, area);
  // Flush hands on whatever the area still holds, so written sees all output before the
  // comparison.
  area.Flush();
  EXPECT_EQ(result.reason, StopReason::kFileChanged);
  // The stop falls on the cut line, numbered lines + 1.
  EXPECT_EQ(result.line, lines + 1);
  const Lines output = SplitOutput(written);
  // The header plus one command per step between the lines points.
  ASSERT_EQ(output.size(), 1 + (lines - 1));
  const std::string last = std::to_string((lines - 1) % 2);
  // The last command joins point lines - 2, whose value is lines % 2, to point lines - 1.
  EXPECT_EQ(output.back(), Line(std::to_string(lines % 2) + ",0, " + last + ",0"));
}
#endif

TEST(ConversionFrame, FullOutputAreaStopsAtTheLineThatDidNotFit) {
  // "#DRAW" and the first command fill 7 + 21 bytes.
  SegmentRecorder recorder;
  ConversionOptions options;
  options.observer = &recorder;
  const Outcome outcome = ConvertText(kVextal, "0,0\n10,0\n10,10\n20,20\n", options, 28 + 5);
  EXPECT_EQ(outcome.lines, With(kVextalHeader, {Line("0,0, 10,0")}));
  EXPECT_EQ(outcome.result.reason, StopReason::kOutputFull);
  EXPECT_EQ(outcome.result.line, 3u);
  // The command that did not fit is neither counted nor handed out.
  EXPECT_EQ(outcome.result.report.line_commands, 1u);
  EXPECT_EQ(outcome.result.report.lines_read, 3u);
  EXPECT_EQ(recorder.segments.size(), 1u);

  const Outcome tiny = ConvertText(kVextal3D, "0,0\n", {}, 4);
  EXPECT_EQ(tiny.result.reason, StopReason::kOutputFull);
  EXPECT_EQ(tiny.result.line, 0u);
}

TEST(ConversionFrame, FillsTheWholeCapacity) {
  std::string input;
  // 200000 points give far more commands than the default capacity can hold.
  for (int i = 0; i < 200000; ++i) input += std::to_string(i) + ",0\n";
  const Outcome outcome = ConvertText(kVextal, input);
  EXPECT_EQ(outcome.result.reason, StopReason::kOutputFull);
  std::size_t bytes = 0;
  for (const auto& line : outcome.lines) bytes += line.size() + 2;
  EXPECT_LE(bytes, OutputArea::kDefaultCapacity);
  // Another line at least as long as the last would not have fitted, so the area was filled as far
  // as whole lines allow.
  EXPECT_GT(bytes + outcome.lines.back().size() + 2 + 2, OutputArea::kDefaultCapacity);
  // Input line j + 1 writes command j; the header is the first output line.
  EXPECT_EQ(outcome.result.line, outcome.lines.size() + 1);
}

// A second conversion into the same area replaces the first output rather than appending to it.
TEST(ConversionFrame, EachCallStartsAfresh) {
  TemporaryFile file("0,0\n1,1\n");
  OutputArea area;
  ConvertLines(file.path(), {}, area);
  const std::string first(area.Text());
  ConvertLines(file.path(), {}, area);
  EXPECT_EQ(area.Text(), first);
}

}  // namespace
}  // namespace lintaro
