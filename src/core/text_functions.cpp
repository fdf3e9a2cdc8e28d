#include "text_functions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lintaro {
namespace {

constexpr unsigned char kIdeographicSpaceLead = 0x81;
constexpr unsigned char kIdeographicSpaceTrail = 0x40;

constexpr bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

constexpr bool IsNumberCharTest(unsigned char byte) {
  return IsDigit(byte) || byte == '.' || byte == 'E' || byte == 'e' || byte == '+' || byte == '-';
}

// The number-character test and the splitter's byte classes below are table
// look-ups. Measured on 2026-12-16 (commit 0d8cc91), when every line went
// through SplitFields and FilterNumberChars, the tables made the whole
// conversion 6 % faster on the segment file and 2 % on the 2D point file
// (lintaro-convert on bench/generate.awk's files; see "Speed tricks" in the
// README). Those two functions now see only the lines the number-line
// scanner leaves, none of the benchmark files' lines, so that figure no
// longer measures what the tables gain.
constexpr auto kNumberChars = [] {
  std::array<bool, 256> table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = IsNumberCharTest(static_cast<unsigned char>(byte));
  return table;
}();

constexpr bool IsNumberChar(unsigned char byte) { return kNumberChars[byte]; }

// Comma-text splitting steps characters the way the system code page 932
// does, whose lead bytes are a narrower range than IsLeadByte's.
constexpr bool IsSystemLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Once the text is cut at its first NUL, every byte up to the space is blank.
constexpr bool IsSplitBlank(unsigned char byte) { return byte <= 0x20; }

enum class SplitClass : unsigned char { kOther, kStop, kLead };

// What each byte is to an unquoted field: a blank or comma ends it, a lead
// byte takes the next byte along.
constexpr auto kSplitClasses = [] {
  std::array<SplitClass, 256> classes{};
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    classes[b] = IsSplitBlank(b) || b == ',' ? SplitClass::kStop
                 : IsSystemLeadByte(b)       ? SplitClass::kLead
                                             : SplitClass::kOther;
  }
  return classes;
}();

enum class NumberLineClass : unsigned char { kOther, kNumberChar, kComma, kFreeChar };

// A free character is one that a field passed over may hold besides the
// number characters: any visible ASCII character but the comma and the
// double quote.
constexpr auto kNumberLineClasses = [] {
  std::array<NumberLineClass, 256> classes{};
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    classes[b] = IsNumberChar(b)                    ? NumberLineClass::kNumberChar
                 : b == ','                         ? NumberLineClass::kComma
                 : b > 0x20 && b < 0x7F && b != '"' ? NumberLineClass::kFreeChar
                                                    : NumberLineClass::kOther;
  }
  return classes;
}();

class CommaText {
 public:
  explicit CommaText(std::string_view line) : text_(line.substr(0, line.find('\0'))) {}

  bool AtEnd() const { return position_ >= text_.size(); }
  unsigned char Current() const { return static_cast<unsigned char>(text_[position_]); }

  // A lead byte with nothing after it is a character of its own.
  std::size_t CharLength(std::size_t at) const {
    return IsSystemLeadByte(static_cast<unsigned char>(text_[at])) && at + 1 < text_.size() ? 2 : 1;
  }

  void SkipBlanks() {
    while (!AtEnd() && IsSplitBlank(Current())) ++position_;
  }

  bool AtLastByte() const { return position_ + 1 == text_.size(); }
  void Step() { ++position_; }

  // An unquoted field runs up to the next blank, comma or end.
  std::string_view ReadPlainField() {
    const std::size_t start = position_;
    const std::size_t size = text_.size();
    while (position_ < size) {
      const SplitClass kind = kSplitClasses[static_cast<unsigned char>(text_[position_])];
      if (kind == SplitClass::kStop) break;
      position_ += kind == SplitClass::kLead && position_ + 1 < size ? 2 : 1;
    }
    return text_.substr(start, position_ - start);
  }

