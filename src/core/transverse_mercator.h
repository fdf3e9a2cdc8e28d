// The transverse Mercator projection of an ellipsoid, forward only: latitude
// and longitude in decimal degrees to northing and easting in metres, by
// Krüger's series in the third flattening n, carried to n^6 (the series the
// national survey's computation method and Karney's "Transverse Mercator with
// an accuracy of a few nanometers" give). The steps are numbered in the .cpp
// in the order they run.
//
// Accuracy: the series carried to n^6 is exact to a few nanometres within
// about 3900 km of the central meridian (Karney 2011), which covers every
// zone's use many times over. Measured against the projection library's own
// tool (cs2cs, whose default transverse Mercator sums the same series) on the
// GRS80 and WGS 84 ellipsoids, the two agree to 8e-9 m at every latitude from
// -89 to 89 degrees and every longitude out to 80 degrees from the central
// meridian: all that is left is the rounding of doubles. Farther from the
// meridian the truncated series drifts from the true projection, and at 90
// degrees from it on the equator the projection itself is singular (the
// easting grows without bound). Callers warn long before: the maps' use ends
// 4 degrees from the meridian.
//
// Range: latitude from -90 to 90, longitude any finite value (only its
// difference from the central meridian matters, modulo 360). The poles map to
// the central meridian. A latitude beyond +-90 or a value that is not finite
// gives a meaningless or NaN result: the caller refuses such input before it
// projects (see InDegreeRange in projection.h).
#pragma once

#include <array>

namespace lintaro {

// An ellipsoid of revolution: its semi-major axis in metres and its inverse
// flattening 1/f.
struct Ellipsoid {
  double semi_major_axis;
  double inverse_flattening;
};

// The ellipsoid of JGD2011 and of the plane rectangular coordinates.
inline constexpr Ellipsoid kGrs80{6378137, 298.257222101};
// The ellipsoid of WGS 84, on which the UTM grid of EPSG 326ZZ / 327ZZ is defined.
inline constexpr Ellipsoid kWgs84{6378137, 298.257223563};

struct TransverseMercatorParameters {
  Ellipsoid ellipsoid = kGrs80;
  double origin_latitude = 0;   // degrees; the northing is 0 (before the false northing) there
  double central_meridian = 0;  // degrees
  double scale_factor = 1;      // on the central meridian
  double false_easting = 0;     // metres
  double false_northing = 0;    // metres
};

struct GridPoint {
  double northing;  // metres, north positive
  double easting;   // metres, east positive
};

// One projection with its constants worked out once: the series' coefficients
// and the meridian arc to the origin latitude.
class TransverseMercator {
 public:
  explicit TransverseMercator(const TransverseMercatorParameters& parameters);

  // The grid point of (latitude, longitude) in degrees. Does not throw and
  // does not allocate.
  //   GRS80, origin 36N 139°50'E, scale 0.9999: (36, 139°50') -> (0, 0)
  //   the same, (35.681236, 139.767125) -> (-35363.2377, -5992.9196)
  GridPoint Forward(double latitude, double longitude) const;

 private:
  TransverseMercatorParameters parameters_;
  double e_;                     // the first eccentricity
  double scaled_radius_;         // k0 * A, the rectifying radius times the scale factor
  std::array<double, 6> alpha_;  // alpha_1 .. alpha_6
  double origin_arc_;            // k0 * A * xi at the origin latitude: the meridian arc to it
};

}  // namespace lintaro
