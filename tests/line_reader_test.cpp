#include "core/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(InputFile, MissingFileOrFolderCannotBeOpened) {
  EXPECT_THROW(InputFile("/nonexistent/lintaro/input.csv"), FileError);
  EXPECT_THROW(InputFile(LINTARO_FIXTURES), FileError);
}

}  // namespace
}  // namespace lintaro
