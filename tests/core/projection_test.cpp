/*
 * Checks the projection module: projection names are parsed and written back, points are tested
 * against degree limits and each zone's area of use, zones are chosen or suggested for a point,
 * and the Projector's plane figures are compared with exact origins and with a recorded table of
 * the projection library's figures. Most tests are tables of cases run under SCOPED_TRACE, so a
 * failing check names its case. The table of figures is read through Fixture and parsed in the
 * classic locale, so its decimals read the same under any user locale. GeoPoint is braced
 * longitude first, then latitude.
 */
#include "core/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "core/input_encoding.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::Fixture;
using Kind = Projection::Kind;

// The table holds six decimals; the projection and the library agree to a
// few nanometres.
constexpr double kMicrometre = 1e-6;

// Each case checks three things: the parse, the canonical text, and that the canonical text parses
// back to the same value. For example, "utm:060S" gives zone 60 south and writes "utm:60s",
// dropping case and leading zeros, while "utm:54" with no hemisphere letter reads as north and
// writes "utm:54n".
TEST(ParseProjection, ReadsEveryKindAndTheTextReadsBack) {
  struct Case {
    const char* text;
    Projection expected;
    const char* text_back;
  };
  // "none" in any case parses to the default-constructed Projection, which is what {} means in
  // these cases.
  const Case cases[] = {
      {"none", {}, "none"},
      {"NONE", {}, "none"},
      {"jgd2011:9", {Kind::kJgd2011, 9, false}, "jgd2011:9"},
      {"JGD2011:09", {Kind::kJgd2011, 9, false}, "jgd2011:9"},
      {"jgd2011:1", {Kind::kJgd2011, 1, false}, "jgd2011:1"},
      {"jgd2011:19", {Kind::kJgd2011, 19, false}, "jgd2011:19"},
      {"utm:54", {Kind::kUtm, 54, false}, "utm:54n"},
      {"utm:54n", {Kind::kUtm, 54, false}, "utm:54n"},
      {"UTM:54N", {Kind::kUtm, 54, false}, "utm:54n"},
      {"utm:1s", {Kind::kUtm, 1, true}, "utm:1s"},
      {"utm:060S", {Kind::kUtm, 60, true}, "utm:60s"},
      {"utm:auto", {Kind::kUtmAuto, 0, false}, "utm:auto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Projection projection = ParseProjection(c.text);
    EXPECT_EQ(projection, c.expected);
    EXPECT_EQ(ProjectionText(projection), c.text_back);
    // This round trip means that any text ProjectionText writes must be accepted again by
    // ParseProjection.
    EXPECT_EQ(ParseProjection(ProjectionText(projection)), projection);
  }
}

// Among the refusals are empty text, a missing zone, and zones just out of range (0 and 20 for
// JGD2011, 0 and 61 for UTM). Also refused are signs, inner or outer spaces, Roman numerals, stray
// or doubled suffixes, a decimal point, and a zone too long for any integer. Each must raise
// ProjectionError, not some other exception.
TEST(ParseProjection, RefusesWhatNamesNoProjection) {
  const char* const texts[] = {
      "",           "tm",         "jgd2011",    "jgd2011:",   "jgd2011:0",  "jgd2011:20",
      "jgd2011:IX", "jgd2011:-9", "jgd2011:+9", "jgd2011: 9", "jgd2011:9n", "jgd:9",
      "utm",        "utm:",       "utm:0",      "utm:61",     "utm:54x",    "utm:n",
      "utm:54ns",   "utm:5.4",    "utm:auto1",  "none ",      " jgd2011:9", "utm:99999999999999999999",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ParseProjection(text), ProjectionError);
  }
}

// The bounds are inclusive: -180/-90 and 180/90 pass, while 90.5 or 180.01 beyond them fails. A
// NaN or an infinity in either coordinate is out of range.
TEST(InDegreeRange, TakesLatitudeTo90AndLongitudeTo180) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    GeoPoint point;
    bool expected;
  };
  const Case cases[] = {
      {{139.767125, 35.681236}, true}, {{-180, -90}, true},      {{180, 90}, true},
      {{139.77, 95}, false},           {{200, 35.68}, false},    {{0, -90.5}, false},
      {{-180.01, 0}, false},           {{kNaN, 35}, false},      {{139, kNaN}, false},
      {{kInfinity, 0}, false},         {{0, -kInfinity}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.longitude << ", " << c.point.latitude);
    EXPECT_EQ(InDegreeRange(c.point), c.expected);
  }
}

