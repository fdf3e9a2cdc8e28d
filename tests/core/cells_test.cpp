#include "core/cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/line_reader.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::Fixture;
using Lines = std::vector<std::string>;
using Records = std::vector<std::vector<std::string>>;

Records Split(CellSeparator separator, const Lines& lines) {
  RecordSplitter splitter(separator);
  Records records;
  for (const std::string& line : lines) {
    if (splitter.Feed(line)) records.push_back(splitter.Cells());
  }
  if (splitter.Finish()) records.push_back(splitter.Cells());
  return records;
}

TEST(CellsRecordSplitter, CutsCellsAsASpreadsheetShowsThem) {
  struct Case {
    const char* name;
    CellSeparator separator;
    Lines lines;
    Records records;
  };
  using enum CellSeparator;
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
  RecordSplitter splitter(CellSeparator::kComma);
  EXPECT_TRUE(splitter.Feed("x,y"));
  EXPECT_EQ(splitter.FirstLine(), 1u);
  EXPECT_FALSE(splitter.Feed("\"a"));
  EXPECT_FALSE(splitter.Feed("b"));
  EXPECT_TRUE(splitter.Feed("c\",1"));
  EXPECT_EQ(splitter.FirstLine(), 2u);
  EXPECT_EQ(splitter.Cells(), (std::vector<std::string>{"a\nb\nc", "1"}));
  EXPECT_TRUE(splitter.Feed("2,3"));
  EXPECT_EQ(splitter.FirstLine(), 5u);
  EXPECT_FALSE(splitter.Finish()) << "no quote left open";
}

TEST(CellsRecordSplitter, AnUnclosedQuoteTakesTheRestOfTheFile) {
  RecordSplitter splitter(CellSeparator::kComma);
  EXPECT_TRUE(splitter.Feed("1,2"));
  EXPECT_FALSE(splitter.Feed("3,\"open "));
  EXPECT_FALSE(splitter.Feed("4,5"));
  ASSERT_TRUE(splitter.Finish());
  EXPECT_EQ(splitter.Cells(), (std::vector<std::string>{"3", "open \n4,5"}));
  EXPECT_EQ(splitter.FirstLine(), 2u);
}

// The limit holds the joined lines and the line breaks between them.
TEST(CellsRecordSplitter, ARecordLongerThanTheLimitIsRefused) {
  RecordSplitter exact(CellSeparator::kComma, 10);
  EXPECT_FALSE(exact.Feed("\"abcd"));
  EXPECT_TRUE(exact.Feed("efg\""));
  EXPECT_EQ(exact.Cells(), (std::vector<std::string>{"abcd\nefg"}));

  RecordSplitter over(CellSeparator::kComma, 10);
  EXPECT_FALSE(over.Feed("\"abcd"));
  EXPECT_THROW(over.Feed("efgh\""), LineTooLongError);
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
  };
  for (const Case& c : cases) EXPECT_EQ(DetectCellSeparator(c.lines), c.separator) << c.name;
}

TEST(CellsHoldsNumber, WantsADigitBeforeAnyExponentLetter) {
  struct Case {
    const char* cell;
    bool holds;
  };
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

TEST(CellsFindHeadingColumn, ComparesWithoutEndBlanksAndAsciiCase) {
  const std::vector<std::string> heading = {" \x93\x5f\x96\xbc ", "X", "Northing", "\x83\x41", "x", ""};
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
  for (const Case& c : cases) EXPECT_EQ(FindHeadingColumn(heading, c.name), c.column) << c.name;
}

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
  for (const char* text : {"", "1", "X", "1,2,3,4", "0,1", "1,,2", "1,2,", " ,2", "1.5,2", "-1,2", "+2,3", "3e1,2",
                           "1,Y", "X,2,3", "2,2", "1,2,1", "X,x", "N, N ", "99999999999999999999999,1"}) {
    EXPECT_THROW(ParseColumnChoice(text), ColumnChoiceError) << text;
  }
}

TEST(CellsParseColumnRef, ReadsOneColumnAsAChoiceReadsEach) {
  EXPECT_EQ(ParseColumnRef(" 7 "), ColumnRef(std::size_t{6}));
  EXPECT_EQ(ParseColumnRef("shape_id"), ColumnRef(std::string("shape_id")));
  for (const char* text : {"", " ", "0", "1.5", "-2"}) EXPECT_THROW(ParseColumnRef(text), ColumnChoiceError) << text;
  const std::vector<std::string> heading = {"route_id", "lon", "lat"};
  EXPECT_EQ(ResolveColumn(ParseColumnRef("ROUTE_ID"), heading, kLineIdAxis), 0u);
  EXPECT_THROW(ResolveColumn(ParseColumnRef("shape"), heading, kLineIdAxis), HeadingNameError);
}

TEST(CellsResolveColumns, LooksNamesUpInTheHeading) {
  const std::vector<std::string> heading = {"No", "Y", "X", "H"};
  const ColumnNumbers by_name = ResolveColumns(ParseColumnChoice("x,y,h"), heading);
  EXPECT_EQ(by_name.x, 2u);
  EXPECT_EQ(by_name.y, 1u);
  EXPECT_EQ(by_name.z, 3u);
  const ColumnNumbers by_number = ResolveColumns(ParseColumnChoice("3,2"), {});
  EXPECT_EQ(by_number.x, 2u);
  EXPECT_EQ(by_number.y, 1u);
  EXPECT_FALSE(by_number.z);
  EXPECT_THROW(ResolveColumns(ParseColumnChoice("X,Z"), heading), ColumnChoiceError);
}

}  // namespace
}  // namespace lintaro
