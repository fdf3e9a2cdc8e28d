#include "input_encoding.h"

#include <cstddef>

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
// go to the system's converter.
std::string_view Utf8LineConverter::ToCp932(std::string_view line) {
  result_.clear();
  for (std::size_t at = 0; at < line.size();) {
    const Utf8Piece piece = NextPiece(line, at);
    const std::string_view bytes = line.substr(at, piece.length);
    if (piece.kind == PieceKind::kAscii) {
      result_ += bytes;
    } else if (piece.kind != PieceKind::kCharacter || !AppendCp932(bytes)) {
      result_ += kCp932Substitute;
    }
    at += piece.length;
  }
  return result_;
}

}  // namespace lintaro
