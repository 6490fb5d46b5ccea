#pragma once
// Angles carried from one north to the other by the magnetic variation.
// Plain C++, no Qt.

#include <optional>

#include "live/readings/Reading.h"

namespace orvane::live {

// degrees measured from `from` as measured from `to`, in [0, 360): a true
// angle is the magnetic one plus the variation (east positive). The same
// north needs no variation; the other without one (nullopt) gives nullopt.
std::optional<double> OnNorth(double degrees, North from, North to, std::optional<double> variationEast);

}  // namespace orvane::live