// Each zone's number, numeral and EPSG code in order, and its areas in
// characters code page 932 has, so that the windows can show them.
TEST(PlaneRectangularZones, NumberedInOrderWithAreasCodePage932Holds) {
  // The numerals are indexed by number - 1, so numerals[0] is zone I.
  const char* const numerals[] = {"I",  "II",  "III",  "IV",  "V",  "VI",  "VII",  "VIII",  "IX", "X",
                                  "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX"};
  Utf8LineConverter converter;
  for (int number = 1; number <= 19; ++number) {
    const PlaneRectangularZone& zone = PlaneRectangularZoneNumbered(number);
    SCOPED_TRACE(zone.numeral);
    EXPECT_EQ(zone.number, number);
    EXPECT_EQ(zone.numeral, numerals[number - 1]);
    EXPECT_EQ(zone.epsg, 6668 + number);
    EXPECT_LT(zone.use_south, zone.use_north);
    // The loop treats a byte below 0x80 as one character. It takes any other byte as the first of
    // a two-byte pair, compares that pair with kCp932Substitute, and then steps past its second
    // byte.
    const std::string cp932(converter.ToCp932(zone.areas));
    for (std::size_t i = 0; i < cp932.size(); ++i) {
      const auto byte = static_cast<unsigned char>(cp932[i]);
      if (byte < 0x80) continue;
      EXPECT_NE(cp932.substr(i, 2), kCp932Substitute) << "at byte " << i;
      ++i;
    }
  }
  // Numbers outside 1..19 raise std::out_of_range rather than returning some other zone.
  EXPECT_THROW(PlaneRectangularZoneNumbered(0), std::out_of_range);
  EXPECT_THROW(PlaneRectangularZoneNumbered(20), std::out_of_range);
}

