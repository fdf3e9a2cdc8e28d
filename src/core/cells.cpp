#include "cells.h"

#include <charconv>

#include "line_reader.h"
#include "text_functions.h"

namespace lintaro {
namespace {

constexpr char kQuote = '"';

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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

}  // namespace

CellSeparator DetectCellSeparator(std::span<const std::string> lines) {
  bool tab = false;
  bool in_quotes = false;
  std::size_t sampled = 0;
  for (const std::string& line : lines) {
    if (sampled == kSeparatorSampleLines) break;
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
      } else if (OpensQuoteAt(line, i)) {
        in_quotes = true;
      } else if (c == ',') {
        return CellSeparator::kComma;
      } else if (c == '\t') {
        tab = true;
      }
    }
  }
  return tab ? CellSeparator::kTab : CellSeparator::kBlank;
}

RecordSplitter::RecordSplitter(CellSeparator separator, std::size_t max_record_bytes)
    : separator_(separator), max_record_bytes_(max_record_bytes) {}

bool RecordSplitter::Feed(std::string_view line) {
  ++lines_fed_;
  if (record_done_) {
    cells_.clear();
    cell_.clear();
    kept_ = 0;
    cell_open_ = false;
    record_quoted_ = false;
    state_ = State::kCellStart;
    record_bytes_ = 0;
    first_line_ = lines_fed_;
    record_done_ = false;
  } else {
    // The record goes on inside a quoted cell.
    cell_ += '\n';
    ++record_bytes_;
  }
  record_bytes_ += line.size();
  if (max_record_bytes_ != kNoRecordLimit && record_bytes_ > max_record_bytes_) {
    record_done_ = true;
    throw LineTooLongError();
  }

  const bool blank_separated = separator_ == CellSeparator::kBlank;
  const char separator = separator_ == CellSeparator::kTab ? '\t' : ',';
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    switch (state_) {
      case State::kQuoted:
        if (c != kQuote) {
          cell_ += c;
        } else if (i + 1 < line.size() && line[i + 1] == kQuote) {
          cell_ += kQuote;
          ++i;
        } else {
          kept_ = cell_.size();
          state_ = State::kUnquoted;
        }
        break;
      case State::kCellStart:
        if (blank_separated ? IsBlank(c) : c != separator && IsBlank(c)) break;
        if (!blank_separated && c == separator) {
          EndCell();
          break;
        }
        cell_open_ = true;
        if (c == kQuote) {
          record_quoted_ = true;
          state_ = State::kQuoted;
        } else {
          cell_ += c;
          state_ = State::kUnquoted;
        }
        break;
      case State::kUnquoted:
        if (blank_separated ? IsBlank(c) : c == separator) {
          EndCell();
          state_ = State::kCellStart;
        } else {
          cell_ += c;
        }
        break;
    }
  }
  if (state_ == State::kQuoted) return false;
  return EndRecord();
}

bool RecordSplitter::Finish() {
  if (record_done_ || state_ != State::kQuoted) return false;
  kept_ = cell_.size();
  return EndRecord();
}

void RecordSplitter::EndCell() {
  while (cell_.size() > kept_ && IsBlank(cell_.back())) cell_.pop_back();
  cells_.push_back(cell_);
  cell_.clear();
  kept_ = 0;
  cell_open_ = false;
}

bool RecordSplitter::EndRecord() {
  // Between separators every cell counts, the last one too; between blanks
  // only those that were begun.
  if (separator_ != CellSeparator::kBlank || cell_open_) EndCell();
  if (cells_.size() == 1 && cells_.front().empty() && !record_quoted_) cells_.clear();
  record_done_ = true;
  return true;
}

bool HoldsNumber(std::string_view cell) {
  std::string scratch;
  for (const char c : FilterNumberChars(cell, scratch)) {
    if (c >= '0' && c <= '9') return true;
    if (c == 'E' || c == 'e') return false;
  }
  return false;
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

HeadingNameError::HeadingNameError(char axis, std::string name, std::vector<std::string> heading)
    : ColumnChoiceError(std::string("no heading cell holds the name given for ") + axis),
      axis_(axis),
      name_(std::move(name)),
      heading_(std::move(heading)) {}

bool NamesColumns(const ColumnChoice& choice) { return std::holds_alternative<std::string>(choice.x); }

std::size_t ResolveColumn(const ColumnRef& column, std::span<const std::string> heading, char axis) {
  if (const auto* number = std::get_if<std::size_t>(&column)) return *number;
  const std::string& name = std::get<std::string>(column);
  if (auto found = FindHeadingColumn(heading, name)) return *found;
  throw HeadingNameError(axis, name, std::vector<std::string>(heading.begin(), heading.end()));
}

ColumnNumbers ResolveColumns(const ColumnChoice& choice, std::span<const std::string> heading) {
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
