/*
 * Checks how the cell code cuts lines into records and cells, guesses the separator, tells number
 * cells from others, and reads and resolves column choices. The record splitter is driven by a
 * pull loop: it asks for a line, is given one, gives records back, and is finished once the lines
 * run out. Its records are compared with fixed tables and, over random lines, with the plain cut
 * of the reference code. HoldsNumber is likewise checked against the reference's number filter on
 * every short cell of a small alphabet.
 */
#include "core/cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/line_reader.h"
#include "reference/records.h"
#include "reference/rules.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::Fixture;
using Lines = std::vector<std::string>;
using Records = std::vector<std::vector<std::string>>;

// A record as the splitter gives it: its cells, its first line and the line
// of a quote it took as a character (0: none); or a blank line.
struct Record {
  // The cells are copies, so a record outlives the splitter call that produced it.
  std::vector<std::string> cells;
  // The record's first line counts from 1, as in the expected tables below.
  std::uint64_t first_line = 0;
  std::uint64_t unclosed_quote_line = 0;
  // Set for a blank or empty line, whose cells are empty.
  bool blank = false;
  // Compares all four fields, so a table can list just cells and first line and leave the rest at
  // their defaults.
  friend bool operator==(const Record&, const Record&) = default;
};

// Prints records in gtest failure messages; a blank record shows only its line.
std::ostream& operator<<(std::ostream& out, const Record& record) {
  if (record.blank) return out << "{line " << record.first_line << " blank}";
  out << "{line " << record.first_line << ", quote " << record.unclosed_quote_line << ":";
  for (const std::string& cell : record.cells) out << " <" << cell << ">";
  return out << "}";
}

// Each turn either takes a record the splitter still holds (Next), feeds it the next line, or,
// once the lines are used up, calls Finish and then Next until kEnd. kNeedLine only loops again.
// Any other step is stored at once, because the splitter's cells are copied out through Strings()
// before the next call.
std::vector<Record> SplitRecords(CellSeparator separator, const Lines& lines,
                                 std::size_t limit = RecordSplitter::kNoRecordLimit) {
  RecordSplitter splitter(separator, limit);
  std::vector<Record> records;
  for (std::size_t next = 0;;) {
    RecordSplitter::Step step = RecordSplitter::Step::kNeedLine;
    if (!splitter.WantsLine()) {
      step = splitter.Next();
    } else if (next < lines.size()) {
      step = splitter.TakeLine(lines[next++]);
    } else {
      splitter.Finish();
      step = splitter.Next();
    }
    if (step == RecordSplitter::Step::kEnd) return records;
    if (step == RecordSplitter::Step::kNeedLine) continue;
    records.push_back({splitter.Cells().Strings(), splitter.FirstLine(), splitter.UnclosedQuoteLine(),
                       step == RecordSplitter::Step::kBlankLine});
  }
}

// Keeps only the cells, so a blank line shows up as an empty record.
Records Split(CellSeparator separator, const Lines& lines) {
  Records records;
  for (Record& record : SplitRecords(separator, lines)) records.push_back(std::move(record.cells));
  return records;
}

// The cells of one line, kept with the splitter they point into.
class OneRecord {
 public:
  // The one line must give a whole record by itself; a line that leaves a quote open fails the
  // EXPECT.
  explicit OneRecord(std::string line) : line_(std::move(line)) {
    EXPECT_EQ(splitter_.TakeLine(line_), RecordSplitter::Step::kRecord) << line_;
  }
  const RecordCells& cells() const { return splitter_.Cells(); }

 private:
  std::string line_;
  RecordSplitter splitter_{CellSeparator::kComma};
};