// Zones are 6° bands counted from -180. Tokyo's 139.77 gives floor((139.77 + 180) / 6) + 1 = 53 +
// 1 = 54, and London's -0.12 gives floor(29.98) + 1 = 30. Longitude 180 must give 60, not 61.
// Latitude 0 counts as north, while -1e-9 is already south. Bergen at 5.32° falls in 32, not 31.
// The cases from 78° N to 80° N at 8.9°, 15.63°, 21° and 33° expect zones 31, 33, 35 and 37.
TEST(UtmZoneOf, SixDegreeBandsWithTheGridsExceptions) {
  struct Case {
    const char* place;
    GeoPoint point;
    Projection expected;
  };
  const Case cases[] = {
      {"Tokyo", {139.767125, 35.681236}, {Kind::kUtm, 54, false}},
      {"London", {-0.1246, 51.5007}, {Kind::kUtm, 30, false}},
      {"Sydney", {151.2093, -33.8688}, {Kind::kUtm, 56, true}},
      {"the equator at Greenwich", {0, 0}, {Kind::kUtm, 31, false}},
      {"just south of the equator", {0, -1e-9}, {Kind::kUtm, 31, true}},
      {"longitude -180", {-180, 10}, {Kind::kUtm, 1, false}},
      {"longitude 180", {180, 10}, {Kind::kUtm, 60, false}},
      {"Bergen, in 32 by Norway's exception", {5.3221, 60.3913}, {Kind::kUtm, 32, false}},
      {"Svalbard west, 31", {8.9, 78}, {Kind::kUtm, 31, false}},
      {"Longyearbyen, 33", {15.63, 78.22}, {Kind::kUtm, 33, false}},
      {"Svalbard east, 35", {21, 79}, {Kind::kUtm, 35, false}},
      {"Kvitøya, 37", {33, 80.1}, {Kind::kUtm, 37, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    EXPECT_EQ(UtmZoneOf(c.point), c.expected);
  }
}

// Only kUtmAuto is replaced, here by London's zone, 30N. None, a JGD2011 zone and a fixed UTM zone
// come back unchanged whatever the point.
TEST(SettleProjection, UtmAutoTakesTheCentresZoneAndOthersStay) {
  const GeoPoint london{-0.1246, 51.5007};
  EXPECT_EQ(SettleProjection({Kind::kUtmAuto, 0, false}, london), (Projection{Kind::kUtm, 30, false}));
  for (const Projection& projection :
       {Projection{}, Projection{Kind::kJgd2011, 9, false}, Projection{Kind::kUtm, 54, true}}) {
    EXPECT_EQ(SettleProjection(projection, london), projection);
  }
}

// For JGD2011, a point is in use within 4° of longitude of the zone's meridian. Zone IX's meridian
// is 139°50′, so 4° east is in and 4.01° east is out. The point must also lie inside the zone's
// own latitude band, 29.6° and 38.1° both falling outside zone IX's. For UTM the hemisphere must
// match and the latitude must stay within 80° S to 84° N. None holds every point.
TEST(WithinUse, FourDegreesOfLongitudeAndTheZonesLatitudes) {
  struct Case {
    const char* what;
    Projection projection;
    GeoPoint point;
    bool expected;
  };
  const GeoPoint tokyo{139.767125, 35.681236};
  const Case cases[] = {
      {"Tokyo in zone IX", {Kind::kJgd2011, 9, false}, tokyo, true},
      {"Tokyo in zone I, 10 degrees from its meridian", {Kind::kJgd2011, 1, false}, tokyo, false},
      {"4 degrees east of zone IX's meridian", {Kind::kJgd2011, 9, false}, {139 + 50 / 60.0 + 4, 36}, true},
      {"4.01 degrees east", {Kind::kJgd2011, 9, false}, {139 + 50 / 60.0 + 4.01, 36}, false},
      {"zone IX's meridian north of its use", {Kind::kJgd2011, 9, false}, {139.83, 38.1}, false},
      {"zone IX's meridian south of its use", {Kind::kJgd2011, 9, false}, {139.83, 29.6}, false},
      {"Okinotorishima in zone XVIII", {Kind::kJgd2011, 18, false}, {136.08, 20.43}, true},
      {"Tokyo in UTM 54N", {Kind::kUtm, 54, false}, tokyo, true},
      {"Tokyo in UTM 54S", {Kind::kUtm, 54, true}, tokyo, false},
      {"Sydney in UTM 56S", {Kind::kUtm, 56, true}, {151.2093, -33.8688}, true},
      {"Sydney in UTM 56N", {Kind::kUtm, 56, false}, {151.2093, -33.8688}, false},
      {"UTM north beyond 84 N", {Kind::kUtm, 33, false}, {15, 84.5}, false},
      {"UTM south beyond 80 S", {Kind::kUtm, 33, true}, {15, -80.5}, false},
      {"Tokyo in UTM 30N", {Kind::kUtm, 30, false}, tokyo, false},
      {"none holds everything", {}, {-170, -89}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WithinUse(c.projection, c.point), c.expected);
  }
  // utm:auto has no zone until SettleProjection gives it one, so asking its use is refused.
  EXPECT_THROW(WithinUse({Kind::kUtmAuto, 0, false}, tokyo), std::invalid_argument);
}

// The prefectures' offices and the places of every zone's areas, and the
// places near borders where a rule of degrees alone goes wrong.
TEST(SuggestedPlaneRectangularZone, TheZoneOfTheAreaAPointLiesIn) {
  struct Case {
    const char* place;
    GeoPoint point;
    std::optional<int> expected;
  };
  // Some cases lie where longitude alone would mislead. The point at 140.47° expects zone IX while
  // the one at 140.87° expects X, and 135.20° expects V while 135.50° expects VI. The point at
  // 129.49° and 28.38° expects I, and the one at 130.53° and 30.36° expects II. A point outside
  // every zone's area gives nullopt.
  const Case cases[] = {
      {"東京駅", {139.767125, 35.681236}, 9},
      {"大阪駅", {135.4959, 34.7025}, 6},
      {"神戸市役所", {135.1955, 34.6901}, 5},
      {"山口市", {131.4714, 34.1785}, 3},
      {"福島市", {140.4748, 37.7608}, 9},
      {"新潟市", {139.0364, 37.9161}, 8},
      {"金沢市", {136.6256, 36.5613}, 7},
      {"仙台市", {140.8719, 38.2682}, 10},
      {"高知市", {133.5311, 33.5597}, 4},
      {"福岡市", {130.4017, 33.5902}, 2},
      {"長崎市", {129.8737, 32.7503}, 1},
      {"対馬市", {129.2874, 34.2029}, 1},
      {"奄美市", {129.4938, 28.3772}, 1},
      {"鹿児島市", {130.5571, 31.5966}, 2},
      {"屋久島", {130.53, 30.36}, 2},
      {"札幌市", {141.3544, 43.0621}, 12},
      {"函館市", {140.7288, 41.7687}, 11},
      {"釧路市", {144.3815, 42.9849}, 13},
      {"父島", {142.1918, 27.0942}, 14},
      {"那覇市", {127.6792, 26.2124}, 15},
      {"石垣市", {124.1557, 24.3406}, 16},
      {"南大東島", {131.2330, 25.8294}, 17},
      {"沖ノ鳥島", {136.0819, 20.4256}, 18},
      {"南鳥島", {153.9806, 24.2867}, 19},
      {"Paris, in no zone's use", {2.3522, 48.8566}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    EXPECT_EQ(SuggestedPlaneRectangularZone(c.point), c.expected);
  }
}

// The suggestion keeps the kind asked for. A JGD2011 zone yields the zone of the point's area, and
// a UTM zone yields the point's UTM zone. It gives nullopt for none, or when no zone takes the
// point, and raises for an unsettled utm:auto.
TEST(SuggestedProjection, OfTheSettledProjectionsKind) {
  const GeoPoint tokyo{139.767125, 35.681236};
  EXPECT_EQ(SuggestedProjection({Kind::kJgd2011, 1, false}, tokyo), (Projection{Kind::kJgd2011, 9, false}));
  EXPECT_EQ(SuggestedProjection({Kind::kUtm, 30, false}, tokyo), (Projection{Kind::kUtm, 54, false}));
  EXPECT_EQ(SuggestedProjection({Kind::kJgd2011, 9, false}, {2.3522, 48.8566}), std::nullopt);
  EXPECT_EQ(SuggestedProjection({}, tokyo), std::nullopt);
  EXPECT_THROW(SuggestedProjection({Kind::kUtmAuto, 0, false}, tokyo), std::invalid_argument);
}

// JGD2011 zone n maps to 6668 + n. UTM north maps to 32600 + zone and south to 32700 + zone, so
// 54N gives 32654 and 1S gives 32701. None, utm:auto and a zone beyond 19 raise
// std::invalid_argument.
TEST(EpsgCode, ZonesAndHemispheres) {
  EXPECT_EQ(EpsgCode({Kind::kJgd2011, 1, false}), 6669);
  EXPECT_EQ(EpsgCode({Kind::kJgd2011, 19, false}), 6687);
  EXPECT_EQ(EpsgCode({Kind::kUtm, 54, false}), 32654);
  EXPECT_EQ(EpsgCode({Kind::kUtm, 1, true}), 32701);
  EXPECT_THROW(EpsgCode({}), std::invalid_argument);
  EXPECT_THROW(EpsgCode({Kind::kUtmAuto, 0, false}), std::invalid_argument);
  EXPECT_THROW(EpsgCode({Kind::kJgd2011, 20, false}), std::invalid_argument);
}

// With none, Project returns the longitude as x and the latitude as y, exactly. The constructor,
// before any Project call, refuses utm:auto and out-of-range zones.
TEST(Projector, NoneLeavesPointsAndUnsettledOrBadZonesAreRefused) {
  const PlanePoint point = Projector({}).Project({139.767125, 35.681236});
  EXPECT_EQ(point.x, 139.767125);
  EXPECT_EQ(point.y, 35.681236);
  EXPECT_THROW(Projector({Kind::kUtmAuto, 0, false}), std::invalid_argument);
  EXPECT_THROW(Projector({Kind::kJgd2011, 0, false}), std::invalid_argument);
  EXPECT_THROW(Projector({Kind::kUtm, 61, true}), std::invalid_argument);
}

// Each zone's own origin must project to 0, 0 within a nanometre. Zone 54's central meridian is 54
// × 6 - 183 = 141°. On the equator there, UTM must give exactly the false easting 500000, with
// northing 0 in the north and 10000000 in the south.
TEST(Projector, ZoneOriginsAndUtmFalseOrigins) {
  for (const PlaneRectangularZone& zone : kPlaneRectangularZones) {
    SCOPED_TRACE(zone.numeral);
    const PlanePoint origin = Projector({Kind::kJgd2011, zone.number, false})
                                  .Project({zone.origin_longitude.Degrees(), zone.origin_latitude.Degrees()});
    EXPECT_NEAR(origin.x, 0, 1e-9);
    EXPECT_NEAR(origin.y, 0, 1e-9);
  }
  const PlanePoint north = Projector({Kind::kUtm, 54, false}).Project({141, 0});
  EXPECT_EQ(north.x, 500000);
  EXPECT_EQ(north.y, 0);
  const PlanePoint south = Projector({Kind::kUtm, 54, true}).Project({141, 0});
  EXPECT_EQ(south.x, 500000);
  EXPECT_EQ(south.y, 10000000);
}

// The figures the projection library's cs2cs gave for a few points of every
// zone (scripts/make-projection-figures.sh), where that library is not.
TEST(Projector, MatchesTheLibrarysFiguresWithinAMicrometre) {
  // Each row holds projection text, longitude, latitude, and the expected x and y. Blank lines and
  // lines starting with '#' are skipped, and a row that fails to parse stops the test at once.
  std::ifstream table(Fixture("cs2cs_projections.tsv"));
  ASSERT_TRUE(table) << "cannot open cs2cs_projections.tsv";
  std::string line;
  int rows = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    fields.imbue(std::locale::classic());
    std::string text;
    GeoPoint point{};
    PlanePoint expected{};
    fields >> text >> point.longitude >> point.latitude >> expected.x >> expected.y;
    ASSERT_TRUE(fields) << line;
    SCOPED_TRACE(line);
    const PlanePoint projected = Projector(ParseProjection(text)).Project(point);
    EXPECT_NEAR(projected.x, expected.x, kMicrometre);
    EXPECT_NEAR(projected.y, expected.y, kMicrometre);
    ++rows;
  }
  // This check keeps an empty or fully commented table from passing unnoticed.
  EXPECT_GT(rows, 0);
}

TEST(DegreeExtent, CentreOfTheBox) {
  DegreeExtent extent;
  EXPECT_TRUE(extent.Empty());
  extent.Add({139.0, 35.5});
  extent.Add({140.0, 36.5});
  extent.Add({139.2, 35.9});
  EXPECT_FALSE(extent.Empty());
  EXPECT_EQ(extent.Centre().longitude, 139.5);
  EXPECT_EQ(extent.Centre().latitude, 36.0);
}

// None gives empty text. JGD2011 names the surveyors' axes, Y east as x and X north as y, with the
// zone in Roman numerals. The UTM hemisphere is written in capitals. When utm:auto was asked, the
// settled zone is marked as the zone of the points' centre.
TEST(ProjectionReportText, NamesTheZoneAndTheAxes) {
  struct Case {
    Projection asked;
    Projection settled;
    const char* expected;
  };
  const Case cases[] = {
      {{}, {}, ""},
      {{Kind::kJgd2011, 9, false},
       {Kind::kJgd2011, 9, false},
       "projected to JGD2011 zone IX, x = Y east, y = X north, metres"},
      {{Kind::kJgd2011, 18, false},
       {Kind::kJgd2011, 18, false},
       "projected to JGD2011 zone XVIII, x = Y east, y = X north, metres"},
      {{Kind::kUtm, 54, false},
       {Kind::kUtm, 54, false},
       "projected to UTM zone 54N, x = easting, y = northing, metres"},
      {{Kind::kUtm, 1, true}, {Kind::kUtm, 1, true}, "projected to UTM zone 1S, x = easting, y = northing, metres"},
      {{Kind::kUtmAuto, 0, false},
       {Kind::kUtm, 30, false},
       "projected to UTM zone 30N (the zone of the points' centre), x = easting, y = northing, metres"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(ProjectionReportText(c.asked, c.settled), c.expected);
  }
}

}  // namespace
}  // namespace lintaro
