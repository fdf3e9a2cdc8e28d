#include "cells.h"

#include <algorithm>
#include <bit>
#include <charconv>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "line_reader.h"
#include "text_functions.h"

namespace lintaro {
namespace {

constexpr char kQuote = '"';

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The character a separator other than kBlank cuts at.
char SeparatorChar(CellSeparator separator) {
  switch (separator) {
    case CellSeparator::kTab:
      return '\t';
    case CellSeparator::kSemicolon:
      return ';';
    case CellSeparator::kComma:
    case CellSeparator::kBlank:
      break;
  }
  return ',';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One rule for names, in headings and in a column choice. A trail byte can
// be an ASCII letter (0x83 0x41 and 0x83 0x61 are two katakana), so the
// letters are folded only where they stand as characters of their own.
bool SameName(std::string_view a, std::string_view b) {
  a = TrimBlanks(a);
  b = TrimBlanks(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(a[i]))) {
      if (a[i] != b[i]) return false;
      if (++i < a.size() && a[i] != b[i]) return false;
    } else if (AsciiLower(a[i]) != AsciiLower(b[i])) {
      return false;
    }
  }
  return true;
}

bool OpensQuoteAt(std::string_view line, std::size_t i) {
  return line[i] == kQuote && (i == 0 || line[i - 1] == ',' || IsBlank(line[i - 1]));
}

template <class Container>
void ClearAndRelease(Container& container) {
  if (container.capacity() > RecordCells::kKeptCapacity) {
    Container().swap(container);
  } else {
    container.clear();
  }
}

// Cuts a line that holds no quote between separators, as Scan would,
// putting the places of its separators in `ends`; false, leaving some of
// them, for a line with a quote.
bool CutWithoutQuotes(std::string_view line, char separator, std::vector<std::uint32_t>& ends) {
  const char* const begin = line.data();
  const std::size_t size = line.size();
  // A long line's cells are counted first, so that their ends take four
  // bytes a cell and no more: a 100 MB line of commas took 756 MB at its
  // peak with the vector left to grow, 589 MB so.
  if (size > RecordCells::kKeptCapacity)
    ends.reserve(static_cast<std::size_t>(std::count(begin, begin + size, separator)) + 1);
  std::size_t at = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time, the last sixteen overlapping those before:
  // 217 -> 184 ms for the whole conversion of the 45 MB 2D point file by
  // --columns=1,2, 175 -> 149 ms for the labelled file by --columns=X,Y,Z,
  // against byte by byte (measured on 2026-12-17; see "Speed tricks" in the
  // README). Lines shorter than that go byte by byte.
  const __m128i separators = _mm_set1_epi8(separator);
  const __m128i quotes = _mm_set1_epi8(kQuote);
  auto chunk = [&](std::size_t from, unsigned wanted) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + from));
    if ((static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quotes))) & wanted) != 0) return false;
    auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, separators))) & wanted;
    for (; found != 0; found &= found - 1) {
      ends.push_back(static_cast<std::uint32_t>(from + static_cast<std::size_t>(std::countr_zero(found))));
    }
    return true;
  };
  if (size >= 16) {
    for (; at + 16 <= size; at += 16) {
      if (!chunk(at, 0xFFFF)) return false;
    }
    if (at < size) {
      if (!chunk(size - 16, (0xFFFFu << (at + 16 - size)) & 0xFFFF)) return false;
      at = size;
    }
  }
#endif
  for (; at < size; ++at) {
    if (begin[at] == kQuote) return false;
    if (begin[at] == separator) ends.push_back(static_cast<std::uint32_t>(at));
  }
  return true;
}

}  // namespace

CellSeparator DetectCellSeparator(std::span<const std::string> lines) {
  struct Place {
    std::size_t line;
    std::size_t at;
    bool operator==(const Place&) const = default;
  };
  // The quotes found open after the last line looked at, now characters.
  std::vector<Place> literal;
  for (;;) {
    bool tab = false;
    bool in_quotes = false;
    Place open{};
    std::size_t sampled = 0;
    for (std::size_t l = 0; l < lines.size() && sampled < kSeparatorSampleLines; ++l) {
      const std::string& line = lines[l];
      // Inside quotes a blank line is part of a cell, and counts.
      if (!in_quotes && IsBlankLine(line)) continue;
      ++sampled;
      for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (in_quotes) {
          if (c != kQuote) continue;
          if (i + 1 < line.size() && line[i + 1] == kQuote) {
            ++i;
          } else {
            in_quotes = false;
          }
        } else if (OpensQuoteAt(line, i) && std::find(literal.begin(), literal.end(), Place{l, i}) == literal.end()) {
          in_quotes = true;
          open = {l, i};
        } else if (c == ',') {
          return CellSeparator::kComma;
        } else if (c == '\t') {
          tab = true;
        }
      }
    }
    if (!in_quotes) return tab ? CellSeparator::kTab : CellSeparator::kBlank;
    literal.push_back(open);
  }
}

