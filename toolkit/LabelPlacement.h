#pragma once
// Where a circular painter puts the box of a mark or a label relative to its circle.

namespace GaugeV3 {

enum LabelPlacement {
  Inside = 0,    // the box lies inside the circle, its outer edge on it
  OnCircle = 1,  // the box is centred on the circle
  Outside = 2,   // the box lies outside, its inner edge on the circle
};

}  // namespace GaugeV3
