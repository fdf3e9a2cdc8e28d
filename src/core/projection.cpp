#include "projection.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace lintaro {
namespace {

// A place that stands for a zone's areas in SuggestedPlaneRectangularZone.
struct ZonePlace {
  int zone;
  GeoPoint point;
};

// Each prefecture's office, then the towns and islands of the prefectures
// that more than one zone covers, or that lie far from the office; to two
// decimals of a degree (about a kilometre), which is all a suggestion needs.
constexpr ZonePlace kZonePlaces[] = {
    // The prefectures' offices.
    {12, {141.35, 43.06}},  // 北海道
    {10, {140.74, 40.82}},  // 青森県
    {10, {141.15, 39.70}},  // 岩手県
    {10, {140.87, 38.27}},  // 宮城県
    {10, {140.10, 39.72}},  // 秋田県
    {10, {140.36, 38.24}},  // 山形県
    {9, {140.47, 37.75}},   // 福島県
    {9, {140.45, 36.34}},   // 茨城県
    {9, {139.88, 36.57}},   // 栃木県
    {9, {139.06, 36.39}},   // 群馬県
    {9, {139.65, 35.86}},   // 埼玉県
    {9, {140.12, 35.61}},   // 千葉県
    {9, {139.69, 35.69}},   // 東京都
    {9, {139.64, 35.45}},   // 神奈川県
    {8, {139.02, 37.90}},   // 新潟県
    {7, {137.21, 36.70}},   // 富山県
    {7, {136.63, 36.59}},   // 石川県
    {6, {136.22, 36.07}},   // 福井県
    {8, {138.57, 35.66}},   // 山梨県
    {8, {138.18, 36.65}},   // 長野県
    {7, {136.72, 35.39}},   // 岐阜県
    {8, {138.38, 34.98}},   // 静岡県
    {7, {136.91, 35.18}},   // 愛知県
    {6, {136.51, 34.73}},   // 三重県
    {6, {135.87, 35.00}},   // 滋賀県
    {6, {135.76, 35.02}},   // 京都府
    {6, {135.52, 34.69}},   // 大阪府
    {5, {135.18, 34.69}},   // 兵庫県
    {6, {135.83, 34.69}},   // 奈良県
    {6, {135.17, 34.23}},   // 和歌山県
    {5, {134.24, 35.50}},   // 鳥取県
    {3, {133.05, 35.47}},   // 島根県
    {5, {133.93, 34.66}},   // 岡山県
    {3, {132.46, 34.40}},   // 広島県
    {3, {131.47, 34.19}},   // 山口県
    {4, {134.56, 34.07}},   // 徳島県
    {4, {134.04, 34.34}},   // 香川県
    {4, {132.77, 33.84}},   // 愛媛県
    {4, {133.53, 33.56}},   // 高知県
    {2, {130.42, 33.61}},   // 福岡県
    {2, {130.30, 33.25}},   // 佐賀県
    {1, {129.87, 32.75}},   // 長崎県
    {2, {130.74, 32.79}},   // 熊本県
    {2, {131.61, 33.24}},   // 大分県
    {2, {131.42, 31.91}},   // 宮崎県
    {2, {130.56, 31.56}},   // 鹿児島県
    {15, {127.68, 26.21}},  // 沖縄県
    // Towns near a border between zones, far from their own office.
    {3, {133.36, 34.49}},   // 福山市
    {3, {132.22, 34.17}},   // 岩国市
    {5, {133.33, 35.43}},   // 米子市
    {6, {136.68, 35.06}},   // 桑名市
    {8, {138.86, 35.10}},   // 沼津市
    {9, {139.16, 35.26}},   // 小田原市
    {10, {140.12, 37.92}},  // 米沢市
    {1, {130.37, 32.79}},   // 島原市
    {2, {130.19, 32.46}},   // 天草市
    {2, {130.35, 32.09}},   // 出水市
    {2, {130.30, 31.81}},   // 薩摩川内市
    // Nagasaki's islands, nearer Fukuoka's office than Nagasaki's.
    {1, {129.29, 34.20}},  // 対馬
    {1, {129.69, 33.75}},  // 壱岐
    {1, {128.84, 32.70}},  // 五島
    // Kagoshima's islands of zone I.
    {1, {129.86, 31.84}},  // 甑島
    {1, {129.49, 28.38}},  // 奄美大島
    {1, {128.42, 27.04}},  // 与論島
    // Awaji, nearer Tokushima's office than Hyogo's.
    {5, {134.90, 34.34}},  // 洲本
    // Tokyo's islands.
    {9, {139.36, 34.75}},   // 伊豆大島
    {9, {139.79, 33.11}},   // 八丈島
    {14, {142.19, 27.09}},  // 父島
    {14, {141.32, 24.78}},  // 硫黄島
    {18, {136.08, 20.43}},  // 沖ノ鳥島
    {19, {153.98, 24.29}},  // 南鳥島
    // Hokkaido's zones XI and XIII, and XII's towns beside them.
    {11, {140.73, 41.77}},  // 函館市
    {11, {141.00, 43.19}},  // 小樽市
    {11, {140.76, 42.90}},  // 倶知安町
    {11, {140.13, 41.87}},  // 江差町
    {11, {140.87, 42.47}},  // 伊達市
    {12, {140.97, 42.32}},  // 室蘭市
    {12, {142.37, 43.77}},  // 旭川市
    {12, {141.67, 45.42}},  // 稚内市
    {12, {142.77, 42.17}},  // 浦河町
    {12, {143.35, 44.36}},  // 紋別市
    {13, {143.20, 42.92}},  // 帯広市
    {13, {144.38, 42.98}},  // 釧路市
    {13, {143.89, 43.80}},  // 北見市
    {13, {144.27, 44.02}},  // 網走市
    {13, {145.58, 43.33}},  // 根室市
    // Okinawa's zones XV to XVII, and XV's north beside Kagoshima's islands.
    {15, {128.18, 26.75}},  // 国頭村
    {15, {126.80, 26.34}},  // 久米島
    {16, {125.28, 24.81}},  // 宮古島
    {16, {124.16, 24.34}},  // 石垣島
    {16, {123.00, 24.47}},  // 与那国島
    {17, {131.23, 25.83}},  // 南大東島
};

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

bool ValidZone(const Projection& projection) {
  switch (projection.kind) {
    case Projection::Kind::kJgd2011:
      return projection.zone >= 1 && projection.zone <= 19;
    case Projection::Kind::kUtm:
      return projection.zone >= 1 && projection.zone <= 60;
    default:
      return true;
  }
}

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The number of `digits`, when they are all decimal digits and it lies in
// [1, last]; nothing otherwise.
std::optional<int> ZoneNumber(std::string_view digits, int last) {
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || number < 1 || number > last) return std::nullopt;
  return number;
}

