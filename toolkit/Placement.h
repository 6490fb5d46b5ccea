#pragma once
// Position, the rectangle every drawable thing of the toolkit is laid out in,
// and the nine anchors that place a box of known size on a reference point.
// Coordinates are single-precision pixels of the target surface.

#include "platform/graphics/GdiplusTypes.h"

namespace GaugeV3 {

// Which point of a box a reference point denotes: row (top, middle, bottom)
// times three plus column (left, centre, right).
enum Anchor {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

// A RectF that shapes derive from and painters hold as their bounds. Nothing
// requires Width or Height to be positive; no operation here checks them.
class Position : public Gdiplus::RectF {
 public:
  Position() = default;  // (0, 0, 0, 0)
  Position(Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width, Gdiplus::REAL height)
      : Gdiplus::RectF(x, y, width, height) {}
  explicit Position(const Gdiplus::RectF& rect) : Gdiplus::RectF(rect) {}
  virtual ~Position() = default;
  Position(const Position&) = default;
  Position& operator=(const Position&) = default;

  // Sets X and Y so that the anchor point of a width x height box lies on
  // (x, y). Width and Height are left as they are. An anchor outside 0-8
  // changes nothing.
  void PlaceAt(int anchor, Gdiplus::REAL width, Gdiplus::REAL height, Gdiplus::REAL x, Gdiplus::REAL y);

  // The middle of the rectangle.
  Gdiplus::PointF Center() const;

  // Half the smaller of Width and Height: the radius of the largest circle
  // centred in the rectangle.
  Gdiplus::REAL InscribedRadius() const;
};

}  // namespace GaugeV3