  // A quoted field runs up to the next single double quote; a doubled one
  // stands for one quote. Without a closing quote the value is the rest with
  // its doubled quotes collapsed, less its last byte.
  void ReadQuotedField(std::string& value) {
    const std::size_t start = position_ + 1;
    const std::size_t end = QuotedFieldEnd(start);
    // The value is never longer than the text between the quotes: one
    // allocation of that size at most, however many doubled quotes it holds.
    value.clear();
    value.reserve(end - start);
    for (std::size_t from = start;;) {
      std::size_t quote = from;
      while (quote < end && text_[quote] != '"') quote += CharLength(quote);
      value.append(text_.substr(from, std::min(quote, end) - from));
      if (quote >= end) break;
      value.push_back('"');
      from = quote + 2;
    }
    if (end == text_.size()) {
      if (!value.empty()) value.pop_back();
      position_ = end;
    } else {
      position_ = end + 1;
    }
  }

 private:
  // Where the closing quote of a quoted field whose text begins at `start`
  // stands, or the end of the text when there is none.
  std::size_t QuotedFieldEnd(std::size_t start) const {
    std::size_t at = start;
    for (;;) {
      while (at < text_.size() && text_[at] != '"') at += CharLength(at);
      if (at >= text_.size()) return text_.size();
      if (at + 1 < text_.size() && text_[at + 1] == '"') {
        at += 2;
        continue;
      }
      return at;
    }
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace

#if defined(__SSE2__)
// Sixteen bytes at once: which are number characters or commas, and which
// are commas.
struct ChunkClasses {
  __m128i bytes;
  unsigned number_chars;
  unsigned commas;
};

inline unsigned Mask(__m128i lanes) { return static_cast<unsigned>(_mm_movemask_epi8(lanes)); }

inline ChunkClasses ClassifyChunk(const char* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  // + , - . and the digits are 0x2B to 0x39 less /; E and e differ in one bit.
  const __m128i in_range =
      _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x2A)), _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x3A)));
  const __m128i slash = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('/'));
  const __m128i letter_e = _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), _mm_set1_epi8('e'));
  const __m128i allowed = _mm_or_si128(_mm_andnot_si128(slash, in_range), letter_e);
  return {bytes, Mask(allowed), Mask(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')))};
}

// Which of the bytes are CR or LF.
inline unsigned LineBreaks(__m128i bytes) {
  return Mask(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))));
}

// Which of the bytes are free characters: visible ASCII, 0x21 to 0x7E (the
// bytes from 0x80 up are negative), but the comma and the double quote.
inline unsigned FreeChars(__m128i bytes) {
  const __m128i visible =
      _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x20)), _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x7F)));
  const __m128i not_free =
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
  return Mask(_mm_andnot_si128(not_free, visible));
}
#endif

// Why these are SplitFields' fields: a line of number characters and commas
// has no NUL, no blank, no double quote and no lead byte, so every field is a
// plain one running up to the next comma or the end, no blanks are skipped,
// a comma at the start or after a comma begins an empty field, and a comma
// that is the last byte adds one empty field: the piece after it. Number
// characters are what FilterNumberChars keeps. A free first field is no
// different: it holds no blank, NUL, lead byte or double quote either.
std::ptrdiff_t SplitNumberLine(std::string_view line, std::string_view* fields, std::size_t capacity,
                               bool free_first_field) {
  if (line.empty()) return -1;
  const char* const begin = line.data();
  const std::size_t size = line.size();
  const char* start = begin;
  std::size_t count = 0;
  auto comma_at = [&](std::size_t at) {
    if (count < capacity) fields[count] = {start, static_cast<std::size_t>(begin + at - start)};
    ++count;
    start = begin + at + 1;
  };
  std::size_t at = 0;
  if (free_first_field) {
    for (; at < size; ++at) {
      const NumberLineClass kind = kNumberLineClasses[static_cast<unsigned char>(begin[at])];
      if (kind == NumberLineClass::kOther) return -1;
      if (kind == NumberLineClass::kComma) {
        comma_at(at++);
        break;
      }
    }
  }
#if defined(__SSE2__)
  // Sixteen bytes at a time, the last sixteen overlapping those before: with
  // the scanner below, 9 % less time for the whole conversion of the 2D
  // point file and 13 % for the segment file than byte by byte (measured on
  // 2026-12-16, commit a85365a; see "Speed tricks" in the README). Lines
  // shorter than that go byte by byte. SSE2 is part of every x86-64
  // processor; wider vectors would not pay on lines of twenty to forty
  // bytes.
  auto chunk = [&](std::size_t from, unsigned wanted) {
    const ChunkClasses classes = ClassifyChunk(begin + from);
    if ((classes.number_chars & wanted) != wanted) return false;
    for (unsigned commas = classes.commas & wanted; commas != 0; commas &= commas - 1) {
      comma_at(from + static_cast<std::size_t>(std::countr_zero(commas)));
    }
    return true;
  };
  if (size >= 16) {
    for (; at + 16 <= size; at += 16) {
      if (!chunk(at, 0xFFFF)) return -1;
    }
    if (at < size) {
      if (!chunk(size - 16, (0xFFFFu << (at + 16 - size)) & 0xFFFF)) return -1;
      at = size;
    }
  }
#endif
  for (; at < size; ++at) {
    const NumberLineClass kind = kNumberLineClasses[static_cast<unsigned char>(begin[at])];
    if (kind == NumberLineClass::kOther || kind == NumberLineClass::kFreeChar) return -1;
    if (kind == NumberLineClass::kComma) comma_at(at);
  }
  if (count < capacity) fields[count] = {start, static_cast<std::size_t>(begin + size - start)};
  return static_cast<std::ptrdiff_t>(count + 1);
}

