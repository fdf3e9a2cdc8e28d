#include "extended.h"

#include <cmath>

namespace lintaro {
namespace {

#include "powers_of_ten.inc"

static_assert(sizeof(kPowersOfTenUnits) / sizeof(Extended) == 32);
static_assert(sizeof(kPowersOfTenThirtySeconds) / sizeof(Extended) == 16);
static_assert(sizeof(kPowersOfTenFiveHundredTwelfths) / sizeof(Extended) == kScaleLimit / 512);

Extended CheckedProduct(Extended value, Extended factor) {
  const Extended product = value * factor;
  if (std::isinf(product) && !std::isinf(value)) throw FloatOverflowError();
  return product;
}

}  // namespace

Extended ScaleByPowerOfTen(Extended value, std::int64_t scale) {
  const bool divide = scale < 0;
  const auto magnitude = static_cast<std::uint64_t>(divide ? -scale : scale);
  // Division by a power of ten (at least 1) cannot overflow; it only
  // underflows, which is quiet.
  auto apply = [&](Extended factor) {
    value = divide ? value / factor : CheckedProduct(value, factor);
  };
  apply(kPowersOfTenUnits[magnitude % 32]);
  if (const auto index = (magnitude / 32) % 16; index != 0) apply(kPowersOfTenThirtySeconds[index]);
  if (const auto index = magnitude / 512; index != 0) apply(kPowersOfTenFiveHundredTwelfths[index]);
  return value;
}

double RoundToDouble(Extended value) {
  const auto rounded = static_cast<double>(value);
  if (std::isinf(rounded) && !std::isinf(value)) throw FloatOverflowError();
  return rounded;
}

}  // namespace lintaro
