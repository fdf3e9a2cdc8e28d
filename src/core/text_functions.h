// The text functions of the line rules: the blank test, the field splitting
// and the number-character filter, and SplitNumberLine with its scanner, one
// pass that cuts a line of number characters and commas alone. The
// conversion hands each line it converts to the scanner first; a line the
// scanner does not take goes to IsBlankLine, SplitFields and
// FilterNumberChars. The two paths give the same fields: shortcut_test
// compares them on every short line of a small alphabet and on random long
// ones, and the differential test and the fuzz target compare the whole
// conversion with reference/conversion.h, which cuts every line with
// SplitFields. On the benchmark files (bench/generate.awk) every line that
// is not blank is a number line, so SplitFields and FilterNumberChars are
// not called there at all.
//
// Strings are byte strings of code page 932 text: characters of one byte,
// or of two bytes of which the first is a lead byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lintaro {

// The rules split each line into an array of 100 field slots: the fields
// past the hundredth are counted but not kept. The mode rules read no more
// than seven of them (the first column and six coordinates).
inline constexpr std::size_t kFieldArraySize = 100;
using FieldArray = std::array<std::string, kFieldArraySize>;

// Whether `byte` starts a two-byte character for RemoveBlanks and
// FilterNumberChars: 0x80 to 0x9F or 0xE0 to 0xFD.
constexpr bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x80 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFD);
}

// The line without its blanks: the space, the control bytes below 0x20 and
// the ideographic space (0x81 0x40). A lead byte and the byte after it are one
// character; a lead byte at the very end is kept. A line is blank when the
// result is empty.
//   RemoveBlanks(" \t\x81\x40 ") -> ""
//   RemoveBlanks(" 1 , 2 ")      -> "1,2"
std::string RemoveBlanks(std::string_view line);

// Whether the line is blank: RemoveBlanks(line).empty(), decided by the same
// walk, which stops at the first character it would keep.
bool IsBlankLine(std::string_view line);

// The first character RemoveBlanks would keep, one byte or two; empty when
// the line is blank.
//   FirstNonBlank("\x81\x40 > -Z5") -> ">"
std::string_view FirstNonBlank(std::string_view line);

// Whether a field or cell reads "NaN", in any letter case, after an
// optional sign: "NaN", "nan", "-nan", "+NAN". Mapping tools write it in
// place of a point where a line breaks.
bool IsNanField(std::string_view field);

// Cuts `line` into fields by comma-text rules (comma separator, double quote
// as quote character, blanks 0x01 to 0x20 around and between fields, the line
// ending at its first NUL) and stores them into fields[0], fields[1], ... in
// line order. Characters are stepped as code page 932: a byte 0x81 to 0x9F or
// 0xE0 to 0xFC and the byte after it are one character. At most `capacity`
// fields are stored; the return value is always the number of fields on the
// line, or -1 when memory ran out (the slots are then unspecified). Never
// throws. The conversion cuts with it only the lines SplitNumberLine does not
// take.
//   "1,2"      -> 2: <1> <2>
//   "1,2,"     -> 3: <1> <2> <>
//   "1,2, "    -> 2: <1> <2>
//   "\"a\"\"b\",c" -> 2: <a"b> <c>
//   "\"abc"    -> 1: <ab>   (unclosed quote: the rest less its last byte)
std::ptrdiff_t SplitFields(std::string_view line, std::string* fields, std::size_t capacity);

inline std::ptrdiff_t SplitFields(std::string_view line, FieldArray& fields) {
  return SplitFields(line, fields.data(), fields.size());
}

// A line of number characters and commas alone, cut at its commas into
// views of the line: for such a line these are the fields SplitFields finds,
// and each is its own number characters. With `free_first_field`, the first
// field may also hold any visible ASCII character but the double quote: the
// fields are still SplitFields', but the first is then not its number
// characters, for a caller that passes over it. Stores the first `capacity`
// fields and returns the number of fields on the line, or -1 when the line is
// empty or holds any other byte (the views are then unspecified); such a
// line goes to IsBlankLine and SplitFields. One pass over the line; never
// throws.
//   "1.5,-2"        -> 2: <1.5> <-2>
//   "1,,2,"         -> 4: <1> <> <2> <>
//   "1, 2"          -> -1
//   "P1,2,3" (free) -> 3: <P1> <2> <3>
std::ptrdiff_t SplitNumberLine(std::string_view line, std::string_view* fields, std::size_t capacity,
                               bool free_first_field = false);

// Finds where a line ends and cuts it as SplitNumberLine does, in the same
// pass over its bytes, for a line reader that hands it the text ahead.
class NumberLineScanner {
 public:
  // The number of fields Split stores at most from what it found.
  static constexpr std::size_t kMaxFields = 9;

  explicit NumberLineScanner(bool free_first_field) : free_first_field_(free_first_field) {}

  // The first CR or LF in [begin, end), looking at whole sixteen-byte pieces
  // only; nullptr when there is none in them, and then nothing is kept.
  const char* FindLineBreak(const char* begin, const char* end);

  // SplitNumberLine(line, fields, capacity, free_first_field), from what the
  // last FindLineBreak found when `line` is the text it ran over up to the
  // break, else by SplitNumberLine itself. Needs capacity <= kMaxFields.
  std::ptrdiff_t Split(std::string_view line, std::string_view* fields, std::size_t capacity) const;

 private:
  bool free_first_field_;
  const char* scanned_ = nullptr;
  std::size_t scanned_size_ = 0;
  bool number_line_ = false;
  std::size_t commas_ = 0;
  std::uint32_t comma_at_[kMaxFields] = {};  // of the first commas, from the line's start
};

// The field's number characters only: the digits and . E e + -. Every
// two-byte character is dropped whole, so full-width digits vanish. The
// conversion filters the fields SplitFields cut; the fields SplitNumberLine
// cuts are their own number characters already.
//   FilterNumberChars("12.5m") -> "12.5"
//   FilterNumberChars("x=3")   -> "3"
std::string FilterNumberChars(std::string_view field);

// The same as a view: `field` itself when it holds number characters only,
// else the filtered text, assembled in `scratch`, whose earlier contents are
// replaced.
std::string_view FilterNumberChars(std::string_view field, std::string& scratch);

}  // namespace lintaro
