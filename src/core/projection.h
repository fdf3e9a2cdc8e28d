// Drawing latitude and longitude in metres: the plane rectangular coordinate
// system of Japan (JGD2011, zones I to XIX) and UTM, both transverse Mercator
// projections (transverse_mercator.h). A point goes in as (longitude,
// latitude) in decimal degrees, the reading's (x, y), and comes out as the
// drawing's (x, y) in metres:
//   plane rectangular: x = Y (east), y = X (north), from the zone's origin,
//     as surveyors draw them;
//   UTM: x = easting (500 000 m false easting), y = northing (10 000 000 m
//     false northing in the south).
// A height is no concern of the projection: it passes by unchanged.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "transverse_mercator.h"

namespace lintaro {

struct GeoPoint {
  double longitude;  // degrees, east positive
  double latitude;   // degrees, north positive
};

struct PlanePoint {
  double x;  // metres east
  double y;  // metres north
};

// What the user chose, as --project= gives it:
//   kNone      "none"        the coordinates are drawn as the file holds them;
//   kJgd2011   "jgd2011:N"   plane rectangular zone N, 1 to 19 (I to XIX);
//   kUtm       "utm:ZZn", "utm:ZZs"  UTM zone ZZ, 1 to 60, north or south;
//   kUtmAuto   "utm:auto"    the UTM zone of the points' centre, settled
//                            against the file by SettleProjection.
// zone is the zone's number for kJgd2011 and kUtm and 0 otherwise; south is
// true for a southern kUtm only.
struct Projection {
  enum class Kind { kNone, kJgd2011, kUtm, kUtmAuto };
  Kind kind = Kind::kNone;
  int zone = 0;
  bool south = false;

