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
// - kTab: the same with the tab in place of the comma.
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
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lintaro {

enum class CellSeparator { kComma, kTab, kBlank };

// How many non-blank lines DetectCellSeparator looks at.
inline constexpr std::size_t kSeparatorSampleLines = 20;

// The separator of a file, chosen once from its first lines: the first
// kSeparatorSampleLines of `lines` that are not blank (IsBlankLine). kComma
// when any of them has a comma outside quotes, else kTab when any has a tab
// outside quotes, else kBlank. A quote opens at the start of a line or after
// a comma, tab or space, and stays open into the next line until it closes.
//   {"A01, 12, 5.5"}            -> kComma
//   {"x\ty", "\"1,5\"\t2"}      -> kTab
//   {"  12.5  -39512.301"}      -> kBlank
CellSeparator DetectCellSeparator(std::span<const std::string> lines);

// Fed a file's lines in order, gives back its records: a line ends its
// record unless it ends inside an open quote, and then the record goes on
// with the next line, the line break kept in the cell as one LF ("\n"); the
// line reader has already dropped any CR. A line that holds only blanks
// gives a record of no cells.
class RecordSplitter {
 public:
  static constexpr std::size_t kNoRecordLimit = 0;

  // A record of more than `max_record_bytes` bytes (its lines' bytes and
  // the line breaks between them) throws LineTooLongError (line_reader.h):
  // for the reader's limit, a record joined from several lines is one line.
  // So a stray quote cannot gather the rest of a large file into one cell.
  explicit RecordSplitter(CellSeparator separator, std::size_t max_record_bytes = kNoRecordLimit);

  // Takes the next line. True when it completed a record: Cells() and
  // FirstLine() then describe it until the next call.
  bool Feed(std::string_view line);

  // At the end of the input. True when a quote was left open: the record
  // so far is then complete, its last cell holding the rest of the file.
  bool Finish();

  const std::vector<std::string>& Cells() const { return cells_; }
  // The number of the line the record began on, counting the fed lines
  // from 1.
  std::size_t FirstLine() const { return first_line_; }

 private:
  enum class State { kCellStart, kUnquoted, kQuoted };

  void EndCell();
  bool EndRecord();

  CellSeparator separator_;
  std::size_t max_record_bytes_;
  std::vector<std::string> cells_;
  std::string cell_;
  std::size_t kept_ = 0;  // bytes of cell_ that end its quoted part: never trimmed
  bool cell_open_ = false;
  bool record_quoted_ = false;
  bool record_done_ = true;
  State state_ = State::kCellStart;
  std::size_t record_bytes_ = 0;
  std::size_t lines_fed_ = 0;
  std::size_t first_line_ = 0;
};

// Whether the cell holds a number: its number characters (FilterNumberChars)
// have a digit before any exponent letter.
//   "12.5m", "-39512.301", "1e5" -> true
//   "X", "Northing", "KE6051" (number characters "E6051") -> false
bool HoldsNumber(std::string_view cell);

// The 0-based column of the first heading cell that names `name`: the two
// compared without the spaces and tabs at their ends, ASCII letters in
// either case alike ("northing" finds "Northing"); two-byte characters
// compare exactly. Nothing when no cell does.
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
// cells, so that a message can show what the heading does hold.
class HeadingNameError : public ColumnChoiceError {
 public:
  HeadingNameError(char axis, std::string name, std::vector<std::string> heading);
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
std::size_t ResolveColumn(const ColumnRef& column, std::span<const std::string> heading, char axis);

// The choice's 0-based column numbers, its names looked up in `heading`
// with FindHeadingColumn. Throws HeadingNameError when a name is not
// found.
ColumnNumbers ResolveColumns(const ColumnChoice& choice, std::span<const std::string> heading);

}  // namespace lintaro
