// A file's records as cells (cells.h), for the reading by columns and for a
// look at a file's first rows: its lines read by the line reader, turned
// from UTF-8 into code page 932 when the file is read as UTF-8, cut at a
// separator that is named or detected from the first lines, and joined into
// records where a quoted cell goes on over a line break.
//
//   "No,E,N"          -> record <No> <E> <N>              (line 1)
//   "1,\"fence, old\",5" -> record <1> <fence, old> <5>   (line 2)
//   ""                -> blank line                       (line 3)
//   "2,\"a"  "b\",6"  -> record <2> <a\nb> <6>            (lines 4 and 5)
//   "\"3,4"  "5,6"    -> record <"3> <4>, its quote never closed (line 6);
//                        record <5> <6>                    (line 7)
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cells.h"
#include "input_encoding.h"
#include "line_reader.h"

namespace lintaro {

class RecordReader {
 public:
  enum class Step { kRecord, kBlankLine, kEnd };

  // Lines held to detect the separator, at most: the first
  // kSeparatorSampleLines that are not blank, or as many of them as the
  // first kSeparatorSampleBytes hold (one line more, however long, so that
  // a long first line is looked at).
  static constexpr std::size_t kSeparatorSampleBytes = std::size_t{1} << 20;

  // Reads from `lines`, which nothing has read yet, each line turned from
  // UTF-8 first when `utf8` is given (which must outlive the reader);
  // `separator`, when not named, is detected from the first lines. A quote
  // still open when a record would grow past `max_record_bytes` (0: no limit
  // but RecordSplitter's), or at the end of the input, is a character
  // (RecordSplitter).
  RecordReader(LineReader& lines, Utf8Lines* utf8, std::optional<CellSeparator> separator,
               std::size_t max_record_bytes);

  // Reads on to the next record, or to a blank line (IsBlankLine) that
  // stands outside quotes, or to the end of the input. Throws what the line
  // reader throws, and EncodingError (code_page.h) when the system has no
  // UTF-8 converter. What the line reader throws is thrown once the lines
  // before the one it failed on have been given, Line() then telling that
  // line: an open quote is then a character, as at the end of the input.
  Step Next();

  // The cells of the record Next found, valid until the next call.
  const RecordCells& Cells() const { return splitter_->Cells(); }

  // The 1-based line the last record or blank line began on; while Next
  // reads, the line it is reading.
  std::uint64_t Line() const { return line_; }
  // The lines up to the end of the last record or blank line; at the end,
  // all lines.
  std::uint64_t LinesRead() const { return lines_read_; }
  // The line of the quote the last record took as a character, or 0.
  std::uint64_t UnclosedQuoteLine() const { return splitter_->UnclosedQuoteLine(); }

  // What the records are cut at, once Next has been called.
  CellSeparator Separator() const { return separator_.value_or(CellSeparator::kComma); }
  bool SeparatorDetected() const { return separator_detected_; }

 private:
  // Decides the separator, holding the lines read for it.
  void Start();
  // Keeps the exception being handled, of the reading of `line`, for when
  // the lines before it have been given.
  void Defer(std::uint64_t line);
  std::string_view ReadDecoded();

  LineReader& lines_;
  Utf8Lines* utf8_;
  std::optional<CellSeparator> separator_;
  std::size_t max_record_bytes_;
  bool started_ = false;
  bool separator_detected_ = false;
  std::deque<std::string> held_;  // lines read to detect the separator, not yet split
  std::string line_held_;
  std::optional<RecordSplitter> splitter_;
  std::exception_ptr failure_;  // of the line reader
  std::uint64_t failure_line_ = 0;
  std::uint64_t lines_read_ = 0;
  std::uint64_t line_ = 1;
};

}  // namespace lintaro