double CentralMeridian(const Projection& settled) {
  return settled.kind == Projection::Kind::kJgd2011
             ? kPlaneRectangularZones[settled.zone - 1].origin_longitude.Degrees()
             : UtmCentralMeridian(settled.zone);
}

void RefuseUnsettled(const Projection& projection) {
  if (projection.kind == Projection::Kind::kUtmAuto) {
    throw std::invalid_argument("utm:auto is settled against the points' centre first");
  }
  if (!ValidZone(projection)) throw std::invalid_argument("projection zone out of range");
}

}  // namespace

Projection ParseProjection(std::string_view text) {
  const std::string lower = Lowercase(text);
  const std::string_view view = lower;
  constexpr std::string_view kPlane = "jgd2011:";
  constexpr std::string_view kUtm = "utm:";
  if (view == "none") return {};
  if (view.starts_with(kPlane)) {
    const std::optional<int> zone = ZoneNumber(view.substr(kPlane.size()), 19);
    if (!zone) throw ProjectionError("the plane rectangular zone is a number from 1 to 19 (jgd2011:9 for zone IX)");
    return {Projection::Kind::kJgd2011, *zone, false};
  }
  if (view.starts_with(kUtm)) {
    std::string_view rest = view.substr(kUtm.size());
    if (rest == "auto") return {Projection::Kind::kUtmAuto, 0, false};
    bool south = false;
    if (!rest.empty() && (rest.back() == 'n' || rest.back() == 's')) {
      south = rest.back() == 's';
      rest.remove_suffix(1);
    }
    const std::optional<int> zone = ZoneNumber(rest, 60);
    if (!zone) {
      throw ProjectionError("the UTM zone is a number from 1 to 60, then n or s for north or south (utm:54n), or auto");
    }
    return {Projection::Kind::kUtm, *zone, south};
  }
  throw ProjectionError("give none, jgd2011:N (zone 1 to 19), utm:ZZn or utm:ZZs (zone 1 to 60), or utm:auto");
}

