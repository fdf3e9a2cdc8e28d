#include "core/output_area.h"

#include <gtest/gtest.h>

#include <string>

namespace lintaro {
namespace {

TEST(OutputArea, AppendsLinesWithCrLfAndClears) {
  OutputArea area;
  area.AppendLine("#DRAW");
  area.AppendLine("");
  EXPECT_EQ(area.Text(), "#DRAW\r\n\r\n");
  EXPECT_EQ(area.Size(), 9u);
  area.Clear();
  EXPECT_EQ(area.Text(), "");
  EXPECT_EQ(area.Size(), 0u);
}

TEST(OutputArea, LineThatDoesNotFitIsNotAppended) {
  OutputArea area(10);
  area.AppendLine("1234");  // 6 bytes with its line end
  EXPECT_THROW(area.AppendLine("123"), OutputAreaFullError);
  EXPECT_EQ(area.Text(), "1234\r\n");
  area.AppendLine("12");  // exactly fills the capacity
  EXPECT_EQ(area.Size(), 10u);
  EXPECT_THROW(area.AppendLine(""), OutputAreaFullError);
  EXPECT_THROW(OutputArea(1).AppendLine(""), OutputAreaFullError);
}

TEST(OutputArea, DefaultCapacityHoldsExactlyItsBytes) {
  OutputArea area;
  const std::string line(998, 'x');  // 1000 bytes a line
  for (int i = 0; i < 4096; ++i) area.AppendLine(line);
  EXPECT_EQ(area.Size(), OutputArea::kDefaultCapacity);
  EXPECT_THROW(area.AppendLine(""), OutputAreaFullError);
}

TEST(OutputArea, SinkReceivesWholeLinesAndCapacityStillCounts) {
  std::string received;
  OutputArea area(
      20, [&](std::string_view text) { received += text; }, 5);
  area.AppendLine("abc");
  EXPECT_EQ(received, "abc\r\n");
  EXPECT_EQ(area.Text(), "");
  area.AppendLine("de");
  area.AppendLine("fgh");
  EXPECT_THROW(area.AppendLine("ijklmn"), OutputAreaFullError);
  area.Flush();
  EXPECT_EQ(received, "abc\r\nde\r\nfgh\r\n");
  EXPECT_EQ(area.Size(), 14u);
}

}  // namespace
}  // namespace lintaro
