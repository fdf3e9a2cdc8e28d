// The records of the reading by columns, cut plainly from a file's lines:
// byte by byte, each cell built up as a string, every record cut again from
// its first line whenever it takes one line more, so that nothing is kept
// from one look to the next. RecordSplitter's views, its sixteen-byte cut of
// lines without quotes and its lines read again after a quote that never
// closed are compared with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/cells.h"
#include "core/text_functions.h"

namespace lintaro::reference {

struct Record {
  bool blank = false;  // a blank line, no record
  std::vector<std::string> cells;
  std::uint64_t first_line = 0;           // 1-based
  std::uint64_t unclosed_quote_line = 0;  // of the quote taken as a character, or 0
};

namespace detail {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct Cut {
  std::vector<std::string> cells;
  bool open = false;         // a quote is open at the end of the text
  std::size_t quote_at = 0;  // where that quote stands
};

// Cuts `text`, a record's lines joined by LF, into cells. The quote at
// `literal_quote` is an ordinary character.
inline Cut CutRecord(std::string_view text, CellSeparator separator, std::size_t literal_quote) {
  enum class State { kCellStart, kUnquoted, kQuoted };
  const bool blank_separated = separator == CellSeparator::kBlank;
  const char separator_char = separator == CellSeparator::kTab ? '\t' : ',';
  Cut cut;
  State state = State::kCellStart;
  std::string cell;
  std::size_t kept = 0;  // the bytes of `cell` up to its closing quote: never trimmed
  bool cell_open = false;
  auto end_cell = [&] {
    while (cell.size() > kept && IsBlank(cell.back())) cell.pop_back();
    cut.cells.push_back(cell);
    cell.clear();
    kept = 0;
    cell_open = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (state) {
      case State::kQuoted:
        // A quote before a line break closes: the LF is no quote.
        if (c != '"') {
          cell += c;
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          kept = cell.size();
          state = State::kUnquoted;
        }
        break;
      case State::kCellStart:
        if (blank_separated ? IsBlank(c) : c != separator_char && IsBlank(c)) break;
        if (!blank_separated && c == separator_char) {
          end_cell();
          break;
        }
        cell_open = true;
        if (c == '"' && i != literal_quote) {
          state = State::kQuoted;
          cut.quote_at = i;
        } else {
          cell += c;
          state = State::kUnquoted;
        }
        break;
      case State::kUnquoted:
        if (blank_separated ? IsBlank(c) : c == separator_char) {
          end_cell();
          state = State::kCellStart;
        } else {
          cell += c;
        }
        break;
    }
  }
  cut.open = state == State::kQuoted;
  if (cut.open) kept = cell.size();
  if (!blank_separated || cell_open) end_cell();
  return cut;
}

}  // namespace detail

// The records of `lines` (without line ends, holding no LF), their cells cut
// at `separator`: a line that is blank where a record would begin is a blank
// line; a record goes on with the next line while a quote is open at the end
// of its last line. When the file ends with a quote open, or the next line
// would take the record past `max_record_bytes` (its lines and the LFs
// between them; 0 for no limit), that quote is a character: the record is
// cut again from its first line to the end of the quote's line, and the
// reading goes on with the line after the quote's.
inline std::vector<Record> SplitRecords(const std::vector<std::string>& lines, CellSeparator separator,
                                        std::size_t max_record_bytes) {
  std::vector<Record> records;
  std::size_t first = 0;
  while (first < lines.size()) {
    if (RemoveBlanks(lines[first]).empty()) {
      records.push_back({true, {}, first + 1, 0});
      ++first;
      continue;
    }
    std::string text = lines[first];
    std::size_t last = first;
    for (;;) {
      const detail::Cut cut = detail::CutRecord(text, separator, std::string_view::npos);
      if (!cut.open) {
        records.push_back({false, cut.cells, first + 1, 0});
        first = last + 1;
        break;
      }
      const bool past_limit = last + 1 < lines.size() && max_record_bytes != 0 &&
                              text.size() + 1 + lines[last + 1].size() > max_record_bytes;
      if (last + 1 == lines.size() || past_limit) {
        std::size_t quote_line = first;
        for (std::size_t i = 0; i < cut.quote_at; ++i) quote_line += text[i] == '\n';
        std::string again = lines[first];
        for (std::size_t line = first + 1; line <= quote_line; ++line) again += "\n" + lines[line];
        records.push_back({false, detail::CutRecord(again, separator, cut.quote_at).cells, first + 1, quote_line + 1});
        first = quote_line + 1;
        break;
      }
      ++last;
      text += "\n" + lines[last];
    }
  }
  return records;
}

}  // namespace lintaro::reference
