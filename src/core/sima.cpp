/*
 * Trims the spaces and tabs that pad SIMA fields, checks a coordinate field's number syntax by
 * walking one index through it, recognises a SIMA file from the record code of its first non-blank
 * line, and turns the drawing axes into the 0-based X, Y and H columns.
 */
#include "sima.h"

#include <string>

#include "input_encoding.h"
#include "line_reader.h"
#include "text_functions.h"

namespace lintaro {
namespace {

bool IsPadding(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view WithoutSimaPadding(std::string_view field) {
  while (!field.empty() && IsPadding(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsPadding(field.back())) field.remove_suffix(1);
  return field;
}

bool IsNumberAsWritten(std::string_view field) {
  std::size_t i = 0;
  const auto digits = [&] {
    while (i < field.size() && IsDigit(field[i])) ++i;
  };
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    ++i;
    // A lone sign, such as "-", has no digits after it and is rejected.
    if (i == field.size()) return false;
  }
  digits();
  if (i < field.size() && field[i] == '.') {
    ++i;
    digits();
  }
  if (i < field.size() && (field[i] == 'E' || field[i] == 'e')) {
    ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    // An exponent needs at least one digit, so "1e" and "1e+" fail.
    if (i == field.size() || !IsDigit(field[i])) return false;
    digits();
  }
  return i == field.size();
}

bool LooksLikeSima(std::string_view first_bytes) {
  std::string_view text = WithoutByteOrderMark(first_bytes);
  std::string line;
  // A Ctrl-Z at the start of a line ends the text, as it does in the line reader.
  while (!text.empty() && text.front() != LineReader::kCtrlZ) {
    const std::size_t end = text.find('\n');
    // The line reader drops every CR.
    line.clear();
    for (const char c : text.substr(0, end)) {
      if (c != '\r') line += c;
    }
    if (!IsBlankLine(line)) {
      // The code is whatever comes before the first comma, or the whole line if there is none, so
      // "  A01, 1,K-1" gives "A01".
      const std::string_view code = WithoutSimaPadding(std::string_view(line).substr(0, line.find(',')));
      return code == "G00" || code == "Z00" || code == "A00" || code == "A01";
    }
    // A last line with no LF ends the scan here.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return false;
}

ColumnNumbers JoiningColumns(SimaAxes axes, bool every_height) {
  constexpr std::size_t kX = 3;
  constexpr std::size_t kY = 4;
  constexpr std::size_t kH = 5;
  // With kYX, cell 4 (Y) goes first, giving {4, 3}.
  const auto [x, y] = Planned(kX, kY, axes);
  ColumnNumbers columns{x, y, std::nullopt};
  if (every_height) columns.z = kH;
  return columns;
}

}  // namespace lintaro
