#include "core/input_encoding.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/cells.h"
#include "core/line_reader.h"
#include "core/record_reader.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::Fixture;

const std::string kMark(kUtf8ByteOrderMark);

TEST(InputEncodingLooksLikeUtf8, WantsAByteOrderMarkOrWellFormedCharactersBeyondAscii) {
  struct Case {
    const char* name;
    std::string text;
    bool utf8;
  };
  const Case cases[] = {
      {"byte-order mark alone", "\xEF\xBB\xBF", true},
      {"byte-order mark before ASCII", kMark + "1,2", true},
      {"UTF-8 heading", "\xE7\x82\xB9\xE5\x90\x8D,X,Y", true},
      {"four-byte character", "\xF0\x9F\x98\x80", true},
      {"character cut short by the block's end", "\xE7\x82\xB9,\xE5\x90", true},
      {"ASCII", "1,2\r\n3,4", false},
      {"nothing", "", false},
      {"only a character cut short", "1,\xE5\x90", false},
      {"code page 932 heading", "\x93\x5F\x96\xBC,X,Y", false},
      {"code page 932 that begins as UTF-8", "\xE3\x81\x82\xA0", false},
      {"half-width katakana", "\xB1\xB2", false},
      {"overlong slash", "\xC0\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeUtf8(c.text), c.utf8) << c.name;
}

TEST(InputEncodingResolve, AutoLooksAtTheFirstBytesAndAChoiceStands) {
  struct Case {
    InputEncoding chosen;
    std::string first_bytes;
    InputEncoding resolved;
  };
  using enum InputEncoding;
  const Case cases[] = {
      {kAuto, "1,2", kCp932},
      {kAuto, kMark + "1,2", kUtf8},
      {kAuto, "\xE7\x82\xB9,1,2", kUtf8},
      {kAuto, "\x93\x5F,1,2", kCp932},
      {kCp932, "\xEF\xBB\xBF\xE7\x82\xB9", kCp932},
      {kUtf8, "1,2", kUtf8},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveInputEncoding(c.chosen, c.first_bytes), c.resolved) << c.first_bytes;
}

TEST(InputEncodingWithoutByteOrderMark, DropsOneMarkAtTheStart) {
  EXPECT_EQ(WithoutByteOrderMark(kMark + "1,2"), "1,2");
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBF\xEF\xBB\xBF"), "\xEF\xBB\xBF");
  EXPECT_EQ(WithoutByteOrderMark("1,2\xEF\xBB\xBF"), "1,2\xEF\xBB\xBF");
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

// Each platform has its own converter behind Utf8LineConverter; both must
// give these bytes.
TEST(InputEncodingUtf8LineConverter, WritesCodePage932OrTheGetaMark) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string cp932;
  };
  const Case cases[] = {
      {"ASCII, backslash and tilde kept", "x\\y~z 1,2\t", "x\\y~z 1,2\t"},
      {"kanji", "\xE7\x82\xB9\xE5\x90\x8D", "\x93\x5F\x96\xBC"},
      {"ideographic space", "\xE3\x80\x80", "\x81\x40"},
      {"half-width katakana", "\xEF\xBD\xB1", "\xB1"},
      {"full-width tilde", "\xEF\xBD\x9E", "\x81\x60"},
      {"circled one", "\xE2\x91\xA0", "\x87\x40"},
      {"accented letter lacking", "Caf\xC3\xA9", "Caf\x81\xAC"},
      {"euro sign lacking", "\xE2\x82\xAC 5", "\x81\xAC 5"},
      {"four-byte character: one mark", "\xF0\x9F\x98\x80!", "\x81\xAC!"},
      {"yen sign only as a best fit", "\xC2\xA5", "\x81\xAC"},
      {"wave dash only as a best fit", "\xE3\x80\x9C", "\x81\xAC"},
      {"minus sign only as a best fit", "\xE2\x88\x92 5", "\x81\xAC 5"},
      {"byte-order mark inside a line", "1\xEF\xBB\xBF", "1\x81\xAC"},
      {"stray continuation byte", "1\x80-2", "1\x81\xAC-2"},
      {"cut short before ASCII: one mark", "\xE3\x81Z", "\x81\xACZ"},
      {"cut short by the line's end", "A\xE3\x81", "A\x81\xAC"},
      {"overlong: two marks", "\xC0\xAF", "\x81\xAC\x81\xAC"},
      {"surrogate: three marks", "\xED\xA0\x80", "\x81\xAC\x81\xAC\x81\xAC"},
      {"code page 932 bytes: a mark for the lead byte", "\x93\x5F", "\x81\xAC_"},
  };
  Utf8LineConverter converter;
  for (const Case& c : cases) EXPECT_EQ(converter.ToCp932(c.utf8), c.cp932) << c.name;
}

// A line is its own result when it is ASCII alone, runs of ASCII are copied
// whole and a character is looked up in the converter's table once it has
// been converted: on random lines of ASCII, characters code page 932 has and
// lacks, and ill-formed bytes, a converter used for every line gives what a
// fresh one gives for each piece alone.
TEST(InputEncodingUtf8LineConverter, GivesEachPieceWhatItGivesAlone) {
  const std::string pieces[] = {
      "1",
      ",",
      "12.5",
      "abcdefghij",
      "\xE7\x82\xB9",      // 点
      "\xE5\x90\x8D",      // 名
      "\xE3\x82\xA2",      // ア
      "\xEF\xBD\xB1",      // half-width ｱ
      "\xE2\x91\xA0",      // ①, an NEC special character
      "\xE9\xAB\x99",      // 髙, an IBM extension
      "\xCE\xA9",          // Ω
      "\xC3\xA9",          // é, which code page 932 lacks
      "\xC2\xA5",          // ¥, only a best fit
      "\xE3\x80\x9C",      // 〜, only a best fit
      "\xF0\xA0\x80\x8B",  // a four-byte character code page 932 lacks
      "\xFF",
      "\xC0",
      "\x80",
      "\xE3\x81x",  // cut short before an ASCII byte
  };
  std::map<std::string, std::string> alone;
  for (const std::string& piece : pieces) alone[piece] = std::string(Utf8LineConverter().ToCp932(piece));
  std::mt19937 random(26);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  Utf8LineConverter converter;
  for (int line = 0; line < 2000; ++line) {
    std::string text;
    std::string expected;
    for (std::size_t i = line % 40; i > 0; --i) {
      const std::string& piece = pieces[pick(random)];
      text += piece;
      expected += alone[piece];
    }
    ASSERT_EQ(converter.ToCp932(text), expected) << text;
  }
}

// A UTF-8 open-data file with a byte-order mark, told apart by its first
// block, read line by line into the cells of code page 932 text.
TEST(InputEncodingUtf8LineConverter, ReadsAUtf8FileIntoCodePage932Cells) {
  InputFile file(Fixture("utf8_open_data_with_bom.csv"));
  std::string first_block(LineReader::kFirstBlockSize, '\0');
  first_block.resize(file.Read(first_block.data(), first_block.size()));
  ASSERT_EQ(ResolveInputEncoding(InputEncoding::kAuto, first_block), InputEncoding::kUtf8);

  InputFile again(Fixture("utf8_open_data_with_bom.csv"));
  LineReader reader(again);
  ASSERT_EQ(ReadingOf(InputEncoding::kAuto, reader.FirstBytes()).encoding, InputEncoding::kUtf8);
  Utf8Lines utf8;
  RecordReader record_reader(reader, &utf8, CellSeparator::kComma, 0);
  std::vector<std::vector<std::string>> records;
  while (record_reader.Next() == RecordReader::Step::kRecord) {
    if (records.empty()) {
      EXPECT_EQ(FindHeadingColumn(record_reader.Cells(), "\x8C\x6F\x93\x78"), 1u);
    }
    records.push_back(record_reader.Cells().Strings());
  }
  const std::vector<std::vector<std::string>> expected = {
      {"\x96\xBC\x8F\xCC", "\x8C\x6F\x93\x78", "\x88\xDC\x93\x78"},
      {"\x93\x8C\x8B\x9E\x89\x77", "139.767125", "35.681236"},
      // The IBM extension's code for the kanji, not the NEC row's EE E0.
      {"\xFB\xFC\x93\x87\x89\xAE\x87\x40", "139.7745", "35.6817"},
      {"Caf\x81\xAC", "139.70", "35.66"},
  };
  EXPECT_EQ(records, expected);
}

TEST(InputEncodingLooksLikeUtf8, TellsCodePage932FixturesApart) {
  for (const char* name : {"cp932_labels.csv", "mixed_3d.txt"}) {
    InputFile file(Fixture(name));
    std::string bytes(LineReader::kFirstBlockSize, '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    EXPECT_FALSE(LooksLikeUtf8(bytes)) << name;
  }
}

}  // namespace
}  // namespace lintaro
