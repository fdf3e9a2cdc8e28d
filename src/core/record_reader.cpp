#include "record_reader.h"

#include "text_functions.h"

namespace lintaro {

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
    while (not_blank < kSeparatorSampleLines && bytes <= kSeparatorSampleBytes && !lines_.AtEnd()) {
      const std::string_view line = ReadDecoded();
      sample.emplace_back(line);
      bytes += line.size();
      not_blank += !IsBlankLine(line);
    }
    separator_ = DetectCellSeparator(sample);
    separator_detected_ = true;
    held_.assign(std::make_move_iterator(sample.begin()), std::make_move_iterator(sample.end()));
  }
  splitter_.emplace(*separator_, max_record_bytes_);
}

bool RecordReader::NextLine(std::string_view& line) {
  if (!held_.empty()) {
    line_held_ = std::move(held_.front());
    held_.pop_front();
    line = line_held_;
  } else if (lines_.AtEnd()) {
    return false;
  } else {
    line = ReadDecoded();
  }
  ++lines_read_;
  return true;
}

RecordReader::Step RecordReader::Next() {
  if (!started_) Start();
  for (;;) {
    line_ = lines_read_ + 1;
    std::string_view line;
    if (!NextLine(line)) {
      if (in_record_ && splitter_->Finish()) {
        in_record_ = false;
        line_ = record_first_line_;
        return Step::kRecord;
      }
      return Step::kEnd;
    }
    if (!in_record_) {
      record_first_line_ = lines_read_;
      if (IsBlankLine(line)) return Step::kBlankLine;
    }
    in_record_ = !splitter_->Feed(line);
    if (!in_record_) {
      line_ = record_first_line_;
      return Step::kRecord;
    }
  }
}

}  // namespace lintaro