std::string ProjectionText(const Projection& projection) {
  switch (projection.kind) {
    case Projection::Kind::kNone:
      return "none";
    case Projection::Kind::kJgd2011:
      return "jgd2011:" + std::to_string(projection.zone);
    case Projection::Kind::kUtm:
      return "utm:" + std::to_string(projection.zone) + (projection.south ? "s" : "n");
    case Projection::Kind::kUtmAuto:
      return "utm:auto";
  }
  return {};
}

bool InDegreeRange(const GeoPoint& point) {
  // NaN fails both comparisons.
  return std::abs(point.latitude) <= 90 && std::abs(point.longitude) <= 180;
}

const PlaneRectangularZone& PlaneRectangularZoneNumbered(int number) {
  if (number < 1 || number > 19) throw std::out_of_range("plane rectangular zones are numbered 1 to 19");
  return kPlaneRectangularZones[number - 1];
}

Projection UtmZoneOf(const GeoPoint& point) {
  const double longitude = point.longitude;
  const double latitude = point.latitude;
  int zone = std::min(60, static_cast<int>(std::floor((longitude + 180) / 6)) + 1);
  if (latitude >= 56 && latitude < 64 && longitude >= 3 && longitude < 12) zone = 32;
  if (latitude >= 72 && latitude < 84 && longitude >= 0 && longitude < 42) {
    zone = longitude < 9 ? 31 : longitude < 21 ? 33 : longitude < 33 ? 35 : 37;
  }
  return {Projection::Kind::kUtm, zone, latitude < 0};
}

Projection SettleProjection(const Projection& projection, const GeoPoint& centre) {
  return projection.kind == Projection::Kind::kUtmAuto ? UtmZoneOf(centre) : projection;
}

bool WithinUse(const Projection& settled, const GeoPoint& point) {
  if (settled.kind == Projection::Kind::kNone) return true;
  RefuseUnsettled(settled);
  if (!(std::abs(point.longitude - CentralMeridian(settled)) <= kUseLongitudeSpan)) return false;
  if (settled.kind == Projection::Kind::kJgd2011) {
    const PlaneRectangularZone& zone = kPlaneRectangularZones[settled.zone - 1];
    return point.latitude >= zone.use_south && point.latitude <= zone.use_north;
  }
  return settled.south ? point.latitude >= -80 && point.latitude <= 0 : point.latitude >= 0 && point.latitude <= 84;
}

std::optional<int> SuggestedPlaneRectangularZone(const GeoPoint& point) {
  const double longitude_scale = std::cos(point.latitude * kRadiansPerDegree);
  std::optional<int> nearest;
  double nearest_distance = std::numeric_limits<double>::infinity();
  for (const ZonePlace& place : kZonePlaces) {
    if (!WithinUse({Projection::Kind::kJgd2011, place.zone, false}, point)) continue;
    const double east = (point.longitude - place.point.longitude) * longitude_scale;
    const double north = point.latitude - place.point.latitude;
    const double distance = std::hypot(east, north);
    if (distance < nearest_distance) {
      nearest_distance = distance;
      nearest = place.zone;
    }
  }
  return nearest;
}

