#include "core/line_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_functions.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::TemporaryFile;
using Lines = std::vector<std::string>;

Lines ReadAll(const std::string& path, std::size_t block_size) {
  InputFile file(path);
  LineReader reader(file, block_size);
  Lines lines;
  while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine());
  return lines;
}

struct ReaderCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

class LineReaderTest : public testing::TestWithParam<ReaderCase> {};

// Every case is read with blocks small enough to cut lines and CR LF pairs
// apart, and with the default block.
TEST_P(LineReaderTest, CutsLines) {
  const ReaderCase& c = GetParam();
  TemporaryFile file(c.bytes);
  for (std::size_t block :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, LineReader::kDefaultBlockSize}) {
    EXPECT_EQ(ReadAll(file.path(), block), c.lines) << "block size " << block;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LineReaderTest,
    testing::Values(ReaderCase{"lf", "a\nb\n", {"a", "b"}}, ReaderCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
                    ReaderCase{"no_final_line_end", "a\r\nb", {"a", "b"}},
                    ReaderCase{"two_final_line_ends", "a\n\n", {"a", ""}},
                    ReaderCase{"bare_cr_dropped", "a\rb\rc\r", {"abc"}}, ReaderCase{"cr_cr_lf", "a\r\r\nb", {"a", "b"}},
                    ReaderCase{"empty_file", "", {}}, ReaderCase{"only_line_end", "\r\n", {""}},
                    ReaderCase{"ctrl_z_at_line_start",
                               "a\n\x1a"
                               "b\nc\n",
                               {"a"}},
                    ReaderCase{"ctrl_z_first",
                               "\x1a"
                               "a\n",
                               {}},
                    ReaderCase{"ctrl_z_inside_line",
                               "a\x1a"
                               "b\n",
                               {"a\x1a"
                                "b"}},
                    ReaderCase{"ctrl_z_after_bare_cr", "a\r\x1a\n", {"a\x1a"}},
                    ReaderCase{
                        "nul_kept", std::string("a\0b\n\0\n", 6), {std::string("a\0b", 3), std::string(1, '\0')}},
                    ReaderCase{"cp932_bytes_kept", "\x82\xa0\x81\x40\r\n", {"\x82\xa0\x81\x40"}}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// A scanner that finds the line's end and cuts it in one pass reads the
// same lines as ReadLine(), and cuts each as SplitNumberLine does, whatever
// the block size and wherever the lines fall in the blocks.
TEST(LineReader, ScannerReadsAndCutsTheSameLines) {
  std::mt19937 random(7);
  const std::string pieces[] = {"1",  "-2726.621", "3e5",      ",",     ",",  ",",   "P1", "x", " ",
                                "\"", "\r",        "\x81\x40", "a\x1a", "\t", "0.5", "+.", "E", std::string(1, '\0')};
  std::string bytes;
  for (int line = 0; line < 3000; ++line) {
    const int count = static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) bytes += pieces[random() % std::size(pieces)];
    bytes += random() % 3 == 0 ? "\r\n" : "\n";
  }
  TemporaryFile file(bytes);
  for (std::size_t block : {std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17}, std::size_t{61},
                            std::size_t{4096}, LineReader::kDefaultBlockSize}) {
    const Lines expected = ReadAll(file.path(), block);
    for (const bool free_first_field : {false, true}) {
      InputFile input(file.path());
      LineReader reader(input, block);
      NumberLineScanner scanner(free_first_field);
      std::size_t index = 0;
      for (; !reader.AtEnd(); ++index) {
        const std::string_view line = reader.ReadLine(scanner);
        ASSERT_LT(index, expected.size());
        ASSERT_EQ(line, expected[index]) << "line " << index << ", block size " << block;
        std::string_view from_scan[NumberLineScanner::kMaxFields];
        std::string_view plain[NumberLineScanner::kMaxFields];
        const std::ptrdiff_t count = scanner.Split(line, from_scan, NumberLineScanner::kMaxFields);
        ASSERT_EQ(count, SplitNumberLine(line, plain, NumberLineScanner::kMaxFields, free_first_field))
            << "line " << index;
        for (std::ptrdiff_t i = 0; i < std::min<std::ptrdiff_t>(count, NumberLineScanner::kMaxFields); ++i) {
          EXPECT_EQ(from_scan[i], plain[i]) << "line " << index << ", field " << i;
        }
      }
      EXPECT_EQ(index, expected.size()) << "block size " << block;
      EXPECT_EQ(index, 3000u);
    }
  }
}