void RecordCells::Release() {
  ClearAndRelease(ends_);
  quoted_.clear();
  quoted_ends_.clear();
  ClearAndRelease(quoted_texts_);
}

std::string_view RecordCells::TrimmedFront(std::string_view cell) {
  while (!cell.empty() && IsBlank(cell.front())) cell.remove_prefix(1);
  return cell;
}

std::string_view RecordCells::TrimmedBack(std::string_view cell) {
  while (!cell.empty() && IsBlank(cell.back())) cell.remove_suffix(1);
  return cell;
}

std::string_view RecordCells::QuotedText(std::size_t i, std::string_view cell) const {
  const auto found = std::lower_bound(quoted_.begin(), quoted_.end(), i);
  if (found == quoted_.end() || *found != i) return cell;
  const auto k = static_cast<std::size_t>(found - quoted_.begin());
  const std::size_t from = k == 0 ? 0 : quoted_ends_[k - 1];
  return std::string_view(quoted_texts_).substr(from, quoted_ends_[k] - from);
}

std::vector<std::string> RecordCells::Strings() const {
  std::vector<std::string> strings;
  strings.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) strings.emplace_back((*this)[i]);
  return strings;
}

RecordSplitter::RecordSplitter(CellSeparator separator, std::size_t max_record_bytes)
    : separator_(separator),
      max_record_bytes_(max_record_bytes == kNoRecordLimit ? kMaxRecordBytes
                                                           : std::min(max_record_bytes, kMaxRecordBytes)) {}

void RecordSplitter::Finish() { finished_ = true; }

void RecordSplitter::Scan(std::size_t from, std::size_t literal_quote) {
  const bool blank_separated = separator_ == CellSeparator::kBlank;
  const char separator = SeparatorChar(separator_);
  const std::size_t size = text_.size();
  for (std::size_t i = from; i < size; ++i) {
    const char c = text_[i];
    switch (state_) {
      case State::kQuoted:
        if (c != kQuote) break;
        // A quote at the end of a line closes: the LF after it is no quote.
        if (i + 1 < size && text_[i + 1] == kQuote) {
          ++i;
        } else {
          state_ = State::kUnquoted;
        }
        break;
      case State::kCellStart:
        if (blank_separated ? IsBlank(c) : c != separator && IsBlank(c)) break;
        if (!blank_separated && c == separator) {
          cells_.ends_.push_back(static_cast<std::uint32_t>(i));
          break;
        }
        cell_open_ = true;
        if (c == kQuote && i != literal_quote) {
          cells_.quoted_.push_back(static_cast<std::uint32_t>(cells_.ends_.size()));
          quote_at_ = i;
          quote_line_ = last_line_;
          state_ = State::kQuoted;
        } else {
          state_ = State::kUnquoted;
        }
        break;
      case State::kUnquoted:
        if (blank_separated ? IsBlank(c) : c == separator) {
          cells_.ends_.push_back(static_cast<std::uint32_t>(i));
          cell_open_ = false;
          state_ = State::kCellStart;
        }
        break;
    }
  }
}

bool RecordSplitter::Begin(std::string_view line) {
  cells_.Clear();
  state_ = State::kCellStart;
  cell_open_ = false;
  text_ = line;
  Scan(0, std::string_view::npos);
  return state_ != State::kQuoted;
}

RecordSplitter::Step RecordSplitter::EndRecord() {
  open_ = false;
  RecordCells& cells = cells_;
  cells.text_ = text_;
  // Between separators every cell counts, the last one too; between blanks
  // only those that were begun.
  if (separator_ != CellSeparator::kBlank || cell_open_)
    cells.ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  // A quoted cell's text: up to the closing quote, a doubled quote standing
  // for one, then whatever follows that quote as it stands.
  for (const std::uint32_t i : cells.quoted_) {
    const std::size_t begin = i == 0 ? 0 : std::size_t{cells.ends_[i - 1]} + 1;
    const std::string_view raw = TrimBlanks(text_.substr(begin, cells.ends_[i] - begin));
    std::size_t at = 1;
    for (; at < raw.size(); ++at) {
      if (raw[at] != kQuote) {
        cells.quoted_texts_ += raw[at];
      } else if (at + 1 < raw.size() && raw[at + 1] == kQuote) {
        cells.quoted_texts_ += kQuote;
        ++at;
      } else {
        ++at;
        break;
      }
    }
    cells.quoted_texts_.append(raw.substr(std::min(at, raw.size())));
    cells.quoted_ends_.push_back(static_cast<std::uint32_t>(cells.quoted_texts_.size()));
  }
  return Step::kRecord;
}

