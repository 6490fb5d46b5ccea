/*
 * Implements Position's anchor placement and its centre and inscribed radius as plain arithmetic
 * on its rectangle.
 */
#include "toolkit/Placement.h"

#include <algorithm>

using namespace Gdiplus;

namespace GaugeV3 {

void Position::PlaceAt(int anchor, REAL width, REAL height, REAL x, REAL y) {
  if (anchor < TopLeft || anchor > BottomRight) return;
  // Example: MiddleRight (5) gives column 2, row 1, so a 10 x 4 box at (20, 8) gets X = 10, Y = 6.
  const int column = anchor % 3, row = anchor / 3;
  X = column == 0 ? x : column == 1 ? x - width * 0.5f : x - width;
  Y = row == 0 ? y : row == 1 ? y - height * 0.5f : y - height;
}

PointF Position::Center() const { return PointF(X + Width * 0.5f, Y + Height * 0.5f); }

REAL Position::InscribedRadius() const { return std::min(Width, Height) * 0.5f; }

}  // namespace GaugeV3
