#include "cp932_text.h"

#include <QStringDecoder>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/code_page.h"

namespace lintaro::qt {
namespace {

// The whole of `bytes` through a real code page 932 decoder; nothing when
// only the system's converter is there and it refuses the text.
std::optional<QString> Decoded(std::string_view bytes) {
  QStringDecoder decoder("windows-31j");
  if (decoder.isValid()) return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // A Qt built without ICU has no code page 932 converter of its own; the
  // core's goes through the system's converter instead.
  try {
    return QString::fromStdString(Cp932ToUtf8(bytes));
  } catch (const EncodingError&) {
    return std::nullopt;
  }
}

// What the conversion writes is ASCII and the ideographic space, nearly
// always nothing else: those characters are read from a table filled by the
// real decoder itself, so the two cannot disagree, and the decoder is left
// for whatever follows the first other byte. Code page 932 keeps no state
// from one character to the next, so decoding from a character boundary on
// gives what decoding the whole text gives there. Decoding a full output
// area alone takes 2.6 ms so, 15 ms through the decoder and a replacement
// of the line ends (see "Speed tricks" in the README).
struct CommonCharacters {
  static constexpr char16_t kNone = 0xFFFF;
  std::array<char16_t, 0x80> ascii{};  // kNone where a byte does not decode alone to one unit
  char16_t ideographic_space = kNone;
  bool printable_as_is = false;  // 0x20 to 0x7E each decode to their own value
};

char16_t SingleUnit(std::string_view bytes) {
  const std::optional<QString> text = Decoded(bytes);
  if (!text || text->size() != 1 || text->front().isSurrogate()) return CommonCharacters::kNone;
  return text->front().unicode();
}

const CommonCharacters& Common() {
  static const CommonCharacters table = [] {
    CommonCharacters common;
    for (std::size_t byte = 0; byte < common.ascii.size(); ++byte) {
      const char one = static_cast<char>(byte);
      common.ascii[byte] = SingleUnit(std::string_view(&one, 1));
    }
    common.ideographic_space = SingleUnit("\x81\x40");
    common.printable_as_is = true;
    for (char16_t byte = 0x20; byte < 0x7F; ++byte) common.printable_as_is &= common.ascii[byte] == byte;
    return common;
  }();
  return table;
}

// Writes units into text that has room for them, turning CR LF into LF as
// they come.
class LineEndWriter {
 public:
  LineEndWriter(QString& text, qsizetype held)
      : begin_(reinterpret_cast<char16_t*>(text.data())), end_(begin_ + held) {}
  void Put(char16_t unit) {
    if (unit == u'\n' && end_ != begin_ && end_[-1] == u'\r') {
      end_[-1] = u'\n';
    } else {
      *end_++ = unit;
    }
  }
  // Eight bytes that are printable ASCII, which the decoder keeps as they are.
  void PutPrintable(const char* bytes) {
    for (int i = 0; i < 8; ++i) end_[i] = static_cast<unsigned char>(bytes[i]);
    end_ += 8;
  }
  void Put(QStringView units) {
    for (const QChar unit : units) Put(unit.unicode());
  }
  qsizetype Held() const { return end_ - begin_; }

 private:
  char16_t* begin_;
  char16_t* end_;
};

// Whether the eight bytes at `bytes` all lie from 0x20 to 0x7E: taking 0x20
// sets the top bit of a byte below 0x20 or from 0xA0 up, adding one sets it
// from 0x7F to 0xFE. A borrow or carry reaches the next byte only from a byte
// that is caught itself.
bool AllPrintable(const char* bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return (((word - 0x20 * kOnes) | (word + kOnes)) & (0x80 * kOnes)) == 0;
}

}  // namespace

void Cp932ToText(std::string_view bytes, QString& text) {
  const CommonCharacters& common = Common();
  // No character of code page 932 takes more UTF-16 units than bytes.
  text.resize(static_cast<qsizetype>(bytes.size()));
  LineEndWriter writer(text, 0);
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Most of a command line goes eight bytes at a time: 2.6 -> 1.6 ms for
    // a full output area (see "Speed tricks" in the README).
    if (common.printable_as_is && bytes.size() - i >= 8 && AllPrintable(bytes.data() + i)) {
      writer.PutPrintable(bytes.data() + i);
      i += 8;
      continue;
    }
    const auto byte = static_cast<unsigned char>(bytes[i]);
    char16_t unit = CommonCharacters::kNone;
    std::size_t length = 1;
    if (byte < common.ascii.size()) {
      unit = common.ascii[byte];
    } else if (byte == 0x81 && i + 1 < bytes.size() && bytes[i + 1] == '\x40') {
      unit = common.ideographic_space;
      length = 2;
    }
    if (unit == CommonCharacters::kNone) break;
    writer.Put(unit);
    i += length;
  }
  qsizetype held = writer.Held();
  if (i < bytes.size()) {
    if (const std::optional<QString> rest = Decoded(bytes.substr(i))) {
      text.resize(held + rest->size());
      LineEndWriter rest_writer(text, held);
      rest_writer.Put(*rest);
      held = rest_writer.Held();
    } else {
      // Text the system's converter refuses is shown byte for byte, all of it.
      const QString latin1 = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
      LineEndWriter whole_writer(text, 0);
      whole_writer.Put(latin1);
      held = whole_writer.Held();
    }
  }
  text.truncate(held);
}

QString Cp932ToText(std::string_view bytes) {
  QString text;
  Cp932ToText(bytes, text);
  return text;
}

}  // namespace lintaro::qt