bool RecordSplitter::NextPendingLine(std::string_view& line) {
  if (pending_lines_ == 0) {
    // Nothing looks into the lines read again once the last has been given.
    if (pending_.capacity() != 0) std::string().swap(pending_);
    return false;
  }
  const std::size_t line_break = pending_.find('\n', pending_at_);
  const std::size_t end = line_break == std::string::npos ? pending_.size() : line_break;
  line = std::string_view(pending_).substr(pending_at_, end - pending_at_);
  pending_at_ = end + 1;
  --pending_lines_;
  return true;
}

RecordSplitter::Step RecordSplitter::CloseUnclosedQuote(std::optional<std::string_view> next) {
  const std::size_t quote = quote_at_;
  const std::uint64_t quote_line = quote_line_;
  std::size_t quote_line_end = record_.find('\n', quote);
  if (quote_line_end == std::string::npos) quote_line_end = record_.size();
  // What comes after the quote's line is read again: the record's later
  // lines, `next`, then the lines still waiting to be read again, all in
  // one buffer that the record's own text heads.
  const std::uint64_t lines = (last_line_ - quote_line) + (next ? 1 : 0) + pending_lines_;
  if (next) {
    record_ += '\n';
    record_.append(*next);
  }
  if (pending_lines_ != 0) {
    record_ += '\n';
    record_.append(pending_, pending_at_);
  }
  pending_ = std::move(record_);
  record_.clear();
  pending_at_ = quote_line_end + 1;
  pending_lines_ = lines;
  pending_first_line_ = quote_line + 1;

  text_ = std::string_view(pending_).substr(0, quote_line_end);
  cells_.Clear();
  state_ = State::kCellStart;
  cell_open_ = false;
  Scan(0, quote);
  last_line_ = quote_line;
  unclosed_quote_line_ = quote_line;
  return EndRecord();
}

RecordSplitter::Step RecordSplitter::Take(std::string_view line, std::uint64_t number) {
  if (!open_) {
    first_line_ = number;
    last_line_ = number;
    unclosed_quote_line_ = 0;
    if (IsBlankLine(line)) {
      cells_.Clear();
      return Step::kBlankLine;
    }
    if (line.size() > max_record_bytes_) throw LineTooLongError();
    if (Begin(line)) return EndRecord();
    ClearAndRelease(record_);
    record_.assign(line);
    text_ = record_;
    open_ = true;
    return Step::kNeedLine;
  }
  if (record_.size() + 1 + line.size() > max_record_bytes_) return CloseUnclosedQuote(line);
  last_line_ = number;
  const std::size_t from = record_.size();
  record_ += '\n';
  record_.append(line);
  text_ = record_;
  Scan(from, std::string_view::npos);
  if (state_ != State::kQuoted) return EndRecord();
  return Step::kNeedLine;
}

// A line that begins a record and holds no quote, as nearly every line
// does, is cut here and now by CutWithoutQuotes, where Take would pass it
// through Begin, Scan and EndRecord: 234 -> 184 ms for the whole conversion
// of the 2D point file by --columns=1,2, 199 -> 149 ms for the labelled file
// by --columns=X,Y,Z (measured on 2026-12-17; see "Speed tricks" in the
// README). Both ways are compared with the plain cut of reference/records.h
// on random lines (cells_test) and by the columns fuzz target.
RecordSplitter::Step RecordSplitter::TakeLine(std::string_view line) {
  const std::uint64_t number = ++lines_fed_;
  // A line that begins with a visible ASCII character is no blank line
  // (RemoveBlanks keeps that character): no call of IsBlankLine for it,
  // which took 207 -> 184 ms and 161 -> 149 ms on the files above.
  const bool visible_first = !line.empty() && static_cast<unsigned char>(line.front() - 0x21) < 0x5E;
  if (!open_ && separator_ != CellSeparator::kBlank && line.size() <= max_record_bytes_ &&
      (visible_first || !IsBlankLine(line))) {
    cells_.Clear();
    if (CutWithoutQuotes(line, SeparatorChar(separator_), cells_.ends_)) {
      first_line_ = number;
      last_line_ = number;
      unclosed_quote_line_ = 0;
      text_ = line;
      cells_.text_ = line;
      cells_.ends_.push_back(static_cast<std::uint32_t>(line.size()));
      return Step::kRecord;
    }
  }
  return Take(line, number);
}