  friend bool operator==(const Projection&, const Projection&) = default;
};

class ProjectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the text of --project=. The letters in either case, a zone's number
// with or without leading zeros; UTM's hemisphere letter may be left out, and
// is then north, as for a UTM zone given by its number alone in the
// projection library (and Japan's zones, 51 to 56, are all north). Throws
// ProjectionError, whose message a front end can show after the flag's name,
// for anything else:
//   "none" -> kNone;  "jgd2011:9", "JGD2011:09" -> kJgd2011 zone 9
//   "utm:54", "utm:54n", "UTM:54N" -> kUtm 54 north;  "utm:1s" -> kUtm 1 south
//   "utm:auto" -> kUtmAuto
//   "jgd2011:20", "jgd2011:IX", "utm:61", "utm:54x", "tm", "" -> ProjectionError
Projection ParseProjection(std::string_view text);

// The text ParseProjection reads back: "none", "jgd2011:9", "utm:54n",
// "utm:1s", "utm:auto".
std::string ProjectionText(const Projection& projection);

// Whether (longitude, latitude) are degrees at all: both finite, |latitude|
// <= 90 and |longitude| <= 180. A record that fails this is not projected.
bool InDegreeRange(const GeoPoint& point);

// A zone of the plane rectangular coordinate system: its origin as the
// notice gives it, in degrees and minutes; the areas it covers; and the
// latitudes of its use.
struct DegreesMinutes {
  int degrees;
  int minutes;
  constexpr double Degrees() const { return degrees + minutes / 60.0; }
};

struct PlaneRectangularZone {
  int number;                       // 1 to 19
  std::string_view numeral;         // "I" to "XIX"
  DegreesMinutes origin_latitude;   // north
  DegreesMinutes origin_longitude;  // east, the central meridian
  int epsg;                         // JGD2011 / Japan Plane Rectangular CS <numeral>
  std::string_view areas;           // the prefectures and islands it covers, UTF-8
  // The zone's use in latitude: from the southernmost to the northernmost
  // land of its areas, rounded outwards to a tenth of a degree.
  double use_south;
  double use_north;
};

// Every zone's scale factor on its central meridian.
inline constexpr double kPlaneRectangularScale = 0.9999;

// The 19 zones, from the Ministry of Land, Infrastructure, Transport and
// Tourism's notice on the plane rectangular coordinate system (平成14年国土交通省
// 告示第9号, as last amended by 平成22年国土交通省告示第289号): origins and
// areas as the notice words them, its spaces between areas written as
// ideographic spaces. The EPSG codes are those of the EPSG registry's
// "JGD2011 / Japan Plane Rectangular CS I" to "XIX".
// clang-format off
inline constexpr std::array<PlaneRectangularZone, 19> kPlaneRectangularZones{{
    {1, "I", {33, 0}, {129, 30}, 6669,
     "長崎県　鹿児島県のうち北方北緯32度南方北緯27度西方東経128度18分東方東経130度を境界線とする区域内"
     "（奄美群島は東経130度13分までを含む。）にあるすべての島、小島、環礁及び岩礁",
     27.0, 34.8},
    {2, "II", {33, 0}, {131, 0}, 6670,
     "福岡県　佐賀県　熊本県　大分県　宮崎県　鹿児島県（I系に規定する区域を除く。）", 30.2, 34.3},
    {3, "III", {36, 0}, {132, 10}, 6671, "山口県　島根県　広島県", 33.7, 37.3},
    {4, "IV", {33, 0}, {133, 30}, 6672, "香川県　愛媛県　徳島県　高知県", 32.7, 34.7},
    {5, "V", {36, 0}, {134, 20}, 6673, "兵庫県　鳥取県　岡山県", 34.1, 35.7},
    {6, "VI", {36, 0}, {136, 0}, 6674, "京都府　大阪府　福井県　滋賀県　三重県　奈良県　和歌山県", 33.4, 36.3},
    {7, "VII", {36, 0}, {137, 10}, 6675, "石川県　富山県　岐阜県　愛知県", 34.5, 37.9},
    {8, "VIII", {36, 0}, {138, 30}, 6676, "新潟県　長野県　山梨県　静岡県", 34.5, 38.6},
    {9, "IX", {36, 0}, {139, 50}, 6677,
     "東京都（XIV系、XVIII系及びXIX系に規定する区域を除く。）　福島県　栃木県　茨城県　埼玉県　千葉県　群馬県　神奈川県",
     29.7, 38.0},
    {10, "X", {40, 0}, {140, 50}, 6678, "青森県　秋田県　山形県　岩手県　宮城県", 37.7, 41.6},
    {11, "XI", {44, 0}, {140, 15}, 6679,
     "小樽市　函館市　伊達市　北斗市　北海道後志総合振興局の所管区域"
     "　北海道胆振総合振興局の所管区域のうち豊浦町、壮瞥町及び洞爺湖町"
     "　北海道渡島総合振興局の所管区域　北海道檜山振興局の所管区域",
     41.3, 43.4},
    {12, "XII", {44, 0}, {142, 15}, 6680, "北海道（XI系及びXIII系に規定する区域を除く。）", 41.9, 45.6},
    {13, "XIII", {44, 0}, {144, 15}, 6681,
     "北見市　帯広市　釧路市　網走市　根室市"
     "　北海道オホーツク総合振興局の所管区域のうち美幌町、津別町、斜里町、清里町、小清水町、訓子府町、置戸町、佐呂間町及び大空町"
     "　北海道十勝総合振興局の所管区域　北海道釧路総合振興局の所管区域　北海道根室振興局の所管区域",
     42.1, 45.6},
    {14, "XIV", {26, 0}, {142, 0}, 6682,
     "東京都のうち北緯28度から南であり、かつ東経140度30分から東であり東経143度から西である区域", 24.2, 27.8},
    {15, "XV", {26, 0}, {127, 30}, 6683, "沖縄県のうち東経126度から東であり、かつ東経130度から西である区域", 26.0, 27.9},
    {16, "XVI", {26, 0}, {124, 0}, 6684, "沖縄県のうち東経126度から西である区域", 24.0, 26.0},
    {17, "XVII", {26, 0}, {131, 0}, 6685, "沖縄県のうち東経130度から東である区域", 24.4, 26.0},
    {18, "XVIII", {20, 0}, {136, 0}, 6686, "東京都のうち北緯28度から南であり、かつ東経140度30分から西である区域", 20.4, 20.5},
    {19, "XIX", {26, 0}, {154, 0}, 6687, "東京都のうち北緯28度から南であり、かつ東経143度から東である区域", 24.2, 24.3},
}};
// clang-format on

// The zone numbered `number`, 1 to 19. Throws std::out_of_range otherwise.
const PlaneRectangularZone& PlaneRectangularZoneNumbered(int number);

// UTM's scale factor on the central meridian, and its false easting and
// (south) northing in metres.
inline constexpr double kUtmScale = 0.9996;
inline constexpr double kUtmFalseEasting = 500000;
inline constexpr double kUtmFalseNorthingSouth = 10000000;

// The central meridian of UTM zone `zone` (1 to 60): 6 zone - 183 degrees.
constexpr double UtmCentralMeridian(int zone) { return 6.0 * zone - 183; }

// How far from a zone's central meridian its use goes, in degrees of
// longitude, for the plane rectangular zones and UTM alike.
inline constexpr double kUseLongitudeSpan = 4;

// The UTM zone of a point (kUtm): the 6-degree band of its longitude,
// longitude 180 in zone 60, with the grid's exceptions around Norway (32
// from 3 to 12 E between 56 and 64 N) and Svalbard (31, 33, 35, 37 between
// 72 and 84 N); south when its latitude is below 0. The point is in the
// degrees' range.
Projection UtmZoneOf(const GeoPoint& point);

// `projection` with utm:auto settled: the UTM zone of the points' centre
// `centre`. Any other choice comes back unchanged.
Projection SettleProjection(const Projection& projection, const GeoPoint& centre);

// Whether `point` lies within the use of a settled projection (kJgd2011 or
// kUtm): no farther than kUseLongitudeSpan from the zone's central meridian,
// and a latitude within the zone's use: for a plane rectangular zone its
// use_south to use_north; for UTM from 80 S to 84 N on the zone's side of the
// equator (0 to 84 north, -80 to 0 south). kNone contains every point. Throws
// std::invalid_argument for kUtmAuto.
bool WithinUse(const Projection& settled, const GeoPoint& point);

// The plane rectangular zone a point suggests, for a warning or the settings
// dialog's mark: the zones follow prefecture borders, which no rule of
// degrees follows, so this is a suggestion. Among the zones whose use
// (WithinUse) holds the point, the zone of the nearest of a list of places:
// every prefecture's office, and the towns and islands of the zones that
// share a prefecture (Kagoshima's islands, Hokkaido's three zones, Tokyo's
// islands, Okinawa's three zones) or that lie far from the office (Tsushima,
// Awaji), and some towns by a border between zones. Distances are taken on
// the map of degrees with longitude scaled by the cosine of the point's
// latitude. Nothing when no zone's use holds the point. Every prefecture's
// main cities get their zone; a point near a prefecture border may get its
// neighbour's.
std::optional<int> SuggestedPlaneRectangularZone(const GeoPoint& point);

// The zone of the same kind as `settled` that `centre` suggests: the plane
// rectangular zone of SuggestedPlaneRectangularZone, or UtmZoneOf. Nothing
// for kNone, and for a centre no plane rectangular zone's use holds. Throws
// std::invalid_argument for kUtmAuto.
std::optional<Projection> SuggestedProjection(const Projection& settled, const GeoPoint& centre);

// The zone a centre of points in degrees suggests, of either kind: the
// plane rectangular zone of SuggestedPlaneRectangularZone where one's use
// holds it, else its UTM zone (UtmZoneOf). The centre is in the degrees'
// range.
//   (139.767125 E, 35.681236 N) -> jgd2011:9     (0.12 W, 51.5 N) -> utm:30n
Projection ZoneOfCentre(const GeoPoint& centre);

// The EPSG code of a settled projection: 6669 to 6687 for the plane
// rectangular zones (JGD2011), 326ZZ north and 327ZZ south for UTM (WGS 84).
// Throws std::invalid_argument for kNone and kUtmAuto.
int EpsgCode(const Projection& settled);

// The transverse Mercator of a settled projection: a plane rectangular zone
// on GRS80 with its origin and kPlaneRectangularScale; a UTM zone on WGS 84,
// origin on the equator, kUtmScale, kUtmFalseEasting and, south,
// kUtmFalseNorthingSouth. Throws std::invalid_argument for kNone, kUtmAuto
// and a zone out of its range.
TransverseMercatorParameters TransverseMercatorOf(const Projection& settled);

// Projects points for a settled projection; kNone leaves them as they are.
class Projector {
 public:
  // Throws std::invalid_argument for kUtmAuto and a zone out of its range.
  explicit Projector(const Projection& settled);

