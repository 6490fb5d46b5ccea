// The matrix's element order, its prepend/append order and its refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <ostream>

#include "platform/graphics/Gdiplus.h"

using namespace Gdiplus;

namespace {

// Tests of the Matrix: each test builds matrices with Translate, Rotate, Scale, SetElements or the
// six-element constructor and checks them by mapping points through this helper, which transforms
// a copy of the point and returns it. The order tests run once per OrderCase, named and printed by
// its name. The other tests cover exact right-angle turns, row-vector element order, turning about
// a point, inversion, and the refusal of singular, non-finite or overflowing input, after which
// the matrix must still equal a matrix given only the accepted steps.
PointF Map(const Matrix& m, PointF p) {
  m.TransformPoints(&p);
  return p;
}

// One case per MatrixOrder; name gives both the test's name and what a failure prints.
struct OrderCase {
  const char* name;
  MatrixOrder order;
  PointF expected;  // where (1, 0) lands after a translation by (10, 0) then a turn by 90
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class MatrixOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(MatrixOrderTest, SecondStepHappensBeforeOrAfterTheFirst) {
  const OrderCase& c = GetParam();
  Matrix m;
  ASSERT_EQ(m.Translate(10, 0), Ok);
  // The order decides whether the turn applies to points before the translation (prepend) or after
  // it (append).
  ASSERT_EQ(m.Rotate(90, c.order), Ok);
  const PointF p = Map(m, PointF(1, 0));
  EXPECT_NEAR(p.X, c.expected.X, 1e-5);
  EXPECT_NEAR(p.Y, c.expected.Y, 1e-5);
}

// Prepend: turn (1, 0) to (0, 1) first, then move by (10, 0): (10, 1).
// Append: move to (11, 0) first, then turn clockwise about the origin: (0, 11).
INSTANTIATE_TEST_SUITE_P(Orders, MatrixOrderTest,
                         ::testing::Values(OrderCase{"Prepend", MatrixOrderPrepend, {10, 1}},
                                           OrderCase{"Append", MatrixOrderAppend, {0, 11}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Matrix, RotationIsClockwiseOnScreenAndExactAtRightAngles) {
  for (REAL angle : {90.0f, 180.0f, 270.0f, -90.0f, 450.0f}) {
    Matrix m;
    m.Rotate(angle);
    REAL e[6];
    m.GetElements(e);
    // At multiples of 90 degrees every element must be exactly 0, 1 or -1, with no sine or cosine
    // rounding left over; 450 and -90 check that angles beyond one turn or below zero work the
    // same way.
    for (REAL v : e) EXPECT_TRUE(v == 0 || v == 1 || v == -1) << angle << ": " << v;
  }
  Matrix quarter;
  quarter.Rotate(90);
  const PointF p = Map(quarter, PointF(1, 0));  // right turns to down
  EXPECT_EQ(p.X, 0);
  EXPECT_EQ(p.Y, 1);
}

TEST(Matrix, ElementsAreRowVectorOrder) {
  // Elements are given as m11, m12, m21, m22, dx, dy.
  Matrix m(1, 2, 3, 4, 5, 6);
  const PointF p = Map(m, PointF(1, 1));  // x' = x m11 + y m21 + dx
  EXPECT_EQ(p.X, 1 + 3 + 5);
  EXPECT_EQ(p.Y, 2 + 4 + 6);
  EXPECT_EQ(m.OffsetX(), 5);
  EXPECT_EQ(m.OffsetY(), 6);
}

TEST(Matrix, RotateAtTurnsAboutThePoint) {
  Matrix m;
  // Relative to (50, 50) the corner is (-50, -50); a quarter turn maps (x, y) to (-y, x), giving
  // (50, -50), and adding the centre back gives (100, 0).
  m.RotateAt(90, PointF(50, 50));
  const PointF corner = Map(m, PointF(0, 0));
  EXPECT_NEAR(corner.X, 100, 1e-4);
  EXPECT_NEAR(corner.Y, 0, 1e-4);
}

TEST(Matrix, InvertUndoesAndSingularIsRefused) {
  Matrix m;
  m.Translate(3, 4);
  m.Rotate(30);
  m.Scale(2, 0.5f);
  Matrix inverse;
  REAL e[6];
  m.GetElements(e);
  // The elements are copied into a second matrix so that m stays unchanged for the forward map.
  inverse.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
  ASSERT_EQ(inverse.Invert(), Ok);
  const PointF back = Map(inverse, Map(m, PointF(7, -2)));
  EXPECT_NEAR(back.X, 7, 1e-4);
  EXPECT_NEAR(back.Y, -2, 1e-4);

  // The rows (1, 2) and (2, 4) are proportional, so the determinant is 1*4 - 2*2 = 0.
  Matrix flat(1, 2, 2, 4, 0, 0);
  EXPECT_FALSE(flat.IsInvertible());
  EXPECT_EQ(flat.Invert(), InvalidParameter);
  EXPECT_EQ(flat.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(flat.GetLastStatus(), Ok) << "reading the last status resets it";
}

TEST(Matrix, NonFiniteInputIsRefusedAndLeavesTheMatrixAlone) {
  const REAL nan = std::numeric_limits<REAL>::quiet_NaN();
  const REAL inf = std::numeric_limits<REAL>::infinity();
  Matrix m;
  m.Translate(1, 2);
  EXPECT_EQ(m.Translate(nan, 0), InvalidParameter);
  EXPECT_EQ(m.Rotate(inf), InvalidParameter);
  EXPECT_EQ(m.Scale(1, nan), InvalidParameter);
  EXPECT_EQ(m.SetElements(1, 0, 0, 1, inf, 0), InvalidParameter);
  // 7 is neither of the two orders, so it is refused like a non-finite value.
  EXPECT_EQ(m.Translate(1, 2, static_cast<MatrixOrder>(7)), InvalidParameter);
  EXPECT_EQ(m.Multiply(nullptr), InvalidParameter);
  Matrix huge;
  // 3e38 is still below the largest float, but a second scale would make the elements about 9e76,
  // beyond float range.
  huge.Scale(3e38f, 3e38f);
  EXPECT_EQ(huge.Scale(3e38f, 3e38f), ValueOverflow);
  // m had only Translate(1, 2) accepted, so equality shows every refused call left it unchanged.
  Matrix expected;
  expected.Translate(1, 2);
  EXPECT_TRUE(m.Equals(&expected));
}

}  // namespace