std::ptrdiff_t SplitFields(std::string_view line, std::string* fields, std::size_t capacity) {
  try {
    CommaText text(line);
    std::ptrdiff_t count = 0;
    // Fields past the last slot are still read, to be counted, into here.
    std::string beyond_capacity;
    auto next_slot = [&]() -> std::string& {
      const auto index = static_cast<std::size_t>(count++);
      return index < capacity ? fields[index] : beyond_capacity;
    };
    text.SkipBlanks();
    while (!text.AtEnd()) {
      // A quoted field's value is assembled in its slot, so it is copied once.
      std::string& field = next_slot();
      if (text.Current() == '"') {
        text.ReadQuotedField(field);
      } else {
        field.assign(text.ReadPlainField());
      }
      text.SkipBlanks();
      if (!text.AtEnd() && text.Current() == ',') {
        if (text.AtLastByte()) next_slot().clear();
        text.Step();
        text.SkipBlanks();
      }
    }
    return count;
  } catch (...) {
    return -1;
  }
}

namespace {

// The blank rule: hands each character that is not blank to `keep`, in line
// order, and stops as soon as `keep` returns false. Returns whether the walk
// reached the end of the line. The conversion only asks whether a line is
// blank, and stops at its first character instead of building the string.
// That made the whole conversion of the 2D point file 17 % faster on
// 2026-12-16 (commit 0d8cc91; see "Speed tricks" in the README), when every
// line was tested; the conversion now tests only the lines the number-line
// scanner leaves, on the benchmark files the blank lines between polylines.
template <class Keep>
bool WalkNonBlanks(std::string_view line, Keep&& keep) {
  for (std::size_t i = 0; i < line.size();) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (IsLeadByte(byte)) {
      if (i + 1 >= line.size()) return keep(line.substr(i, 1));
      const auto trail = static_cast<unsigned char>(line[i + 1]);
      if ((byte != kIdeographicSpaceLead || trail != kIdeographicSpaceTrail) && !keep(line.substr(i, 2))) return false;
      i += 2;
    } else {
      if (byte > 0x20 && !keep(line.substr(i, 1))) return false;
      ++i;
    }
  }
  return true;
}

}  // namespace

std::string RemoveBlanks(std::string_view line) {
  std::string result;
  WalkNonBlanks(line, [&](std::string_view character) {
    result.append(character);
    return true;
  });
  return result;
}

bool IsBlankLine(std::string_view line) { return FirstNonBlank(line).empty(); }

std::string_view FirstNonBlank(std::string_view line) {
  std::string_view first;
  WalkNonBlanks(line, [&first](std::string_view character) {
    first = character;
    return false;
  });
  return first;
}

