// Shape vertices, clones and paths.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/graphics/Gdiplus.h"
#include "toolkit/Shapes.h"

using namespace Gdiplus;
using namespace GaugeV3;

namespace {

struct VertexCase {
  int direction;
  std::vector<PointF> expected;  // for the box (0, 0, 10, 30)
};

// Only the first expected.size() points of actual are read, so the caller's array must hold at
// least that many.
void ExpectPoints(const PointF* actual, const std::vector<PointF>& expected, const char* what, int direction) {
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_FLOAT_EQ(actual[i].X, expected[i].X) << what << " direction " << direction << " vertex " << i;
    EXPECT_FLOAT_EQ(actual[i].Y, expected[i].Y) << what << " direction " << direction << " vertex " << i;
  }
}

// A triangle's apex sits in the middle of the edge it points to, at (5, 0) for Up and (0, 15) for
// Left, with the other two corners on the far edge. The unknown direction 7 gives three points at
// the origin.
TEST(Shapes, TriangleVerticesForEveryDirection) {
  const RectF box(0, 0, 10, 30);
  const VertexCase cases[] = {
      {Up, {{5, 0}, {10, 30}, {0, 30}}},   {Down, {{0, 0}, {10, 0}, {5, 30}}},
      {Left, {{0, 15}, {10, 0}, {10, 30}}}, {Right, {{10, 15}, {0, 30}, {0, 0}}},
      {7, {{0, 0}, {0, 0}, {0, 0}}},
  };
  for (const VertexCase& c : cases) ExpectPoints(TriangleVertices(box, c.direction).data(), c.expected, "triangle", c.direction);
}

