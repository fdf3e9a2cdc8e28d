// The output area's text as the widgets take it must be exactly what the
// code page 932 decoder gives, with CR LF as LF, whatever bytes it holds.

#include "qt/cp932_text.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QTemporaryDir>
#include <string>
#include <string_view>

#include "core/conversion.h"
#include "overfull_input.h"

namespace lintaro::qt {
namespace {

// The plain form: the decoder over the whole text, then the line ends.
QString Reference(std::string_view bytes) {
  QStringDecoder decoder("windows-31j");
  QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

class Cp932TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QStringDecoder("windows-31j").isValid()) GTEST_SKIP() << "this Qt has no code page 932 decoder";
  }

  static void ExpectSame(const std::string& bytes) {
    const QString expected = Reference(bytes);
    const QString actual = Cp932ToText(bytes);
    if (actual != expected) {
      std::string hex;
      for (const unsigned char byte : bytes) hex += QString::asprintf("%02X ", byte).toStdString();
      ADD_FAILURE() << "bytes " << hex << "give \"" << actual.toStdString() << "\", expected \""
                    << expected.toStdString() << "\"";
    }
  }
};

TEST_F(Cp932TextTest, EveryByteAloneAndBetweenCommonCharacters) {
  for (int byte = 0; byte < 0x100; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    ExpectSame(one);
    ExpectSame("A\x81\x40" + one);
    ExpectSame("A\r" + one + "\n\x81\x40Z\r\n");
    // At every place in a run of printable characters long enough to be
    // taken several at a time.
    for (std::size_t at = 0; at <= 16; ++at) ExpectSame(std::string("LINE3D n,1.5,-2\r\n").insert(at, one));
  }
}

// Every pair, so every lead byte meets the ideographic space's trail byte
// and every other, at the start of the text and after common characters.
TEST_F(Cp932TextTest, EveryTwoByteSequence) {
  for (int lead = 0; lead < 0x100; ++lead) {
    for (int trail = 0; trail < 0x100; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      ExpectSame(pair);
      ExpectSame("x,1\r" + pair + "\r\n\x81\x40y");
    }
  }
}

TEST_F(Cp932TextTest, LineEndMixtures) {
  const std::string cases[] = {
      "",
      "\r",
      "\n",
      "\r\n",
      "\n\r",
      "\r\r\n",
      "\r\n\n",
      "\r\n\r\n",
      "\r\r\n\n",
      "a\rb\nc\r\nd",
      "\x81\x40\r\n\x81\x40",
      "\x81\r\n",
      "\x82\xA0\r\n\r",
      "\r\x82\xA0\n",
      "a\r\n\x81",
      "a\r\n\x81\x40\x81",
      std::string("\r\0\n\r\n", 5),
  };
  for (const std::string& bytes : cases) ExpectSame(bytes);
}

TEST_F(Cp932TextTest, FullOutputAreaOfARealConversion) {
  QTemporaryDir folder;
  OutputArea output;
  const ConversionResult result = ConvertLines3D(WriteOverfullInput(folder).toStdString(), {}, output);
  ASSERT_EQ(result.reason, StopReason::kOutputFull);
  ExpectSame(std::string(output.Text()));
  // The same text with a character of another kind in the middle, where the
  // decoder takes over.
  std::string mixed(output.Text());
  mixed.insert(mixed.size() / 2, "\x82\xA0");
  ExpectSame(mixed);
}

}  // namespace
}  // namespace lintaro::qt
