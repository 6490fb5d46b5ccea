// The conversions between logical and device pixels at whole and fractional
// ratios: edges reached from either side, rectangles that come back as they
// went, and int's limits without overflow.

#include <gtest/gtest.h>

#include <climits>

#include "platform/window/private/DevicePixels.h"

namespace orvane::test {
namespace {

constexpr double kScales[] = {1.0, 1.25, 1.5, 2.0};

TEST(DevicePixels, AnEdgeGoesToTheFirstLogicalEdgeAtOrBeyondIt) {
  // By hand: at 1.5 the logical edges 2, 3, 4 reach device 3, 5 (4.5 rounded
  // away from zero), 6; at 1.25 the edges 3, 4 reach 4 (3.75), 5.
  const struct {
    double scale;
    int device, logical;
  } table[] = {{1.5, 3, 2}, {1.5, 4, 3}, {1.5, 5, 3}, {1.5, 6, 4}, {1.25, 4, 3}, {1.25, 5, 4}, {1.25, 6, 5},
               {2.0, 7, 4}, {1.0, -7, -7}, {1.5, -4, -2}};  // -3 reaches -5: -4.5 rounds away from zero
  for (const auto& row : table)
    EXPECT_EQ(ToLogicalEdgeAtOrBeyond(row.device, row.scale), row.logical) << row.scale << " " << row.device;

  for (const double scale : kScales) {
    for (int device = -1000; device <= 1000; ++device) {
      const int edge = ToLogicalEdgeAtOrBeyond(device, scale);
      EXPECT_GE(ToDevice(edge, scale), device) << scale << " " << device;
      EXPECT_LT(ToDevice(edge - 1, scale), device) << scale << " " << device << ": not the first";
    }
    // At int's ends the answer stays in range (the sanitizers watch the arithmetic).
    for (const int device : {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX})
      EXPECT_GE(ToDevice(ToLogicalEdgeAtOrBeyond(device, scale), scale), static_cast<long long>(device) - 2) << scale;
  }
}

TEST(DevicePixels, ARectangleHandedOutComesBackAsItWent) {
  for (const double scale : kScales)
    for (int x = -5; x < 20; ++x)
      for (int width = 0; width < 20; ++width) {
        const QRect logical(x, 2 * x, width, width + 1);
        EXPECT_EQ(ToLogicalRectIn(nullptr, ToDeviceRect(logical, scale), scale), logical) << scale;
      }
}

TEST(DevicePixels, RectanglesAtIntsLimitsStayInRange) {
  for (const double scale : kScales) {
    const QRect huge = ToLogicalRectIn(nullptr, RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, scale);
    EXPECT_GE(huge.width(), 0);
    EXPECT_GE(huge.height(), 0);
    const RECT back = ToDeviceRect(QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX - 1, INT_MAX - 1)), scale);
    EXPECT_LE(back.left, back.right);
    EXPECT_LE(back.top, back.bottom);
  }
}

}  // namespace
}  // namespace orvane::test
