// The cells of a coordinate file as a spreadsheet shows them, for files
// whose columns are chosen by number or by the names in a heading record.
// Strings are code page 932 byte strings, as the line reader gives them.
//
// How a record is cut into cells, by separator:
// - kComma: a cell ends at each comma. A cell whose first character other
//   than a space or tab is a double quote is quoted: up to the closing quote,
//   commas, tabs, blanks and line breaks belong to the cell and a doubled
//   quote stands for one quote; whatever follows the closing quote up to the
//   comma is appended as it stands. A quote anywhere else is an ordinary
//   character. Empty cells count: "1,,2," has four cells.
// - kTab, kSemicolon: the same with the tab or the semicolon in place of
//   the comma.
// - kBlank: a run of spaces and tabs ends a cell; blanks at the start and end
//   of the line end nothing, so there are no empty cells but a quoted "".
//   Quotes as for kComma, so a quoted cell may hold blanks.
// Spaces and tabs at either end of a cell are dropped unless they stand
// inside its quotes; blanks inside a cell are kept. So a surveyor's
// "A01,   12,KE6051    , -39512.301" reads as <A01> <12> <KE6051>
// <-39512.301>. The ideographic space is an ordinary character here.
//
// Every byte the cutting looks at (the comma 0x2C, the quote 0x22, the tab
// 0x09, the space 0x20) is below 0x40, the lowest trail byte of a two-byte
// character, so a byte-wise scan never takes half a character for one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "text_functions.h"

namespace lintaro {

// DetectCellSeparator never finds kSemicolon: a file cut at semicolons is
// named so, and its commas are then decimal marks.
enum class CellSeparator { kComma, kTab, kBlank, kSemicolon };

// How many non-blank lines DetectCellSeparator looks at.
inline constexpr std::size_t kSeparatorSampleLines = 20;

// The separator of a file, chosen once from its first lines: the first
// kSeparatorSampleLines of `lines` that are not blank (IsBlankLine). kComma
// when any of them has a comma outside quotes, else kTab when any has a tab
// outside quotes, else kBlank. A quote opens at the start of a line or after
// a comma, tab or space, and stays open into the next line until it closes;
// one still open after the last of those lines is an ordinary character, as
// the records take it (RecordSplitter), and the lines are looked at again
// from the one it stands on.
//   {"A01, 12, 5.5"}            -> kComma
//   {"x\ty", "\"1,5\"\t2"}      -> kTab
//   {"  12.5  -39512.301"}      -> kBlank
//   {"\"1 2", "3,4"}             -> kComma (the quote never closes)
CellSeparator DetectCellSeparator(std::span<const std::string> lines);

// The cells of one record: views into the record's text, so that a record
// of many cells takes four bytes a cell besides its text. A quoted cell,
// whose text is not the record's bytes as they stand, is a view into the
// texts of the record's quoted cells instead.
class RecordCells {
 public:
  // What a record of more cells or bytes grew is given back once it is
  // done, not kept for the small records after it.
  static constexpr std::size_t kKeptCapacity = std::size_t{1} << 16;

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // Cell `i`, i < size(), valid until the record's splitter goes on.
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : std::size_t{ends_[i - 1]} + 1;
    std::string_view cell(text_.data() + begin, ends_[i] - begin);
    // Blanks are below the digits: one test for a cell that has none, 208 ->
    // 184 ms and 172 -> 149 ms for the conversions of CutWithoutQuotes'
    // figures (cells.cpp), against the loops alone.
    if (!cell.empty() && static_cast<unsigned char>(cell.front()) <= ' ') cell = TrimmedFront(cell);
    if (!cell.empty() && static_cast<unsigned char>(cell.back()) <= ' ') cell = TrimmedBack(cell);
    if (quoted_.empty() || cell.empty() || cell.front() != '"') return cell;
    return QuotedText(i, cell);
  }

  // Copies of the cells, for a table or a message.
  std::vector<std::string> Strings() const;

 private:
  friend class RecordSplitter;

  void Clear() {
    if (ends_.capacity() > kKeptCapacity || !quoted_.empty()) {
      Release();
    } else {
      ends_.clear();
    }
  }
  // Clears the cells, giving back what a record of many cells grew.
  void Release();
  static std::string_view TrimmedFront(std::string_view cell);
  static std::string_view TrimmedBack(std::string_view cell);
  // The text of cell `i` when it is quoted, else `cell`, its bytes.
  std::string_view QuotedText(std::size_t i, std::string_view cell) const;