// The first bytes are read ahead, up to one block, and the lines after
// them are the same as without the look.
TEST(LineReader, FirstBytesAreTheFirstBlockAndChangeNoLine) {
  const std::string bytes =
      "\xEF\xBB\xBF"
      "1,2\r\n3,4\n\x1A"
      "5,6\n";
  TemporaryFile file(bytes);
  for (const std::size_t block : {std::size_t{1}, std::size_t{4}, LineReader::kDefaultBlockSize}) {
    InputFile input(file.path());
    LineReader reader(input, block);
    EXPECT_EQ(reader.FirstBytes(), bytes.substr(0, block)) << block;
    Lines lines;
    while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine());
    EXPECT_EQ(lines, (Lines{"\xEF\xBB\xBF"
                            "1,2",
                            "3,4"}))
        << block;
  }
  TemporaryFile empty("");
  InputFile input(empty.path());
  LineReader reader(input);
  EXPECT_EQ(reader.FirstBytes(), "");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(LineReader, ReadingAtTheEndYieldsAnEmptyLine) {
  TemporaryFile file("x");
  InputFile input(file.path());
  LineReader reader(input);
  EXPECT_EQ(reader.ReadLine(), "x");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "");
}

TEST(LineReader, LongLinesAcrossManyBlocks) {
  const std::string long_line(100000, '7');
  TemporaryFile file(long_line + "\r\n" + long_line);
  EXPECT_EQ(ReadAll(file.path(), 4096), (Lines{long_line, long_line}));
}

// Lines up to the limit are read; the first longer one throws, wherever the
// blocks cut it. CRs that are dropped do not count.
TEST(LineReader, LineLimit) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines before_error;  // the lines read before the one too long
    bool too_long;
  };
  const Case cases[] = {
      {"at_limit", "1234\n12345678\n", {"1234", "12345678"}, false},
      {"at_limit_crlf_and_bare_cr", "12\r34567\r8\r\n", {"12345678"}, false},
      {"over_limit", "1234\n123456789\n1\n", {"1234"}, true},
      {"over_limit_without_line_end", "1234\n123456789", {"1234"}, true},
      {"over_limit_with_crs", "1\r\n12345\r6789\r\n", {"1"}, true},
  };
  for (const Case& c : cases) {
    TemporaryFile file(c.bytes);
    for (std::size_t block : {std::size_t{1}, std::size_t{3}, std::size_t{5}, LineReader::kDefaultBlockSize}) {
      InputFile input(file.path());
      LineReader reader(input, block, 8);
      Lines lines;
      bool threw = false;
      try {
        while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine());
      } catch (const LineTooLongError&) {
        threw = true;
      }
      EXPECT_EQ(lines, c.before_error) << c.name << ", block size " << block;
      EXPECT_EQ(threw, c.too_long) << c.name << ", block size " << block;
    }
  }
}

#ifndef _WIN32
// Another program cuts the file after the first block was read: the reading
// ends where the file now ends, in the middle of a line, which must not pass
// for the file's last line. (On Windows the sharing mode keeps writers out.)
TEST(LineReader, FileCutBetweenTwoBlocksIsAnError) {
  const std::string first = "0,0\n1,1\n";
  TemporaryFile file(first + "3360563.5,660.25\n2,2\n");
  InputFile input(file.path());
  LineReader reader(input, first.size());
  EXPECT_EQ(reader.ReadLine(), "0,0");
  std::filesystem::resize_file(file.path(), first.size() + 12);  // "3360563.5,66"
  EXPECT_EQ(reader.ReadLine(), "1,1");
  EXPECT_THROW(reader.ReadLine(), FileChangedError);
}
#endif

TEST(InputFile, MissingFileOrFolderCannotBeOpened) {
  EXPECT_THROW(InputFile("/nonexistent/lintaro/input.csv"), FileError);
  EXPECT_THROW(InputFile(LINTARO_FIXTURES), FileError);
}

}  // namespace
}  // namespace lintaro
