#include "transverse_mercator.h"

#include <cmath>
#include <numbers>

namespace lintaro {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// Krüger's series: Step 6 of Forward, the conformal coordinates (xi', eta')
// to the transverse Mercator ones (xi, eta), both in units of the rectifying
// radius.
struct Sum {
  double xi, eta;
};

Sum KrugerSeries(const std::array<double, 6>& alpha, double xi_prime, double eta_prime) {
  Sum sum{xi_prime, eta_prime};
  for (int j = 1; j <= 6; ++j) {
    const double a = alpha[j - 1];
    sum.xi += a * std::sin(2 * j * xi_prime) * std::cosh(2 * j * eta_prime);
    sum.eta += a * std::cos(2 * j * xi_prime) * std::sinh(2 * j * eta_prime);
  }
  return sum;
}

// Step 4 of Forward: tan of the conformal latitude of phi, sinh of the
// isometric latitude psi = asinh(tan phi) - e atanh(e sin phi). asinh(tan
// phi) equals atanh(sin phi) but keeps its precision near the poles, where
// sin phi rounds to 1; at a pole it is finite, since tan of the double
// nearest pi/2 is.
double ConformalTangent(double e, double phi) {
  return std::sinh(std::asinh(std::tan(phi)) - e * std::atanh(e * std::sin(phi)));
}

}  // namespace

TransverseMercator::TransverseMercator(const TransverseMercatorParameters& parameters) : parameters_(parameters) {
  // Step 1: the third flattening n = f / (2 - f) = 1 / (2F - 1) with F = 1/f,
  // and the first eccentricity e = 2 sqrt(n) / (1 + n).
  const double n = 1 / (2 * parameters.ellipsoid.inverse_flattening - 1);
  e_ = 2 * std::sqrt(n) / (1 + n);
  const double n2 = n * n;
  const double n3 = n2 * n;
  const double n4 = n3 * n;
  const double n5 = n4 * n;
  const double n6 = n5 * n;

  // Step 2: the rectifying radius A = a / (1 + n) (1 + n^2/4 + n^4/64 +
  // n^6/256), the radius of the sphere whose meridian has the ellipsoid's
  // length; scaled by k0 once here.
  const double rectifying_radius = parameters.ellipsoid.semi_major_axis / (1 + n) * (1 + n2 / 4 + n4 / 64 + n6 / 256);
  scaled_radius_ = parameters.scale_factor * rectifying_radius;

  // Step 3: the coefficients alpha_1 .. alpha_6 of Krüger's series, each to n^6.
  alpha_ = {
      n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180 - 127 * n5 / 288 + 7891 * n6 / 37800,
      13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440 + 281 * n5 / 630 - 1983433 * n6 / 1935360,
      61 * n3 / 240 - 103 * n4 / 140 + 15061 * n5 / 26880 + 167603 * n6 / 181440,
      49561 * n4 / 161280 - 179 * n5 / 168 + 6601661 * n6 / 7257600,
      34729 * n5 / 80640 - 3418889 * n6 / 1995840,
      212378941 * n6 / 319334400,
  };

  // The meridian arc from the equator to the origin latitude: on the central
  // meridian eta' = 0 and xi' is the conformal latitude, and the series gives
  // the rectifying latitude mu, so the arc is k0 A mu (Steps 4 to 7 with
  // lambda = 0).
  const double conformal_latitude = std::atan(ConformalTangent(e_, parameters.origin_latitude * kRadiansPerDegree));
  origin_arc_ = scaled_radius_ * KrugerSeries(alpha_, conformal_latitude, 0).xi;
}

GridPoint TransverseMercator::Forward(double latitude, double longitude) const {
  const double phi = latitude * kRadiansPerDegree;
  // The difference is taken in degrees, before the conversion, so that a
  // point on the central meridian has lambda exactly 0.
  const double lambda = (longitude - parameters_.central_meridian) * kRadiansPerDegree;

  // Step 4: tau' = tan of the conformal latitude.
  const double tau_prime = ConformalTangent(e_, phi);

  // Step 5: the conformal coordinates of the transverse Mercator of the
  // sphere, xi' = atan2(tau', cos lambda) and eta' = asinh(sin lambda /
  // sqrt(tau'^2 + cos^2 lambda)) (the same as atan(t / cos lambda) and
  // atanh(sin lambda / sqrt(1 + t^2)), but defined in every quadrant).
  const double cos_lambda = std::cos(lambda);
  const double xi_prime = std::atan2(tau_prime, cos_lambda);
  const double eta_prime = std::asinh(std::sin(lambda) / std::hypot(tau_prime, cos_lambda));

  // Step 6: Krüger's series.
  const Sum sum = KrugerSeries(alpha_, xi_prime, eta_prime);

  // Step 7: to metres, from the origin.
  return {scaled_radius_ * sum.xi - origin_arc_ + parameters_.false_northing,
          scaled_radius_ * sum.eta + parameters_.false_easting};
}

}  // namespace lintaro
