#include "input_encoding.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lintaro {
namespace {

enum class PieceKind { kAscii, kCharacter, kIllFormed, kCutShort };

struct Utf8Piece {
  PieceKind kind;
  std::size_t length;
};

// The piece of `text` at `at`: one ASCII byte, one well-formed character,
// or the longest run that could still have begun a character before a
// byte that cannot go on with it, or before the end of `text`. The
// well-formed sequences are those of Unicode's table "Well-Formed UTF-8
// Byte Sequences": no overlong forms (C0, C1, E0 80..9F, F0 80..8F), no
// surrogates (ED A0..BF), nothing beyond U+10FFFF (F4 90..BF, F5..FF).
Utf8Piece NextPiece(std::string_view text, std::size_t at) {
  const auto first = static_cast<unsigned char>(text[at]);
  if (first < 0x80) return {PieceKind::kAscii, 1};
  std::size_t more = 0;
  unsigned char low = 0x80;  // the range of the second byte; later ones are 80..BF
  unsigned char high = 0xBF;
  if (first >= 0xC2 && first <= 0xDF) {
    more = 1;
  } else if (first == 0xE0) {
    more = 2;
    low = 0xA0;
  } else if (first == 0xED) {
    more = 2;
    high = 0x9F;
  } else if (first >= 0xE1 && first <= 0xEF) {
    more = 2;
  } else if (first == 0xF0) {
    more = 3;
    low = 0x90;
  } else if (first >= 0xF1 && first <= 0xF3) {
    more = 3;
  } else if (first == 0xF4) {
    more = 3;
    high = 0x8F;
  } else {
    return {PieceKind::kIllFormed, 1};
  }
  std::size_t length = 1;
  for (; more > 0; --more) {
    if (at + length == text.size()) return {PieceKind::kCutShort, length};
    const auto next = static_cast<unsigned char>(text[at + length]);
    if (next < low || next > high) return {PieceKind::kIllFormed, length};
    ++length;
    low = 0x80;
    high = 0xBF;
  }
  return {PieceKind::kCharacter, length};
}

// The number of ASCII bytes `text` begins with.
std::size_t AsciiPrefix(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, 8);
    if ((word & kHighBits) != 0) break;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

}  // namespace

bool LooksLikeUtf8(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) return true;
  bool beyond_ascii = false;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Piece piece = NextPiece(text, at);
    if (piece.kind == PieceKind::kIllFormed) return false;
    if (piece.kind == PieceKind::kCutShort) break;
    beyond_ascii |= piece.kind == PieceKind::kCharacter;
    at += piece.length;
  }
  return beyond_ascii;
}

InputEncoding ResolveInputEncoding(InputEncoding chosen, std::string_view first_bytes) {
  if (chosen != InputEncoding::kAuto) return chosen;
  return LooksLikeUtf8(first_bytes) ? InputEncoding::kUtf8 : InputEncoding::kCp932;
}

InputReading ReadingOf(InputEncoding chosen, std::string_view first_bytes) {
  InputReading reading;
  reading.encoding = ResolveInputEncoding(chosen, first_bytes);
  reading.detected = chosen == InputEncoding::kAuto;
  reading.utf8_read_as_cp932 = reading.encoding == InputEncoding::kCp932 && LooksLikeUtf8(first_bytes);
  return reading;
}

std::string_view WithoutByteOrderMark(std::string_view first_line) {
  if (first_line.starts_with(kUtf8ByteOrderMark)) first_line.remove_prefix(kUtf8ByteOrderMark.size());
  return first_line;
}

// The walk over the pieces is the same on every platform, so that both put
// the same substitutes in the same places; only the characters beyond ASCII
// go to the system's converter. A line of ASCII alone, as nearly every line
// of a coordinate file is, is its own result, found eight bytes at a time
// and not copied; the default reading's scanner then keeps the cut it made
// of the line in the block: 172 -> 152 ms for the whole conversion of the
// 45 MB 2D point file read as UTF-8, against a copy. Elsewhere a run of
// ASCII is copied whole: with the line its own result, 214 -> 152 ms on that
// file and 282 -> 230 ms on the labelled file with a kanji in every label,
// against a piece at a time (best of 15 alternating runs pinned to one
// core, 2026-12-17; see "Speed tricks" in the README). Compared with each
// piece converted alone on random lines (input_encoding_test).
std::string_view Utf8LineConverter::ToCp932(std::string_view line) {
  std::size_t at = AsciiPrefix(line);
  if (at == line.size()) return line;
  result_.assign(line.substr(0, at));
  while (at < line.size()) {
    const Utf8Piece piece = NextPiece(line, at);
    if (piece.kind != PieceKind::kCharacter || !AppendKnown(line.substr(at, piece.length))) {
      result_ += kCp932Substitute;
    }
    at += piece.length;
    const std::size_t ascii = AsciiPrefix(line.substr(at));
    result_.append(line.substr(at, ascii));
    at += ascii;
  }
  return result_;
}

// A file's labels repeat a few characters on every line: each is asked of
// the system's converter once, while it stays in its slot. 311 -> 230 ms
// for the labelled file with a kanji in every label of ToCp932's figures.
bool Utf8LineConverter::AppendKnown(std::string_view character) {
  std::uint32_t key = 0;
  for (const char byte : character) key = key << 8 | static_cast<unsigned char>(byte);
  Known& known = known_[(key * 2654435761u) >> (32 - kKnownBits)];
  if (known.character != key) {
    const std::size_t before = result_.size();
    const bool found = AppendCp932(character);
    const std::size_t size = result_.size() - before;
    if (size > sizeof known.bytes) return found;
    known.character = key;
    known.size = found ? static_cast<std::uint8_t>(size) : 0;
    std::memcpy(known.bytes, result_.data() + before, size);
    return found;
  }
  result_.append(known.bytes, known.size);
  return known.size != 0;
}

}  // namespace lintaro
