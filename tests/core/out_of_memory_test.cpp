// Running out of memory, shown without exhausting the machine: in this test
// program alone, the global allocation functions refuse sizes within a range
// a test chooses, and can sum what is allocated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "core/conversion.h"
#include "core/text_functions.h"
#include "test_files.h"

namespace {

std::size_t refuse_from = 1;  // an empty range: from above to
std::size_t refuse_to = 0;
bool summing = false;
std::size_t allocated = 0;

void* Allocate(std::size_t size) {
  if (size >= refuse_from && size <= refuse_to) throw std::bad_alloc();
  if (summing) allocated += size;
  if (void* block = std::malloc(size != 0 ? size : 1)) return block;
  throw std::bad_alloc();
}

// Allocations from `from` to `to` bytes fail while it lives.
class RefusedSizes {
 public:
  RefusedSizes(std::size_t from, std::size_t to) {
    refuse_from = from;
    refuse_to = to;
  }
  ~RefusedSizes() {
    refuse_from = 1;
    refuse_to = 0;
  }
};

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace lintaro {
namespace {

// A quoted field of 40,000 bytes: its value is the one allocation of 32 to
// 48 KiB that a conversion of a small file makes (the reader's first block
// is 64 KiB).
const std::string kBigQuotedField = "\"" + std::string(40000, '7') + "\"";
constexpr std::size_t kRefusedFrom = 32 << 10;
constexpr std::size_t kRefusedTo = 48 << 10;

TEST(OutOfMemory, SplitFieldsReportsMinusOne) {
  FieldArray fields;
  const std::string line = kBigQuotedField + ",1";
  const RefusedSizes refused(kRefusedFrom, kRefusedTo);
  EXPECT_EQ(SplitFields(line, fields), -1);
}

// Passing over the line would draw a segment from 0,0 to 5,5 that the file
// does not hold.
TEST(OutOfMemory, ConversionStopsAtTheLineTheSplitterHadNoMemoryFor) {
  testing_support::TemporaryFile file("0,0\n" + kBigQuotedField + ",1\n5,5\n");
  OutputArea area;
  const RefusedSizes refused(kRefusedFrom, kRefusedTo);
  const ConversionResult result = ConvertLines(file.path(), {}, area);
  EXPECT_EQ(result.reason, StopReason::kOutOfMemory);
  EXPECT_EQ(result.line, 2u);
  EXPECT_EQ(area.Text(), "#DRAW\r\n");
}

// However many doubled quotes it holds, a quoted field's value takes one
// allocation no larger than the text between its quotes.
TEST(OutOfMemory, QuotedFieldNeedsItsOwnSizeOnce) {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "ab\"\"";
  const std::string line = "\"" + text + "\",1";
  FieldArray fields;
  allocated = 0;
  summing = true;
  const std::ptrdiff_t count = SplitFields(line, fields);
  summing = false;
  ASSERT_EQ(count, 2);
  EXPECT_EQ(fields[0].size(), 30000u);
  EXPECT_LE(allocated, text.size() + 1);
}

}  // namespace
}  // namespace lintaro