  std::string_view text_;
  // Where each cell ends in text_: at its separator, or at the end of the
  // text. The next cell's bytes begin after that separator; the blanks at a
  // cell's ends, which are no part of it, are dropped when it is looked at.
  std::vector<std::uint32_t> ends_;
  // The quoted cells, in order, and their texts one after the other.
  std::vector<std::uint32_t> quoted_;
  std::vector<std::uint32_t> quoted_ends_;
  std::string quoted_texts_;
};

// Fed a file's lines in order, gives back its records: a line ends its
// record unless it ends inside an open quote, and then the record goes on
// with the next line, the line break kept in the cell as one LF ("\n"); the
// line reader has already dropped any CR, and a line holds no LF. A line
// that is blank (IsBlankLine) where a record would begin is a blank line,
// not a record.
//
// No quote is left open for good: one that is still open when the next line
// would take the record past `max_record_bytes` (its lines' bytes and the
// line breaks between them), or at the end of the input, is an ordinary
// character. The record is then read again from its first line to the end
// of the line the quote stands on, where it now ends, and the lines after
// that are read again as they come, each as if no quote had opened before
// it. So a stray quote costs the reading that record alone, however large
// the file. The lines 1,2 / "3,4 / 5,6 / 7,8, then the end of the input:
//   <1> <2>             line 1
//   <"3> <4>            line 2, its quote taken as a character
//   <5> <6>, <7> <8>    lines 3 and 4, read again
// A line read again is scanned twice at most, since inside a quote that
// never closed every run of quotes is doubled, and so closes again at once.
class RecordSplitter {
 public:
  static constexpr std::size_t kNoRecordLimit = 0;
  // Cells are told by 32-bit places in a record, so no record holds more,
  // whatever the limit.
  static constexpr std::size_t kMaxRecordBytes = 0xFFFFFFFF;

  enum class Step {
    kRecord,     // Cells(), FirstLine(), LastLine() and UnclosedQuoteLine() describe it
    kBlankLine,  // FirstLine() is its number
    kNeedLine,   // TakeLine the next line, or Finish at the end of the input
    kEnd,        // after Finish, every record has been given
  };

  // A line longer than kMaxRecordBytes throws LineTooLongError
  // (line_reader.h); the line reader refuses lines over its own limit
  // before they come here.
  explicit RecordSplitter(CellSeparator separator, std::size_t max_record_bytes = kNoRecordLimit);

  // While WantsLine(), the next line goes in by TakeLine, each valid until
  // the next one is, or the end of the input by Finish; else Next gives the
  // records of the lines read again. Each call of TakeLine or Next gives
  // the record or blank line it completed, kNeedLine when it needs the next
  // line, or, after Finish and the last record, kEnd.
  Step TakeLine(std::string_view line);
  void Finish();
  Step Next();
  // Whether a line is to be handed in: none waits to be read again and the
  // input has not ended.
  bool WantsLine() const { return pending_lines_ == 0 && !finished_; }

  const RecordCells& Cells() const { return cells_; }
  // The lines of the last record or blank line, counting the lines handed
  // in from 1.
  std::uint64_t FirstLine() const { return first_line_; }
  std::uint64_t LastLine() const { return last_line_; }
  // The line of the quote that the record took as a character, or 0.
  std::uint64_t UnclosedQuoteLine() const { return unclosed_quote_line_; }
  std::uint64_t LinesFed() const { return lines_fed_; }

 private:
  enum class State : std::uint8_t { kCellStart, kUnquoted, kQuoted };

  // Cuts text_[from, end) on from the state the scan is in. The quote at
  // `literal_quote` (a place in the text, or npos) is an ordinary character.
  void Scan(std::size_t from, std::size_t literal_quote);
  // Takes `line`, the line of number `number`, into a record.
  Step Take(std::string_view line, std::uint64_t number);
  // Starts a record at `line`; true when the line completes it.
  bool Begin(std::string_view line);
  Step EndRecord();
  // The open record, its quote taken as a character; `next` is the line
  // that would have taken it over the limit, or nothing at the end.
  Step CloseUnclosedQuote(std::optional<std::string_view> next);
  bool NextPendingLine(std::string_view& line);

  CellSeparator separator_;
  std::size_t max_record_bytes_;
  RecordCells cells_;
  State state_ = State::kCellStart;
  bool cell_open_ = false;        // a cell has begun since the last separator (kBlank)
  std::size_t quote_at_ = 0;      // of the open quote, in text_
  std::uint64_t quote_line_ = 0;  // the line it stands on
  std::string_view text_;         // the record's text
  std::string record_;            // a record over several lines, joined
  bool open_ = false;

  bool finished_ = false;
  // Lines to be read again, each followed by an LF but the last.
  std::string pending_;
  std::size_t pending_at_ = 0;
  std::uint64_t pending_lines_ = 0;
  std::uint64_t pending_first_line_ = 0;

