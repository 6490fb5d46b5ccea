// A composed frame is the straightforward compose of the three layers,
// whatever shortcuts the gauge takes: background laid at (0, 0), the whole
// card turned about (w / 2, h / 2), overlay laid at (0, 0).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "gauge/Gauge.h"
#include "tests/gauge/ReferenceCompose.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;

namespace {

struct Size {
  int width, height;
};

// Faces built once per size, shared by the cases of a suite.
class BuiltFaces : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { faces.clear(); }
  static GaugeWindow<CGauge>& FaceOfSize(const Size& size) {
    auto& face = faces[{size.width, size.height}];
    if (face == nullptr) {
      face = std::make_unique<GaugeWindow<CGauge>>();
      face->BuildFace(size.width, size.height);
    }
    return *face;
  }
  static inline std::map<std::pair<int, int>, std::unique_ptr<GaugeWindow<CGauge>>> faces;
};

class HeadingCompose : public BuiltFaces, public ::testing::WithParamInterface<std::tuple<Size, double>> {};

TEST_P(HeadingCompose, EqualsTheStraightforwardCompose) {
  const auto [size, angle] = GetParam();
  GaugeWindow<CGauge>& gauge = FaceOfSize(size);
  gauge.currentAngle = angle;
  GaugeV3::GSurface frame;
  gauge.ComposeFrame(frame, size.width, size.height);
  ASSERT_NE(frame.bitmap, nullptr);
  const std::unique_ptr<Bitmap> expected =
      orvane::test::StraightforwardCompose(gauge, size.width, size.height, static_cast<float>(angle));
  EXPECT_LE(orvane::test::MaxImageDifference(*static_cast<Bitmap*>(frame.bitmap), *expected), 1);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Size, double>>& info) {
  const Size size = std::get<0>(info.param);
  return std::to_string(size.width) + "x" + std::to_string(size.height) + "_at_" +
         std::to_string(static_cast<int>(std::get<1>(info.param) * 10)) + "_tenths";
}

INSTANTIATE_TEST_SUITE_P(
    AnglesAndSizes, HeadingCompose,
    ::testing::Combine(::testing::Values(Size{282, 244}, Size{281, 243}, Size{400, 300}, Size{800, 800}),
                       ::testing::Values(0.0, 0.5, 7.2, 45.0, 90.0, 133.7, 180.0, 359.9, 360.0)),
    CaseName);

using HeadingComposeAfterResize = BuiltFaces;

TEST_F(HeadingComposeAfterResize, AFaceOfAnotherSizeIsLaidAsItIs) {
  // The face is built once; a frame of another size lays it unscaled from (0, 0).
  GaugeWindow<CGauge>& gauge = FaceOfSize(Size{282, 244});
  gauge.currentAngle = 30;
  for (const Size size : {Size{300, 200}, Size{200, 260}}) {
    GaugeV3::GSurface frame;
    gauge.ComposeFrame(frame, size.width, size.height);
    ASSERT_NE(frame.bitmap, nullptr);
    EXPECT_LE(orvane::test::MaxImageDifference(*static_cast<Bitmap*>(frame.bitmap),
                                               *orvane::test::StraightforwardCompose(gauge, size.width, size.height, 30)),
              1);
  }
}

}  // namespace