  // The drawing's point of `point`, which is in the degrees' range
  // (InDegreeRange). Does not throw and does not allocate.
  //   jgd2011:9, (139.767125 E, 35.681236 N) -> (-5992.9196, -35363.2377)
  //   utm:54n,   (141 E, 0 N) -> (500000, 0)
  PlanePoint Project(const GeoPoint& point) const;

 private:
  std::optional<TransverseMercator> transverse_mercator_;
};

// The middle of the box that holds every point added: the points' centre,
// which utm:auto and the suggestions take. Longitudes are taken as they are,
// so a set of points across the 180th meridian has its centre on the far
// side of the Earth.
class DegreeExtent {
 public:
  void Add(const GeoPoint& point);
  bool Empty() const { return empty_; }
  // The centre; (0, 0) while nothing was added.
  GeoPoint Centre() const;
  // Something was added, and every point added is in the degrees' range
  // (InDegreeRange): its box lies within it.
  bool WithinDegrees() const;

 private:
  bool empty_ = true;
  double west_ = 0, east_ = 0, south_ = 0, north_ = 0;
};

// The report's words for a projection, in English; empty for kNone.
// `settled` is `asked` after SettleProjection.
//   jgd2011:9 -> "projected to JGD2011 zone IX, x = Y east, y = X north, metres"
//   utm:54n   -> "projected to UTM zone 54N, x = easting, y = northing, metres"
//   utm:auto, settled to 54N ->
//     "projected to UTM zone 54N (the zone of the points' centre), x = easting, y = northing, metres"
std::string ProjectionReportText(const Projection& asked, const Projection& settled);

}  // namespace lintaro