RecordSplitter::Step RecordSplitter::Next() {
  for (;;) {
    std::string_view line;
    std::uint64_t number = 0;
    if (NextPendingLine(line)) {
      number = pending_first_line_++;
    } else if (finished_) {
      if (open_) return CloseUnclosedQuote(std::nullopt);
      return Step::kEnd;
    } else {
      return Step::kNeedLine;
    }
    const Step step = Take(line, number);
    if (step != Step::kNeedLine) return step;
  }
}

std::optional<std::size_t> FindHeadingColumn(const RecordCells& heading, std::string_view name) {
  for (std::size_t column = 0; column < heading.size(); ++column) {
    if (SameName(heading[column], name)) return column;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindHeadingColumn(std::span<const std::string> heading, std::string_view name) {
  for (std::size_t column = 0; column < heading.size(); ++column) {
    if (SameName(heading[column], name)) return column;
  }
  return std::nullopt;
}

ColumnRef ParseColumnRef(std::string_view text) {
  const std::string_view entry = TrimBlanks(text);
  if (entry.empty()) throw ColumnChoiceError("a column is left empty");
  if (entry.find_first_not_of("0123456789") == std::string_view::npos) {
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), number);
    if (error != std::errc()) throw ColumnChoiceError("column number out of range");
    if (number == 0) throw ColumnChoiceError("column numbers start at 1");
    return number - 1;
  }
  if (FilterNumberChars(entry) == entry && HoldsNumber(entry)) {
    throw ColumnChoiceError("a column number is a whole number from 1");
  }
  return std::string(entry);
}

ColumnChoice ParseColumnChoice(std::string_view text) {
  std::vector<ColumnRef> columns;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    if (columns.size() == 3) throw ColumnChoiceError("more than three columns: give x,y or x,y,z");
    columns.push_back(ParseColumnRef(text.substr(start, comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (columns.size() < 2) throw ColumnChoiceError("fewer than two columns: give x,y or x,y,z");
  for (std::size_t i = 0; i < columns.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (columns[i].index() != columns[j].index()) {
        throw ColumnChoiceError("columns given by number and by name: give all by one or the other");
      }
      const auto* name_i = std::get_if<std::string>(&columns[i]);
      const auto* name_j = std::get_if<std::string>(&columns[j]);
      if (name_i != nullptr ? SameName(*name_i, *name_j) : columns[i] == columns[j]) {
        throw ColumnChoiceError("a column is given twice");
      }
    }
  }
  ColumnChoice choice{std::move(columns[0]), std::move(columns[1]), std::nullopt};
  if (columns.size() == 3) choice.z = std::move(columns[2]);
  return choice;
}

HeadingNameError::HeadingNameError(char axis, std::string name, const RecordCells& heading)
    : ColumnChoiceError(std::string("no heading cell holds the name given for ") + axis),
      axis_(axis),
      name_(std::move(name)) {
  for (std::size_t i = 0; i < heading.size() && i < kHeadingCellsKept; ++i) heading_.emplace_back(heading[i]);
}

bool NamesColumns(const ColumnChoice& choice) { return std::holds_alternative<std::string>(choice.x); }

std::size_t ResolveColumn(const ColumnRef& column, const RecordCells& heading, char axis) {
  if (const auto* number = std::get_if<std::size_t>(&column)) return *number;
  const std::string& name = std::get<std::string>(column);
  if (auto found = FindHeadingColumn(heading, name)) return *found;
  throw HeadingNameError(axis, name, heading);
}

ColumnNumbers ResolveColumns(const ColumnChoice& choice, const RecordCells& heading) {
  ColumnNumbers numbers{ResolveColumn(choice.x, heading, 'x'), ResolveColumn(choice.y, heading, 'y'), std::nullopt};
  if (choice.z) numbers.z = ResolveColumn(*choice.z, heading, 'z');
  return numbers;
}

std::string ColumnNumbersText(const ColumnNumbers& columns) {
  std::string text = std::to_string(columns.x + 1);
  text += ',';
  text += std::to_string(columns.y + 1);
  if (columns.z) {
    text += ',';
    text += std::to_string(*columns.z + 1);
  }
  return text;
}

}  // namespace lintaro