  std::uint64_t lines_fed_ = 0;
  std::uint64_t first_line_ = 0;
  std::uint64_t last_line_ = 0;
  std::uint64_t unclosed_quote_line_ = 0;
};

// Whether the cell holds a number: its number characters (FilterNumberChars)
// have a digit before any exponent letter.
//   "12.5m", "-39512.301", "1e5" -> true
//   "X", "Northing", "KE6051" (number characters "E6051") -> false
// It walks the cell as FilterNumberChars does, over two-byte characters
// whole, looking at each number character as that would keep it, without
// the filtered text: 226 -> 184 ms and 171 -> 149 ms for the conversions of
// CutWithoutQuotes' figures (cells.cpp). Compared with the filtered text of
// reference/rules.h on every short cell of an alphabet (cells_test).
inline bool HoldsNumber(std::string_view cell) {
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cell[i]);
    if (IsLeadByte(byte)) {
      ++i;
    } else if (byte >= '0' && byte <= '9') {
      return true;
    } else if (byte == 'E' || byte == 'e') {
      return false;
    }
  }
  return false;
}

// The 0-based column of the first heading cell that names `name`: the two
// compared without the spaces and tabs at their ends, ASCII letters in
// either case alike ("northing" finds "Northing"); two-byte characters
// compare exactly. Nothing when no cell does.
std::optional<std::size_t> FindHeadingColumn(const RecordCells& heading, std::string_view name);
// The same over cells kept as strings.
std::optional<std::size_t> FindHeadingColumn(std::span<const std::string> heading, std::string_view name);

class ColumnChoiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A column of the file: its 0-based number, or the name in its heading cell.
using ColumnRef = std::variant<std::size_t, std::string>;

// Which columns hold x, y and, when given, z.
struct ColumnChoice {
  ColumnRef x;
  ColumnRef y;
  std::optional<ColumnRef> z;
};

// Reads "X,Y" or "X,Y,Z": column numbers counted from 1, or heading names
// in code page 932 (a name cannot hold a comma). Each entry is taken
// without the spaces and tabs at its ends; an entry of digits only is a
// number, any other a name. Throws ColumnChoiceError for fewer than two or
// more than three entries, an empty entry, a number 0 or beyond the range
// of column numbers, an entry that reads as a number but no whole one
// ("1.5", "-2", "3e1"), numbers and names mixed, and a column given twice
// (names as FindHeadingColumn compares them).
//   "2,3"          -> x 1, y 2
//   " 4, 5, 6 "    -> x 3, y 4, z 5
//   "E,N,H"        -> x "E", y "N", z "H"
ColumnChoice ParseColumnChoice(std::string_view text);

// Reads one column as ParseColumnChoice reads each of its entries: a
// number counted from 1, or a heading name. Throws ColumnChoiceError.
//   " 7 " -> 6        "shape_id" -> "shape_id"
ColumnRef ParseColumnRef(std::string_view text);

struct ColumnNumbers {
  std::size_t x;
  std::size_t y;
  std::optional<std::size_t> z;
};

// The columns as --columns takes them, counted from 1: {4, 3, 5} -> "5,4,6".
std::string ColumnNumbersText(const ColumnNumbers& columns);

// A name of a column choice that no cell of the heading holds: which
// coordinate it was given for ('x', 'y' or 'z'), the name, and the heading's
// cells, so that a message can show what the heading does hold: the first
// kHeadingCellsKept of them.
class HeadingNameError : public ColumnChoiceError {
 public:
  static constexpr std::size_t kHeadingCellsKept = 1000;

  HeadingNameError(char axis, std::string name, const RecordCells& heading);
  char axis() const { return axis_; }
  const std::string& name() const { return name_; }
  const std::vector<std::string>& heading() const { return heading_; }

 private:
  char axis_;
  std::string name_;
  std::vector<std::string> heading_;
};

// The axis a HeadingNameError gives for a column that is no coordinate's:
// the line-id column (ByColumns::line_id in reading.h).
inline constexpr char kLineIdAxis = 'i';

// Whether the choice names its columns rather than numbering them.
bool NamesColumns(const ColumnChoice& choice);

// The 0-based number of `column`, a name looked up in `heading` with
// FindHeadingColumn. Throws HeadingNameError, for `axis`, when a name is not
// found.
std::size_t ResolveColumn(const ColumnRef& column, const RecordCells& heading, char axis);

// The choice's 0-based column numbers, its names looked up in `heading`
// with FindHeadingColumn. Throws HeadingNameError when a name is not
// found.
ColumnNumbers ResolveColumns(const ColumnChoice& choice, const RecordCells& heading);

}  // namespace lintaro