bool IsNanField(std::string_view field) {
  if (!field.empty() && (field.front() == '-' || field.front() == '+')) field.remove_prefix(1);
  const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  return field.size() == 3 && lower(field[0]) == 'n' && lower(field[1]) == 'a' && lower(field[2]) == 'n';
}

std::string FilterNumberChars(std::string_view field) {
  std::string scratch;
  return std::string(FilterNumberChars(field, scratch));
}

std::string_view FilterNumberChars(std::string_view field, std::string& scratch) {
  // A field of number characters alone, as nearly every coordinate is, is
  // its own result and is not copied. That made the whole conversion 11 %
  // faster on the segment file and 5 % on the 2D point file on 2026-12-16
  // (commit 0d8cc91; see "Speed tricks" in the README), when every field was
  // filtered; the conversion now filters only the fields of lines
  // SplitFields cuts, none on the benchmark files.
  std::size_t i = 0;
  while (i < field.size() && IsNumberChar(static_cast<unsigned char>(field[i]))) ++i;
  if (i == field.size()) return field;
  scratch.assign(field.substr(0, i));
  while (i < field.size()) {
    const auto byte = static_cast<unsigned char>(field[i]);
    if (IsLeadByte(byte)) {
      i += 2;
      continue;
    }
    if (IsNumberChar(byte)) scratch.push_back(field[i]);
    ++i;
  }
  return scratch;
}

const char* NumberLineScanner::FindLineBreak(const char* begin, const char* end) {
  scanned_ = nullptr;
#if defined(__SSE2__)
  // The line is read and cut in the same pass: 3 % less time for the whole
  // conversion of the 2D point file and 8 % for the segment file than
  // finding its end first and cutting it after (measured on 2026-12-16,
  // commit c28153d; see "Speed tricks" in the README).
  commas_ = 0;
  number_line_ = true;
  bool in_first_field = free_first_field_;
  for (const char* at = begin; end - at >= 16; at += 16) {
    const ChunkClasses classes = ClassifyChunk(at);
    const unsigned breaks = LineBreaks(classes.bytes);
    const unsigned line = breaks == 0 ? 0xFFFFu : (1u << std::countr_zero(breaks)) - 1;
    unsigned numbers = line;
    if (in_first_field) {
      // Up to the first comma, free characters; after it, as on any line.
      const unsigned first_commas = classes.commas & line;
      const unsigned free = first_commas == 0 ? line : (first_commas & (0u - first_commas)) - 1;
      if ((FreeChars(classes.bytes) & free) != free) number_line_ = false;
      numbers &= ~free;
      in_first_field = first_commas == 0;
    }
    if ((classes.number_chars & numbers) != numbers) number_line_ = false;
    for (unsigned commas = classes.commas & line; commas != 0; commas &= commas - 1) {
      if (commas_ < kMaxFields) {
        comma_at_[commas_] =
            static_cast<std::uint32_t>(at - begin) + static_cast<std::uint32_t>(std::countr_zero(commas));
      }
      ++commas_;
    }
    if (breaks != 0) {
      const char* const line_break = at + std::countr_zero(breaks);
      if (line_break == begin) number_line_ = false;
      scanned_ = begin;
      scanned_size_ = static_cast<std::size_t>(line_break - begin);
      return line_break;
    }
  }
#else
  static_cast<void>(begin);
  static_cast<void>(end);
#endif
  return nullptr;
}

std::ptrdiff_t NumberLineScanner::Split(std::string_view line, std::string_view* fields, std::size_t capacity) const {
  if (line.data() != scanned_ || line.size() != scanned_size_) {
    return SplitNumberLine(line, fields, capacity, free_first_field_);
  }
  if (!number_line_) return -1;
  const char* start = line.data();
  for (std::size_t i = 0; i < commas_ && i < capacity; ++i) {
    const char* const comma = line.data() + comma_at_[i];
    fields[i] = {start, static_cast<std::size_t>(comma - start)};
    start = comma + 1;
  }
  if (commas_ < capacity) {
    fields[commas_] = {start, static_cast<std::size_t>(line.data() + line.size() - start)};
  }
  return static_cast<std::ptrdiff_t>(commas_ + 1);
}

}  // namespace lintaro
