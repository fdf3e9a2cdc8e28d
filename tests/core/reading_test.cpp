// The one rule of which reader runs and which asked-for skips it applies:
// every combination the command line refuses or notes and the window's
// report names.
#include "core/reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lintaro {
namespace {

// Each case gives the reading asked for and the file's first bytes. It then checks the reader
// chosen, the skips it takes, and what the settlement reports. The first flag of a skip pair is
// the one by columns keeps, and the second the one it drops: {true, true} by columns takes {true,
// false} and reports {false, true} as not applied. As SIMA takes no skips and reports every one
// asked for. looks_like_sima is set only when a reader other than SIMA was chosen by hand for
// bytes that look like SIMA. Detection falls back to lines for coordinates and for an empty file.
TEST(Settle, PicksTheReaderAndTheSkipsItTakes) {
  const std::string sima = "G00,04,TITLE,\r\nA00,\r\n";
  const std::string coordinates = "1,2\r\n3,4\r\n";
  const ByColumns columns{ParseColumnChoice("1,2")};
  struct Case {
    const char* name;
    Reading reading;
    std::string first_bytes;
    Reader reader;
    LineSkips taken;
    SettledReading settled;
  };
  const Case cases[] = {
      {"by lines", {ByLines{}, {true, true}}, coordinates, Reader::kLines, {true, true}, {}},
      {"by lines, a SIMA file", {ByLines{}, {}}, sima, Reader::kLines, {}, {.looks_like_sima = true}},
      {"by columns: the heading, not the label",
       {columns, {true, true}},
       coordinates,
       Reader::kColumns,
       {true, false},
       {.not_applied = {false, true}}},
      {"by columns, a SIMA file", {columns, {}}, sima, Reader::kColumns, {}, {.looks_like_sima = true}},
      {"as SIMA: no skip", {AsSima{}, {true, true}}, sima, Reader::kSima, {}, {.not_applied = {true, true}}},
      {"as SIMA, a file of coordinates", {AsSima{}, {}}, coordinates, Reader::kSima, {}, {}},
      {"detected, a SIMA file",
       {Detected{}, {false, true}},
       sima,
       Reader::kSima,
       {},
       {.reader_detected = true, .not_applied = {false, true}}},
      {"detected, a file of coordinates",
       {Detected{}, {true, true}},
       coordinates,
       Reader::kLines,
       {true, true},
       {.reader_detected = true}},
      {"detected, an empty file", {Detected{}, {}}, "", Reader::kLines, {}, {.reader_detected = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case fixes the encoding as CP932, so only the layout and the bytes decide the reader.
    const Settlement settlement = Settle(c.reading, InputEncoding::kCp932, c.first_bytes);
    EXPECT_EQ(settlement.reader, c.reader);
    EXPECT_EQ(settlement.skips, c.taken);
    EXPECT_EQ(settlement.settled.reader_detected, c.settled.reader_detected);
    EXPECT_EQ(settlement.settled.looks_like_sima, c.settled.looks_like_sima);
    EXPECT_EQ(settlement.settled.not_applied, c.settled.not_applied);
    // The command line refuses a skip that its flags' reader would not take.
    EXPECT_EQ(SkipsTaken(c.reader, c.reading.skips), c.taken);
  }
}

// The drawing and the breaks each reader takes, and what it leaves.
TEST(Settle, TheDrawingAndTheBreaksEachReaderTakes) {
  // Every case asks for both breaks, so the breaks a reader leaves show up in breaks_not_applied.
  const std::string sima = "G00,04,TITLE,\r\nA00,\r\n";
  const std::string coordinates = "1,2\r\n3,4\r\n";
  const ByColumns columns{ParseColumnChoice("1,2")};
  const Breaks both{true, true};
  struct Case {
    const char* name;
    Layout layout;
    Drawing drawing;
    std::string first_bytes;
    Drawing taken;
    Breaks breaks;
    std::optional<Drawing> drawing_not_applied;
    Breaks breaks_not_applied;
  };
  // By columns keeps only the second break and reports the first. SIMA takes no breaks and always
  // draws lines, reporting the drawing asked only when it differed: asking lines reports nothing,
  // while marks or closed are reported.
  const Case cases[] = {
      {"by lines", ByLines{}, Drawing::kMarks, coordinates, Drawing::kMarks, both, std::nullopt, {}},
      {"by columns: no multi-segment lines", columns, Drawing::kClosed, coordinates, Drawing::kClosed, {false, true},
       std::nullopt, {true, false}},
      {"as SIMA: the parcels by their records", AsSima{}, Drawing::kMarks, sima, Drawing::kLines, {}, Drawing::kMarks,
       both},
      {"as SIMA, drawn as lines", AsSima{}, Drawing::kLines, sima, Drawing::kLines, {}, std::nullopt, both},
      {"detected, a SIMA file", Detected{}, Drawing::kClosed, sima, Drawing::kLines, {}, Drawing::kClosed, both},
      {"detected, a file of coordinates", Detected{}, Drawing::kClosed, coordinates, Drawing::kClosed, both,
       std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reading reading{c.layout, {}, c.drawing, std::nullopt, both};
    const Settlement settlement = Settle(reading, InputEncoding::kCp932, c.first_bytes);
    EXPECT_EQ(settlement.drawing, c.taken);
    EXPECT_EQ(settlement.breaks, c.breaks);
    EXPECT_EQ(settlement.settled.drawing_not_applied, c.drawing_not_applied);
    EXPECT_EQ(settlement.settled.breaks_not_applied, c.breaks_not_applied);
    // The command line refuses what the reader its flags name would not take.
    EXPECT_EQ(DrawingTaken(settlement.reader, c.drawing), c.taken);
    // The settled reader is used here, so detected cases check the rule for the reader that
    // detection chose.
    EXPECT_EQ(BreaksTaken(settlement.reader, both), c.breaks);
  }
}

// The projection by the lines and by columns; as SIMA, whose coordinates
// are plane already, none, and said.
TEST(Settle, TheProjectionEachReaderTakes) {
  // By lines and by columns keep the projection asked for, even an unsettled utm:auto. SIMA takes
  // none and reports the one asked for, unless that was none already.
  const std::string sima = "G00,04,TITLE,\r\nA00,\r\n";
  const std::string coordinates = "139.77,35.68\r\n";
  const Projection zone_ix{Projection::Kind::kJgd2011, 9, false};
  const Projection utm_auto{Projection::Kind::kUtmAuto, 0, false};
  struct Case {
    const char* name;
    Layout layout;
    Projection asked;
    std::string first_bytes;
    Projection taken;
    std::optional<Projection> not_applied;
  };
  const Case cases[] = {
      {"by lines", ByLines{}, zone_ix, coordinates, zone_ix, std::nullopt},
      {"by columns, utm:auto settled later", ByColumns{ParseColumnChoice("1,2")}, utm_auto, coordinates, utm_auto,
       std::nullopt},
      {"as SIMA", AsSima{}, zone_ix, sima, {}, zone_ix},
      {"detected, a SIMA file", Detected{}, utm_auto, sima, {}, utm_auto},
      {"detected, a file of coordinates", Detected{}, zone_ix, coordinates, zone_ix, std::nullopt},
      {"none as SIMA", AsSima{}, {}, sima, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the layout is given, so every other field of the Reading keeps its default before the
    // projection is set.
    Reading reading{c.layout};
    reading.projection = c.asked;
    const Settlement settlement = Settle(reading, InputEncoding::kCp932, c.first_bytes);
    EXPECT_EQ(settlement.projection, c.taken);
    EXPECT_EQ(settlement.settled.projection_not_applied, c.not_applied);
    EXPECT_EQ(ProjectionTaken(settlement.reader, c.asked), c.taken);
  }
}

// Under kAuto, a UTF-8 byte-order mark settles the encoding as UTF-8 and marks it as detected.
// Under a forced CP932, the encoding stays CP932, but the UTF-8 mark is noted as read as CP932.
TEST(Settle, ResolvesTheEncodingOnce) {
  const Reading by_lines;
  const std::string utf8_bom =
      "\xEF\xBB\xBF"
      "1,2\n";
  const Settlement detected = Settle(by_lines, InputEncoding::kAuto, utf8_bom);
  EXPECT_EQ(detected.settled.input.encoding, InputEncoding::kUtf8);
  EXPECT_TRUE(detected.settled.input.detected);
  const Settlement as_chosen = Settle(by_lines, InputEncoding::kCp932, utf8_bom);
  EXPECT_EQ(as_chosen.settled.input.encoding, InputEncoding::kCp932);
  EXPECT_TRUE(as_chosen.settled.input.utf8_read_as_cp932);
  // A UTF-8 SIMA file is found to be SIMA through its byte-order mark.
  const Settlement sima = Settle({Detected{}, {}}, InputEncoding::kAuto,
                                 "\xEF\xBB\xBF"
                                 "A00,\n");
  // Detection finds SIMA even after the byte-order mark, so the mark is looked past before the
  // SIMA records are sought.
  EXPECT_EQ(sima.reader, Reader::kSima);
  EXPECT_EQ(sima.settled.input.encoding, InputEncoding::kUtf8);
}

}  // namespace
}  // namespace lintaro
