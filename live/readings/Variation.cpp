#include "live/readings/Variation.h"

namespace orvane::live {

std::optional<double> OnNorth(double degrees, North from, North to, std::optional<double> variationEast) {
  if (from == to) return WrapDegrees(degrees);
  if (!variationEast) return std::nullopt;
  return WrapDegrees(from == North::Magnetic ? degrees + *variationEast : degrees - *variationEast);
}

}  // namespace orvane::live
