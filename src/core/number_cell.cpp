#include "number_cell.h"

namespace lintaro {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The steps of the number syntax, in order: sign, integer digits, mark and
// fraction digits, exponent.
bool IsNumberText(std::string_view text, char mark) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == mark) {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

char MarkOf(DecimalMark mark) { return mark == DecimalMark::kComma ? ',' : '.'; }

}  // namespace

std::string_view WithoutBlanks(std::string_view cell) {
  while (!cell.empty() && IsBlank(cell.front())) cell.remove_prefix(1);
  while (!cell.empty() && IsBlank(cell.back())) cell.remove_suffix(1);
  return cell;
}

CellKind KindOfCell(std::string_view cell, DecimalMark mark) {
  const std::string_view text = WithoutBlanks(cell);
  if (text.empty()) return CellKind::kEmpty;
  if (IsNumberText(text, MarkOf(mark))) return CellKind::kNumber;
  // No trail byte of a two-byte character is a digit (they start at 0x40),
  // so a digit found byte by byte is one.
  for (const char c : text) {
    if (IsDigit(c)) return CellKind::kMoreThanANumber;
  }
  return CellKind::kText;
}

std::string_view NumberTextOf(std::string_view number_cell, DecimalMark mark, std::string& scratch) {
  const std::string_view text = WithoutBlanks(number_cell);
  if (mark == DecimalMark::kPoint || text.find(',') == std::string_view::npos) return text;
  scratch.assign(text);
  for (char& c : scratch) {
    if (c == ',') c = '.';
  }
  return scratch;
}

}  // namespace lintaro
