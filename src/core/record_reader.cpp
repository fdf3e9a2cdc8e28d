#include "record_reader.h"

#include <new>
#include <utility>

#include "text_functions.h"

namespace lintaro {

RecordReader::RecordReader(LineReader& lines, InputEncoding encoding, std::optional<CellSeparator> separator,
                           std::size_t max_record_bytes)
    : lines_(lines), chosen_encoding_(encoding), separator_(separator), max_record_bytes_(max_record_bytes) {}

std::string_view RecordReader::ReadDecoded() {
  const std::string_view line = lines_.ReadLine();
  return utf8_ ? utf8_->ToCp932(line) : line;
}

void RecordReader::Start() {
  started_ = true;
  reading_ = ReadingOf(chosen_encoding_, lines_.FirstBytes());
  if (reading_.encoding == InputEncoding::kUtf8) utf8_.emplace();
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

bool RecordReader::NextLine(std::string_view& line) {
  if (held_.empty() && !failure_) {
    try {
      if (!lines_.AtEnd()) {
        line = ReadDecoded();
        return true;
      }
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      Defer(line_);
    }
  } else if (!held_.empty()) {
    line_held_ = std::move(held_.front());
    held_.pop_front();
    line = line_held_;
    return true;
  }
  splitter_->Finish();
  return false;
}

RecordReader::Step RecordReader::Next() {
  if (!started_) Start();
  for (;;) {
    RecordSplitter::Step step = RecordSplitter::Step::kNeedLine;
    if (splitter_->WantsLine()) {
      line_ = splitter_->LinesFed() + 1;
      std::string_view line;
      step = NextLine(line) ? splitter_->TakeLine(line) : splitter_->Next();
    } else {
      step = splitter_->Next();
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
