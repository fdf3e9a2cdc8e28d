// What a cell of the reading by columns holds, and so whether it is a
// coordinate. A number cell is a whole number text: blanks (spaces, tabs)
// around it allowed, an optional sign, digits with an optional decimal mark
// and fraction digits, at least one digit among them, then an optional
// exponent (E or e, an optional sign, at least one digit): the number
// syntax of ParseNumber, with the file's decimal mark in place of the point.
// Anything else in a chosen cell is no coordinate: the record is passed over
// and counted, where the line rules would read the cell's number characters
// (12.5m as 12.5, S2} as 2, a time stamp as 0).
//
//   cell                     kPoint             kComma
//   " -12.5 ", "1e5", ".5"   kNumber            kMoreThanANumber (kNumber for "1e5")
//   "50,937417"              kMoreThanANumber   kNumber
//   "12.5m", "S2}", "K12"    kMoreThanANumber   kMoreThanANumber
//   "2024-05-12T07:30:00Z"   kMoreThanANumber   kMoreThanANumber
//   "X", "(m)", "-", "E"     kText              kText
//   "", "  "                 kEmpty             kEmpty
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lintaro {

// The decimal mark of the numbers in the cells read by columns.
enum class DecimalMark : std::uint8_t { kPoint, kComma };

enum class CellKind : std::uint8_t {
  kEmpty,            // nothing but blanks
  kNumber,           // a whole number text
  kMoreThanANumber,  // a digit among other characters: a name, a unit, a date
  kText,             // no digit at all: a heading, a label, a units row
};

CellKind KindOfCell(std::string_view cell, DecimalMark mark);

// The cell without the spaces and tabs at its ends.
std::string_view WithoutBlanks(std::string_view cell);

// A number cell's text as ParseNumber reads it: without the blanks around
// it, its decimal comma made a point. `scratch` holds the text when it had
// to change.
std::string_view NumberTextOf(std::string_view number_cell, DecimalMark mark, std::string& scratch);

}  // namespace lintaro