std::optional<Projection> SuggestedProjection(const Projection& settled, const GeoPoint& centre) {
  switch (settled.kind) {
    case Projection::Kind::kNone:
      return std::nullopt;
    case Projection::Kind::kJgd2011: {
      const std::optional<int> zone = SuggestedPlaneRectangularZone(centre);
      if (!zone) return std::nullopt;
      return Projection{Projection::Kind::kJgd2011, *zone, false};
    }
    case Projection::Kind::kUtm:
      return UtmZoneOf(centre);
    case Projection::Kind::kUtmAuto:
      break;
  }
  throw std::invalid_argument("utm:auto is settled against the points' centre first");
}

Projection ZoneOfCentre(const GeoPoint& centre) {
  if (const std::optional<int> zone = SuggestedPlaneRectangularZone(centre)) {
    return {Projection::Kind::kJgd2011, *zone, false};
  }
  return UtmZoneOf(centre);
}

int EpsgCode(const Projection& settled) {
  RefuseUnsettled(settled);
  switch (settled.kind) {
    case Projection::Kind::kJgd2011:
      return kPlaneRectangularZones[settled.zone - 1].epsg;
    case Projection::Kind::kUtm:
      return (settled.south ? 32700 : 32600) + settled.zone;
    default:
      throw std::invalid_argument("the choice none has no EPSG code");
  }
}

TransverseMercatorParameters TransverseMercatorOf(const Projection& settled) {
  RefuseUnsettled(settled);
  switch (settled.kind) {
    case Projection::Kind::kJgd2011: {
      const PlaneRectangularZone& zone = kPlaneRectangularZones[settled.zone - 1];
      return {kGrs80, zone.origin_latitude.Degrees(), zone.origin_longitude.Degrees(), kPlaneRectangularScale, 0, 0};
    }
    case Projection::Kind::kUtm:
      return {kWgs84,
              0,
              UtmCentralMeridian(settled.zone),
              kUtmScale,
              kUtmFalseEasting,
              settled.south ? kUtmFalseNorthingSouth : 0};
    default:
      throw std::invalid_argument("the choice none has no transverse Mercator");
  }
}

Projector::Projector(const Projection& settled) {
  if (settled.kind != Projection::Kind::kNone) transverse_mercator_.emplace(TransverseMercatorOf(settled));
}

PlanePoint Projector::Project(const GeoPoint& point) const {
  if (!transverse_mercator_) return {point.longitude, point.latitude};
  const GridPoint grid = transverse_mercator_->Forward(point.latitude, point.longitude);
  // Both kinds draw x east and y north: the plane rectangular system's Y and
  // X, UTM's easting and northing.
  return {grid.easting, grid.northing};
}

void DegreeExtent::Add(const GeoPoint& point) {
  if (empty_) {
    west_ = east_ = point.longitude;
    south_ = north_ = point.latitude;
    empty_ = false;
    return;
  }
  west_ = std::min(west_, point.longitude);
  east_ = std::max(east_, point.longitude);
  south_ = std::min(south_, point.latitude);
  north_ = std::max(north_, point.latitude);
}

GeoPoint DegreeExtent::Centre() const { return {(west_ + east_) / 2, (south_ + north_) / 2}; }

bool DegreeExtent::WithinDegrees() const {
  return !empty_ && InDegreeRange({west_, south_}) && InDegreeRange({east_, north_});
}

std::string ProjectionReportText(const Projection& asked, const Projection& settled) {
  switch (settled.kind) {
    case Projection::Kind::kNone:
      return {};
    case Projection::Kind::kJgd2011:
      return "projected to JGD2011 zone " + std::string(PlaneRectangularZoneNumbered(settled.zone).numeral) +
             ", x = Y east, y = X north, metres";
    case Projection::Kind::kUtm:
      return "projected to UTM zone " + std::to_string(settled.zone) + (settled.south ? "S" : "N") +
             (asked.kind == Projection::Kind::kUtmAuto ? " (the zone of the points' centre)" : "") +
             ", x = easting, y = northing, metres";
    case Projection::Kind::kUtmAuto:
      break;
  }
  throw std::invalid_argument("utm:auto is settled against the points' centre first");
}

}  // namespace lintaro
