// The projection against the projection library's own tool, cs2cs, run here
// on a grid of points over every plane rectangular zone and a sample of UTM
// zones: out to kUseLongitudeSpan from each central meridian, over the
// zone's latitudes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "core/projection.h"
#include "test_files.h"

namespace lintaro {
namespace {

using testing_support::TemporaryFile;
using Kind = Projection::Kind;

// The two agree to a few nanometres; the library prints nine decimals.
constexpr double kTolerance = 1e-6;

// cs2cs's figures for `points`, from the geographic CRS `source` (latitude,
// longitude) to the projected `target`, each as the library's axis order
// gives it.
std::vector<std::pair<double, double>> Cs2cs(int source, int target, const std::vector<GeoPoint>& points) {
  std::ostringstream input;
  input.imbue(std::locale::classic());
  input.precision(17);
  for (const GeoPoint& point : points) input << point.latitude << ' ' << point.longitude << '\n';
  const TemporaryFile file(input.str());
  const std::string command = std::string(LINTARO_CS2CS) + " -f %.9f EPSG:" + std::to_string(source) +
                              " EPSG:" + std::to_string(target) + " < " + file.path();
  std::vector<std::pair<double, double>> figures;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return figures;
  std::string output;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
  pclose(pipe);
  std::istringstream lines(output);
  lines.imbue(std::locale::classic());
  double first = 0, second = 0, height = 0;
  while (lines >> first >> second >> height) figures.emplace_back(first, second);
  return figures;
}

// Compares the projection with cs2cs on `points`; `northing_first` tells the
// target's axis order.
void ExpectAsTheLibrary(const Projection& projection, const std::vector<GeoPoint>& points, bool northing_first) {
  const int source = projection.kind == Kind::kJgd2011 ? 6668 : 4326;
  const auto figures = Cs2cs(source, EpsgCode(projection), points);
  ASSERT_EQ(figures.size(), points.size()) << "cs2cs answered " << figures.size() << " of " << points.size();
  const Projector projector(projection);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PlanePoint projected = projector.Project(points[i]);
    const double east = northing_first ? figures[i].second : figures[i].first;
    const double north = northing_first ? figures[i].first : figures[i].second;
    SCOPED_TRACE(testing::Message() << ProjectionText(projection) << " at " << points[i].longitude << ", "
                                    << points[i].latitude);
    EXPECT_NEAR(projected.x, east, kTolerance);
    EXPECT_NEAR(projected.y, north, kTolerance);
  }
}

std::vector<GeoPoint> Grid(double central_meridian, double south, double north, int latitude_steps) {
  std::vector<GeoPoint> points;
  for (int i = 0; i <= latitude_steps; ++i) {
    const double latitude = south + (north - south) * i / latitude_steps;
    for (int j = -8; j <= 8; ++j) {
      const GeoPoint point{central_meridian + kUseLongitudeSpan * j / 8, latitude};
      if (InDegreeRange(point)) points.push_back(point);
    }
  }
  return points;
}

class Cs2csTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(access(LINTARO_CS2CS, X_OK), 0)
        << "cs2cs not found (" << LINTARO_CS2CS << "): scripts/setup.sh installs Debian's proj-bin";
  }
};

TEST_F(Cs2csTest, EveryPlaneRectangularZone) {
  for (const PlaneRectangularZone& zone : kPlaneRectangularZones) {
    ExpectAsTheLibrary({Kind::kJgd2011, zone.number, false},
                       Grid(zone.origin_longitude.Degrees(), zone.use_south, zone.use_north, 8), true);
  }
}

TEST_F(Cs2csTest, UtmZonesNorthAndSouth) {
  for (const int zone : {1, 30, 31, 54, 60}) {
    ExpectAsTheLibrary({Kind::kUtm, zone, false}, Grid(UtmCentralMeridian(zone), 0, 84, 14), false);
    ExpectAsTheLibrary({Kind::kUtm, zone, true}, Grid(UtmCentralMeridian(zone), -80, 0, 10), false);
  }
}

}  // namespace
}  // namespace lintaro
