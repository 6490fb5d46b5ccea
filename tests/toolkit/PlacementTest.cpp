// Anchors, centres and inscribed radii.

#include <gtest/gtest.h>

#include "toolkit/Placement.h"

using GaugeV3::Position;

namespace {

struct AnchorCase {
  int anchor;
  float x, y;  // expected top-left for a 10 x 30 box on (100, 1000)
};

// Each anchor moves the top-left corner by part of the box's size. Centred anchors subtract half
// the width (100 - 10 / 2 = 95), middle ones half the height (1000 - 30 / 2 = 985), and right or
// bottom ones the whole of it (90 and 970).
TEST(Position, EveryAnchorPlacesTheBoxOnThePoint) {
  const AnchorCase cases[] = {
      {GaugeV3::TopLeft, 100, 1000},     {GaugeV3::TopCenter, 95, 1000},     {GaugeV3::TopRight, 90, 1000},
      {GaugeV3::MiddleLeft, 100, 985},   {GaugeV3::MiddleCenter, 95, 985},   {GaugeV3::MiddleRight, 90, 985},
      {GaugeV3::BottomLeft, 100, 970},   {GaugeV3::BottomCenter, 95, 970},   {GaugeV3::BottomRight, 90, 970},
  };
  for (const AnchorCase& c : cases) {
    Position p(1, 2, 7, 8);
    p.PlaceAt(c.anchor, 10, 30, 100, 1000);
    EXPECT_EQ(p.X, c.x) << "anchor " << c.anchor;
    EXPECT_EQ(p.Y, c.y) << "anchor " << c.anchor;
    EXPECT_EQ(p.Width, 7) << "the size arguments do not resize";
    EXPECT_EQ(p.Height, 8);
  }
}

TEST(Position, TopLeftIgnoresTheSizeAndUnknownAnchorsChangeNothing) {
  Position p;
  EXPECT_EQ(p.Width, 0);
  // A width of 1e6 and a negative height still leave TopLeft on the point itself.
  p.PlaceAt(GaugeV3::TopLeft, 1e6f, -5, 3.5f, -4);
  EXPECT_EQ(p.X, 3.5f);
  EXPECT_EQ(p.Y, -4);
  // Anchors -1, 9 and 100 each leave the earlier X of 3.5 unchanged.
  for (int bad : {-1, 9, 100}) {
    p.PlaceAt(bad, 10, 10, 50, 50);
    EXPECT_EQ(p.X, 3.5f);
  }
}

TEST(Position, CentreAndInscribedRadius) {
  const Position wide(10, 20, 100, 60);
  EXPECT_EQ(wide.Center().X, 60);
  EXPECT_EQ(wide.Center().Y, 50);
  // The radius is half the shorter side: 60 / 2 = 30 for the wide box, and 294 / 2 = 147 for the
  // square one.
  EXPECT_EQ(wide.InscribedRadius(), 30);
  EXPECT_EQ(Position(0, 0, 294, 294).InscribedRadius(), 147);
}

}  // namespace
