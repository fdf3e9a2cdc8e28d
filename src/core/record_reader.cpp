#include "record_reader.h"

#include <bit>
#include <new>
#include <utility>

#include "text_functions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lintaro {
namespace {

// Finds the end of a line lying whole in the line reader's block sixteen
// bytes at a time, in the reader's own inline pass
// (LineReader::ReadLine(Scanner&)), where the plain ReadLine looks for its
// LF and then for a CR in it: 202 -> 184 ms for the whole conversion of the
// 45 MB 2D point file by --columns=1,2, 164 -> 149 ms for the labelled file
// by --columns=X,Y,Z (measured on 2026-12-17; see "Speed tricks" in the
// README). Held to the plain line rules through blocks of every size by
// RecordReader.AgreesWithThePlainCutThroughEveryBlock and the columns fuzz
// target.
struct LineBreakScanner {
  const char* FindLineBreak(const char* begin, const char* end) const {
#if defined(__SSE2__)
    const __m128i line_feeds = _mm_set1_epi8('\n');
    const __m128i carriage_returns = _mm_set1_epi8('\r');
    for (const char* at = begin; end - at >= 16; at += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      const auto breaks = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, line_feeds), _mm_cmpeq_epi8(bytes, carriage_returns))));
      if (breaks != 0) return at + std::countr_zero(breaks);
    }
#else
    (void)begin;
    (void)end;
#endif
    return nullptr;
  }
};

}  // namespace

RecordReader::RecordReader(LineReader& lines, Utf8Lines* utf8, std::optional<CellSeparator> separator,
                           std::size_t max_record_bytes)
    : lines_(lines), utf8_(utf8), separator_(separator), max_record_bytes_(max_record_bytes) {}

std::string_view RecordReader::ReadDecoded() {
  const std::string_view line = lines_.ReadLine();
  return utf8_ != nullptr ? utf8_->ToCp932(line) : line;
}

void RecordReader::Start() {
  started_ = true;
  if (!separator_) {
    std::vector<std::string> sample;
    std::size_t not_blank = 0;
    std::size_t bytes = 0;
    try {
      while (not_blank < kSeparatorSampleLines && bytes <= kSeparatorSampleBytes && !lines_.AtEnd()) {
        const std::string_view line = ReadDecoded();
        sample.emplace_back(line);
        bytes += line.size();
        not_blank += !IsBlankLine(line);
      }
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      Defer(sample.size() + 1);
    }
    separator_ = DetectCellSeparator(sample);
    separator_detected_ = true;
    held_.assign(std::make_move_iterator(sample.begin()), std::make_move_iterator(sample.end()));
  }
  splitter_.emplace(*separator_, max_record_bytes_);
}

void RecordReader::Defer(std::uint64_t line) {
  failure_ = std::current_exception();
  failure_line_ = line;
}

RecordReader::Step RecordReader::Next() {
  if (!started_) Start();
  for (;;) {
    RecordSplitter::Step step = RecordSplitter::Step::kNeedLine;
    if (!splitter_->WantsLine()) {
      step = splitter_->Next();
    } else {
      line_ = splitter_->LinesFed() + 1;
      std::string_view line;
      bool read = false;
      if (!held_.empty()) {
        line_held_ = std::move(held_.front());
        held_.pop_front();
        line = line_held_;
        read = true;
      } else if (!failure_) {
        try {
          if (!lines_.AtEnd()) {
            LineBreakScanner scanner;
            line = lines_.ReadLine(scanner);
            if (utf8_) line = utf8_->ToCp932(line);
            read = true;
          }
        } catch (const std::bad_alloc&) {
          throw;
        } catch (...) {
          Defer(line_);
        }
      }
      if (read) {
        step = splitter_->TakeLine(line);
      } else {
        splitter_->Finish();
        step = splitter_->Next();
      }
    }
    switch (step) {
      case RecordSplitter::Step::kRecord:
        line_ = splitter_->FirstLine();
        lines_read_ = splitter_->LastLine();
        return Step::kRecord;
      case RecordSplitter::Step::kBlankLine:
        line_ = splitter_->FirstLine();
        lines_read_ = line_;
        return Step::kBlankLine;
      case RecordSplitter::Step::kEnd:
        if (failure_) {
          line_ = failure_line_;
          std::rethrow_exception(std::exchange(failure_, nullptr));
        }
        lines_read_ = splitter_->LinesFed();
        return Step::kEnd;
      case RecordSplitter::Step::kNeedLine:
        break;
    }
  }
}

}  // namespace lintaro