TEST(CellsRecordSplitter, CutsCellsAsASpreadsheetShowsThem) {
  struct Case {
    const char* name;
    CellSeparator separator;
    Lines lines;
    Records records;
  };
  using enum CellSeparator;
  // In "a quoted empty line", the three lines become a single cell of two line breaks, because the
  // empty middle line lies inside the quotes.
  const Case cases[] = {
      {"blanks at a cell's ends dropped",
       kComma,
       {"A01,   12,KE6051    , -39512.301"},
       {{"A01", "12", "KE6051", "-39512.301"}}},
      {"blanks inside a cell kept", kComma, {"Point 1 ,\tside\twall "}, {{"Point 1", "side\twall"}}},
      {"empty cells kept", kComma, {"1,,2,"}, {{"1", "", "2", ""}}},
      {"commas and doubled quotes inside quotes",
       kComma,
       {"\"a,b\",\"say \"\"hi\"\"\",c"},
       {{"a,b", "say \"hi\"", "c"}}},
      {"blanks inside quotes kept, outside dropped", kComma, {"  \"  x \"  ,y"}, {{"  x ", "y"}}},
      {"text after the closing quote appended", kComma, {"\"ab\"cd ,e"}, {{"abcd", "e"}}},
      {"a quote inside a cell is a character", kComma, {"5\"3,x\""}, {{"5\"3", "x\""}}},
      {"a record goes on after a line break in quotes",
       kComma,
       {"1,\"two", "lines\",3", "4,5"},
       {{"1", "two\nlines", "3"}, {"4", "5"}}},
      {"a quoted empty line", kComma, {"\"", "", "\""}, {{"\n\n"}}},
      {"code page 932 text",
       kComma,
       {"\x93\x5f\x96\xbc,\x83\x41 \x83\x5f"},
       {{"\x93\x5f\x96\xbc", "\x83\x41 \x83\x5f"}}},
      {"blank and empty lines have no cells", kComma, {"", " \t "}, {{}, {}}},
      {"one quoted empty cell", kComma, {"\"\""}, {{""}}},
      {"tab: empty cells kept", kTab, {"1\t\t3\t"}, {{"1", "", "3", ""}}},
      {"tab: spaces dropped at the ends, commas kept", kTab, {"  a b \t 1,5 "}, {{"a b", "1,5"}}},
      {"tab: quotes", kTab, {"\"a\tb\"\tc"}, {{"a\tb", "c"}}},
      {"tab: blank line", kTab, {"   "}, {{}}},
      {"blank: runs of blanks", kBlank, {"  12.5   -39512.301\t 7 "}, {{"12.5", "-39512.301", "7"}}},
      {"blank: quoted cell with blanks", kBlank, {"\"KE 6051\"  12 \"\""}, {{"KE 6051", "12", ""}}},
      {"blank: the ideographic space is a character", kBlank, {"a\x81\x40z b"}, {{"a\x81\x40z", "b"}}},
      {"blank: a record over two lines", kBlank, {"\"a", "b\" c"}, {{"a\nb", "c"}}},
      {"blank: blank line", kBlank, {" \t"}, {{}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.separator, c.lines), c.records) << c.name;
}

TEST(CellsRecordSplitter, NumbersARecordByItsFirstLine) {
  EXPECT_EQ(SplitRecords(CellSeparator::kComma, {"x,y", "\"a", "b", "c\",1", "", "2,3"}),
            (std::vector<Record>{{{"x", "y"}, 1}, {{"a\nb\nc", "1"}, 2}, {{}, 5, 0, true}, {{"2", "3"}, 6}}));
}

// A quote still open at the end of the input, or when the next line would
// take its record past the limit, is a character: the record ends with the
// quote's line, and the lines after it are read again, as if no quote had
// opened before them.
TEST(CellsRecordSplitter, AQuoteNeverClosedIsACharacter) {
  struct Case {
    const char* name;
    Lines lines;
    std::size_t limit;
    std::vector<Record> records;
  };
  const std::size_t none = RecordSplitter::kNoRecordLimit;
  const Case cases[] = {
      {"at the end of the input",
       {"1,2", "\"3,4", "5,6", "", "7,8"},
       none,
       {{{"1", "2"}, 1}, {{"\"3", "4"}, 2, 2}, {{"5", "6"}, 3}, {{}, 4, 0, true}, {{"7", "8"}, 5}}},
      {"on the last line", {"1,2", "3,\"4"}, none, {{{"1", "2"}, 1}, {{"3", "\"4"}, 2, 2}}},
      {"doubled quotes after it close again at once",
       {"\"a,\"\"b", "\"\"c\"\",d"},
       none,
       {{{"\"a", "b"}, 1, 1}, {{"c\"\"", "d"}, 2}}},
      {"a record of several lines, its last quote never closed",
       {"\"a", "b\",\"c", "d", "e"},
       none,
       {{{"a\nb", "\"c"}, 1, 2}, {{"d"}, 3}, {{"e"}, 4}}},
      {"the next line would pass the limit",
       {"\"abcd", "efg", "hi,j", "k"},
       10,
       {{{"\"abcd"}, 1, 1}, {{"efg"}, 2}, {{"hi", "j"}, 3}, {{"k"}, 4}}},
      {"the line that passed the limit opens a record of its own",
       {"\"abcd", "ef", "\"g", "h\""},
       8,
       {{{"\"abcd"}, 1, 1}, {{"ef"}, 2}, {{"g\nh"}, 3}}},
      {"a record that fits the limit exactly", {"\"abcd", "efg\""}, 10, {{{"abcd\nefg"}, 1}}},
      {"a line read again opens a record that passes the limit",
       {"\"a", "b", "\"cd", "efgh", "i"},
       7,
       {{{"\"a"}, 1, 1}, {{"b"}, 2}, {{"\"cd"}, 3, 3}, {{"efgh"}, 4}, {{"i"}, 5}}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitRecords(CellSeparator::kComma, c.lines, c.limit), c.records) << c.name;
}

// The splitter against the plain cut of reference/records.h, on random
// lines of the bytes that matter to it (long lines too, for the cut sixteen
// bytes at a time), with each separator and several limits: the same
// records and blank lines, with their first lines and quotes taken as
// characters.
TEST(CellsRecordSplitter, AgreesWithThePlainCut) {
  // The comma appears twice so that it is drawn more often than the other pieces.
  const std::string_view pieces[] = {"\"", "\"\"", ",",    ",",        "\t",       " ",
                                     "  ", "a",    "12.5", "\x81\x40", "\x93\x5f", "\x01"};
  // The fixed seed repeats the same files on every run, so the file number in a failure message
  // finds the case again.
  std::mt19937 random(26);
  const auto pick = [&random](std::size_t size) {
    return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
  };
  for (int file = 0; file < 3000; ++file) {
    // Up to 11 lines per file. One line in four gets up to 39 pieces, and the others up to 7.
    Lines lines(pick(12));
    for (std::string& line : lines) {
      const std::size_t length = pick(4) == 0 ? pick(40) : pick(8);
      for (std::size_t i = 0; i < length; ++i) line += pieces[pick(std::size(pieces))];
    }
    for (const CellSeparator separator : {CellSeparator::kComma, CellSeparator::kTab, CellSeparator::kBlank}) {
      // Limit 0 is never skipped by the length check below. 12 and 40 are short enough that quoted
      // records spanning lines pass them.
      for (const std::size_t limit : {std::size_t{0}, std::size_t{12}, std::size_t{40}, std::size_t{400}}) {
        std::vector<Record> expected;
        for (const reference::Record& record : reference::SplitRecords(lines, separator, limit)) {
          expected.push_back({record.cells, record.first_line, record.unclosed_quote_line, record.blank});
        }
        // A line over the limit is the line reader's to refuse.
        std::size_t longest = 0;
        for (const std::string& line : lines) longest = std::max(longest, line.size());
        if (limit != 0 && longest > limit) continue;
        // ASSERT stops at the first disagreement rather than reporting the same fault over
        // thousands of files.
        ASSERT_EQ(SplitRecords(separator, lines, limit), expected)
            << "file " << file << ", separator " << static_cast<int>(separator) << ", limit " << limit;
      }
    }
  }
}

// Files on disk, read by the line reader: its CR LF inside a quoted cell
// becomes the cell's LF.
TEST(CellsRecordSplitter, ReadsFilesThroughTheLineReader) {
  struct Case {
    const char* file;
    CellSeparator separator;
    Records records;
  };
  const Case cases[] = {
      {"quoted_cell_over_two_lines.csv",
       CellSeparator::kComma,
       {{"\x93\x5f\x96\xbc", "X", "Y", "\x94\xf5\x8d\x6c"},
        {"A01", "-39512.301", "12.5", "\x90\xce\x8d\x59\n(\x90\xbc\x91\xa4)"},
        {"A02", "-39513.000", "13.0", ""}}},
      {"tab_separated_empty_cells.txt",
       CellSeparator::kTab,
       {{"No", "X", "Y", "Z"}, {"1", "-39512.301", "12.5", ""}, {"2", "", "13.0", "4.2"}}},
  };
  for (const Case& c : cases) {
    // Each file is read through the line reader until AtEnd, and the separator the lines suggest
    // must also be the one used to split them.
    InputFile file(Fixture(c.file));
    LineReader reader(file);
    Lines lines;
    while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine());
    EXPECT_EQ(DetectCellSeparator(lines), c.separator) << c.file;
    EXPECT_EQ(Split(c.separator, lines), c.records) << c.file;
  }
}

TEST(CellsDetectCellSeparator, LooksAtTheFirstLinesOutsideQuotes) {
  struct Case {
    const char* name;
    Lines lines;
    CellSeparator separator;
  };
  using enum CellSeparator;
  Lines twenty_blank_separated(20, "1 2");
  Lines after_twenty = twenty_blank_separated;
  after_twenty.push_back("1,2");
  // Nineteen lines plus three blank ones put the comma on the twenty-third line. Blank lines do
  // not use up the twenty, so it is still seen.
  Lines blank_lines_not_counted(19, "1 2");
  blank_lines_not_counted.insert(blank_lines_not_counted.end(), {"", " ", "\t", "1,2"});
  const Case cases[] = {
      {"comma", {"A01, 12, 5.5"}, kComma},
      {"comma on a later line", {"12.5 7", "1\t2", "3,4"}, kComma},
      {"commas only in quotes, a tab outside", {"x\ty", "\"1,5\"\t2"}, kTab},
      {"a quote open over a line break", {"\"a", "b,c\"\td"}, kTab},
      {"a quote after a character opens nothing", {"5\" 3", "1,2"}, kComma},
      {"a doubled quote inside quotes", {"\"say \"\"a,b\"\"\" 1"}, kBlank},
      {"blanks only", {"  12.5  -39512.301", "7 8"}, kBlank},
      {"nothing", {}, kBlank},
      {"a comma after the first twenty lines", after_twenty, kBlank},
      {"blank lines do not count", blank_lines_not_counted, kComma},
      {"a quote never closed is a character", {"\"1 2", "3,4"}, kComma},
      {"a quote never closed after one that closes", {"\"a,\"", "\"b", "1\t2"}, kTab},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectCellSeparator(c.lines), c.separator) << c.name;
}

TEST(CellsHoldsNumber, WantsADigitBeforeAnyExponentLetter) {
  struct Case {
    const char* cell;
    bool holds;
  };
  // "P1" holds a number because a digit comes before any exponent letter, while in "E5" the E
  // comes first.
  const Case cases[] = {
      {"12.5m", true},
      {"-39512.301", true},
      {"1e5", true},
      {" 7 ", true},
      {"P1", true},
      {"X", false},
      {"Northing", false},
      {"TOPWALL", false},
      {"KE6051", false},
      {"E5", false},
      {"", false},
      {"-.", false},
      {"\x82\x50\x82\x51", false},  // full-width 12
  };
  for (const Case& c : cases) EXPECT_EQ(HoldsNumber(c.cell), c.holds) << c.cell;
}

// HoldsNumber walks a cell as FilterNumberChars does: the same answer as
// the filtered text of reference/rules.h, on every cell of up to four
// characters of an alphabet of digits, exponent letters, signs, lead bytes
// and others.
TEST(CellsHoldsNumber, AgreesWithTheFilteredText) {
  const std::string alphabet = {'1', 'E', 'e', '.', '-', 'x', '"', ' ', '\x81', '\x40', '\x9f', '\xe0', '\xfd', '\xfe'};
  // The first digit or exponent letter in the filtered text decides the answer.
  const auto plain = [](std::string_view cell) {
    for (const char c : reference::FilterNumberChars(cell)) {
      if (c >= '0' && c <= '9') return true;
      if (c == 'E' || c == 'e') return false;
    }
    return false;
  };
  // Each pass extends only the cells of the current length, so every string of up to four letters
  // of the 14-letter alphabet is built exactly once: 1 + 14 + 196 + 2744 + 38416 cells.
  std::vector<std::string> cells = {""};
  for (std::size_t length = 0; length < 4; ++length) {
    const std::size_t shorter = cells.size();
    for (std::size_t i = 0; i < shorter; ++i) {
      if (cells[i].size() != length) continue;
      for (const char c : alphabet) cells.push_back(cells[i] + c);
    }
  }
  for (const std::string& cell : cells) ASSERT_EQ(HoldsNumber(cell), plain(cell)) << cell;
}

TEST(CellsFindHeadingColumn, ComparesWithoutEndBlanksAndAsciiCase) {
  // The first cell is quoted, so its blanks are kept in the cell and ignored only when names are
  // compared. The trailing comma adds an empty last cell.
  const OneRecord record("\" \x93\x5f\x96\xbc \",X,Northing,\x83\x41,x,");
  const RecordCells& heading = record.cells();
  ASSERT_EQ(heading.Strings(), (Lines{" \x93\x5f\x96\xbc ", "X", "Northing", "\x83\x41", "x", ""}));
  struct Case {
    const char* name;
    std::optional<std::size_t> column;
  };
  const Case cases[] = {
      {"X", 1},
      {"x", 1},  // the first of two
      {"northing\t", 2},
      {"\x93\x5f\x96\xbc", 0},
      {"\x83\x41", 3},
      {"\x83\x61", std::nullopt},  // its trail byte is a lower-case a
      {"North", std::nullopt},
      {"Z", std::nullopt},
  };
  // When two cells match, the first one's column is returned, as the "x" case shows.
  for (const Case& c : cases) EXPECT_EQ(FindHeadingColumn(heading, c.name), c.column) << c.name;
}

// Numbers are shown zero-based as stored and names in quotes, so "2,3" is expected to read as "1
// 2".
std::string Describe(const ColumnRef& column) {
  if (const auto* number = std::get_if<std::size_t>(&column)) return std::to_string(*number);
  return "'" + std::get<std::string>(column) + "'";
}

std::string Describe(const ColumnChoice& choice) {
  return Describe(choice.x) + " " + Describe(choice.y) + (choice.z ? " " + Describe(*choice.z) : "");
}

TEST(CellsParseColumnChoice, ReadsNumbersFromOneOrNames) {
  struct Case {
    const char* text;
    const char* choice;
  };
  const Case cases[] = {
      {"2,3", "1 2"},
      {" 4 , 5 ,\t6 ", "3 4 5"},
      {"1,10", "0 9"},
      {"E,N,H", "'E' 'N' 'H'"},
      {"\x8c\x6f\x93\x78,\x88\xdc\x93\x78", "'\x8c\x6f\x93\x78' '\x88\xdc\x93\x78'"},
      {"Point X, Point Y", "'Point X' 'Point Y'"},
      {"\x83\x41,\x83\x61", "'\x83\x41' '\x83\x61'"},  // two katakana, not one name twice
      {"E1,E2", "'E1' 'E2'"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(ParseColumnChoice(c.text)), c.choice) << c.text;
}

TEST(CellsParseColumnChoice, RefusesWhatNamesNoColumns) {
  // Among the refusals are one column or four, column 0, a name mixed with numbers, a column named
  // twice (in any ASCII case or with end blanks), and a number too large to hold.
  for (const char* text : {"", "1", "X", "1,2,3,4", "0,1", "1,,2", "1,2,", " ,2", "1.5,2", "-1,2", "+2,3", "3e1,2",
                           "1,Y", "X,2,3", "2,2", "1,2,1", "X,x", "N, N ", "99999999999999999999999,1"}) {
    EXPECT_THROW(ParseColumnChoice(text), ColumnChoiceError) << text;
  }
}

TEST(CellsParseColumnRef, ReadsOneColumnAsAChoiceReadsEach) {
  // The text counts from 1 and the result from 0, so " 7 " becomes 6.
  EXPECT_EQ(ParseColumnRef(" 7 "), ColumnRef(std::size_t{6}));
  EXPECT_EQ(ParseColumnRef("shape_id"), ColumnRef(std::string("shape_id")));
  for (const char* text : {"", " ", "0", "1.5", "-2"}) EXPECT_THROW(ParseColumnRef(text), ColumnChoiceError) << text;
  const OneRecord record("route_id,lon,lat");
  const RecordCells& heading = record.cells();
  // The name is matched without regard to ASCII case, giving column 0. A name absent from the
  // heading throws HeadingNameError here.
  EXPECT_EQ(ResolveColumn(ParseColumnRef("ROUTE_ID"), heading, kLineIdAxis), 0u);
  EXPECT_THROW(ResolveColumn(ParseColumnRef("shape"), heading, kLineIdAxis), HeadingNameError);
}

TEST(CellsResolveColumns, LooksNamesUpInTheHeading) {
  const OneRecord record("No,Y,X,H");
  const RecordCells& heading = record.cells();
  const ColumnNumbers by_name = ResolveColumns(ParseColumnChoice("x,y,h"), heading);
  EXPECT_EQ(by_name.x, 2u);
  EXPECT_EQ(by_name.y, 1u);
  EXPECT_EQ(by_name.z, 3u);
  // Numbered columns need no heading, so an empty RecordCells serves.
  const ColumnNumbers by_number = ResolveColumns(ParseColumnChoice("3,2"), RecordCells());
  EXPECT_EQ(by_number.x, 2u);
  EXPECT_EQ(by_number.y, 1u);
  EXPECT_FALSE(by_number.z);
  // A name missing from the heading throws ColumnChoiceError here, unlike ResolveColumn above.
  EXPECT_THROW(ResolveColumns(ParseColumnChoice("X,Z"), heading), ColumnChoiceError);
}

}  // namespace
}  // namespace lintaro