// With a ratio of 0.6 the narrow edge is 0.6 of the side it lies on. That is 6 of the width 10,
// spanning 2 to 8, or for Left and Right 18 of the height 30, spanning 6 to 24. Direction -1 gives
// four points at the origin.
TEST(Shapes, TrapezoidVerticesForEveryDirection) {
  const RectF box(0, 0, 10, 30);
  const VertexCase cases[] = {
      {Up, {{2, 0}, {8, 0}, {10, 30}, {0, 30}}},     {Down, {{0, 0}, {10, 0}, {8, 30}, {2, 30}}},
      {Left, {{0, 6}, {0, 24}, {10, 30}, {10, 0}}}, {Right, {{10, 6}, {10, 24}, {0, 30}, {0, 0}}},
      {-1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
  };
  for (const VertexCase& c : cases)
    ExpectPoints(TrapezoidVertices(box, 0.6f, c.direction).data(), c.expected, "trapezoid", c.direction);
}

// A ratio of 1 makes the narrow edge full width, which is the rectangle. A ratio of 0 collapses
// both narrow vertices onto (5, 30).
TEST(Shapes, TrapezoidRatioOneIsTheRectangleAndZeroAPointedTriangle) {
  const RectF box(0, 0, 10, 30);
  ExpectPoints(TrapezoidVertices(box, 1, Down).data(), {{0, 0}, {10, 0}, {10, 30}, {0, 30}}, "ratio 1", Down);
  ExpectPoints(TrapezoidVertices(box, 0, Down).data(), {{0, 0}, {10, 0}, {5, 30}, {5, 30}}, "ratio 0", Down);
}

TEST(Shapes, CloneRotatedSwapsTheSizeAndTurnsTheDirection) {
  const GShapeTriangle up(Up, RectF(5, 7, 10, 30));
  const std::unique_ptr<GShape> turned = up.CloneRotated();
  // The static cast relies on CloneRotated returning the same class, which the next test checks
  // with a dynamic cast.
  const auto& t = static_cast<const GShapeTriangle&>(*turned);
  EXPECT_EQ(t.X, 5);
  EXPECT_EQ(t.Y, 7);
  EXPECT_EQ(t.Width, 30);
  EXPECT_EQ(t.Height, 10);
  EXPECT_EQ(t.direction, Left);
  const struct {
    int from, to;
  } turns[] = {{Up, Left}, {Down, Right}, {Left, Left}, {Right, Right}, {9, 9}};
  for (auto turn : turns) {
    const GShapeTrapezoid trapezoid(0.6f, turn.from, RectF(0, 0, 4, 8));
    const std::unique_ptr<GShape> rotated = trapezoid.CloneRotated();
    EXPECT_EQ(static_cast<const GShapeTrapezoid&>(*rotated).direction, turn.to) << turn.from;
    EXPECT_EQ(static_cast<const GShapeTrapezoid&>(*rotated).narrowRatio, 0.6f);
  }
  const GShapeEllipse ellipse(RectF(1, 2, 3, 4));
  const std::unique_ptr<GShape> swapped = ellipse.CloneRotated();
  EXPECT_EQ(swapped->Width, 4);
  EXPECT_EQ(swapped->Height, 3);
  EXPECT_EQ(swapped->X, 1);
}

TEST(Shapes, ClonesAreTheSameClassWithTheSameFields) {
  GShapeTrapezoid original(0.25f, Right, RectF(1, 2, 3, 4));
  const std::unique_ptr<GShape> copy = original.Clone();
  auto* trapezoid = dynamic_cast<GShapeTrapezoid*>(copy.get());
  ASSERT_NE(trapezoid, nullptr);
  EXPECT_EQ(trapezoid->narrowRatio, 0.25f);
  EXPECT_EQ(trapezoid->direction, Right);
  EXPECT_EQ(trapezoid->Height, 4);
  // Changing the original after cloning leaves the copy's X at 1, so the clone holds its own
  // fields.
  original.X = 99;
  EXPECT_EQ(trapezoid->X, 1);
}

TEST(Shapes, PathsHoldOneClosedFigureAndDegenerateShapesStayValid) {
  const std::unique_ptr<GraphicsPath> triangle = GShapeTriangle(Down, RectF(0, 0, 10, 30)).CreatePath();
  ASSERT_NE(triangle, nullptr);
  EXPECT_EQ(triangle->GetFillMode(), FillModeAlternate);
  // The triangle's path holds exactly its three vertices.
  EXPECT_EQ(triangle->GetPointCount(), 3);
  RectF bounds;
  triangle->GetBounds(&bounds);
  EXPECT_EQ(bounds.Width, 10);
  EXPECT_EQ(bounds.Height, 30);
  EXPECT_EQ(GShapeTrapezoid(0.6f, Up, RectF(0, 0, 10, 30)).CreatePath()->GetPointCount(), 4);
  // The ellipse's path holds 13 points, which is four Bézier curves: 4 x 3 + 1 = 13.
  EXPECT_EQ(GShapeEllipse(RectF(0, 0, 10, 30)).CreatePath()->GetPointCount(), 13);

  // Zero-sized or directionless shapes give degenerate paths: valid, enclosing nothing.
  Bitmap bitmap(10, 10);
  Graphics g(&bitmap);
  SolidBrush black(Color::Black);
  // A default ellipse, a triangle with no box and a trapezoid with direction 7 must each give a
  // path that is valid and fills without an error.
  for (const GShape* degenerate :
       std::initializer_list<const GShape*>{new GShapeEllipse(), new GShapeTriangle(Up), new GShapeTrapezoid(0.6f, 7)}) {
    // Taking each raw pointer into a unique_ptr deletes that shape at the end of its iteration.
    const std::unique_ptr<const GShape> owned(degenerate);
    const std::unique_ptr<GraphicsPath> path = owned->CreatePath();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetLastStatus(), Ok);
    EXPECT_EQ(g.FillPath(&black, path.get()), Ok);
  }
  Color corner;
  bitmap.GetPixel(0, 0, &corner);
  // The corner stays at 0, fully transparent, so no degenerate path painted it.
  EXPECT_EQ(corner.GetValue(), 0u);
}

}  // namespace
