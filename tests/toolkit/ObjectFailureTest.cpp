// The toolkit's painters with each drawing object in turn failing to be made,
// as when memory runs out: no crash, nothing left alive, and once memory is
// back the same call draws its whole picture again.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/FailureInjection.h"
#include "tests/support/Pixels.h"
#include "toolkit/Borders.h"
#include "toolkit/CircularLabels.h"
#include "toolkit/CircularTicks.h"
#include "toolkit/Images.h"

using namespace Gdiplus;
using namespace GaugeV3;

namespace {

constexpr int kSize = 200;

// The name also becomes the generated test's suffix, through the lambda given to the
// instantiation.
struct Scenario {
  std::string name;
  std::function<void(Graphics&)> draw;  // draws onto a white kSize x kSize picture
};

// RenderShape answers null when it cannot make its surface. The check keeps a failed draw from
// reaching DrawImageAt, and output is read only when a surface came back.
void RenderedShape(Graphics& graphics) {
  const GShapeTrapezoid tick(0.5f, Down, RectF(40, 30, 30, 60));
  GFill fill;
  fill.color1 = 0xFF2060C0;
  GBorder border;
  RectF output;
  const std::unique_ptr<GSurface> surface = RenderShape(&border, tick, &fill, &output);
  if (surface != nullptr) DrawImageAt(*surface, graphics, output.X, output.Y);
}

void TicksAroundACircle(Graphics& graphics) {
  GPaintCircular painter;
  painter.bounds = Position(0, 0, kSize, kSize);
  // Twelve ticks 30 degrees apart, so one Paint call makes many objects, any of which may be the
  // one made to fail.
  painter.angles = {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};
  const GShapeTrapezoid tick(0.6f, Down, RectF(0, 0, 6, 20));
  GFill fill;
  GBorder border;
  painter.Paint(graphics, tick, &fill, &border);
}

void LabelsAroundACircle(Graphics& graphics) {
  GPaintStringCircular painter;
  painter.bounds = Position(0, 0, kSize, kSize);
  painter.placement = Inside;
  painter.orientation = Outward;
  painter.angles = {0, 90, 180, 270};
  // Splitting the comma list gives four labels, one for each of the four angles.
  SplitCommaList(L"N,E,S,W", painter.labels);
  GFont font;
  font.faceName = L"Tahoma";
  font.size = 20;
  painter.Paint(graphics, font);
}

void TheAircraftPicture(Graphics& graphics) {
  const std::unique_ptr<Bitmap> aircraft = LoadPngResource();
  if (aircraft != nullptr) graphics.DrawImage(aircraft.get(), RectF(0, 0, kSize, kSize));
}

// A white picture, made before the switch is set so that only the
// scenario's own objects are counted.
std::unique_ptr<Bitmap> Drawn(const Scenario& scenario, long failing = -1) {
  auto picture = std::make_unique<Bitmap>(kSize, kSize);
  Graphics graphics(picture.get());
  graphics.Clear(Color(Color::White));
  // A negative count skips injection altogether. A count of 0 is used only for the reference
  // picture, and that run's drawing is treated as complete.
  if (failing >= 0) injection::FailNthObject(failing);
  scenario.draw(graphics);
  // Injection is switched off before returning, so the picture's later use and every following
  // draw allocate normally.
  injection::StopFailing();
  return picture;
}

class ObjectFailure : public ::testing::TestWithParam<Scenario> {};

TEST_P(ObjectFailure, EachFailureIsSurvivedAndTheNextCallDrawsItAll) {
  const Scenario& scenario = GetParam();
  // The reference run also counts objects: ObjectsCounted then reports how many that run created.
  const std::unique_ptr<Bitmap> expected = Drawn(scenario, 0);
  const long objects = injection::ObjectsCounted();
  ASSERT_GT(objects, 0) << "the switch sees the scenario's objects";
  std::printf("%s: %ld objects, each failed in turn\n", scenario.name.c_str(), objects);
  const long aliveBefore = LiveObjectCount();
  // Failures are numbered from 1 to the counted total, so each object the scenario makes is made
  // to fail once.
  for (long failing = 1; failing <= objects; ++failing) {
    SCOPED_TRACE("object " + std::to_string(failing) + " of " + std::to_string(objects) + " failed");
    // The picture from the failing draw is discarded. Only surviving the failure and the live
    // count matter here.
    Drawn(scenario, failing);
    EXPECT_EQ(LiveObjectCount(), aliveBefore);
    // A fresh draw without injection must match the reference pixel for pixel, so a failure leaves
    // nothing behind that alters the next picture.
    EXPECT_EQ(orvane::test::MaxImageDifference(*Drawn(scenario), *expected), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Painters, ObjectFailure,
                         ::testing::Values(Scenario{"RenderShape", RenderedShape},
                                           Scenario{"CircularTicks", TicksAroundACircle},
                                           Scenario{"CircularLabels", LabelsAroundACircle},
                                           Scenario{"LoadPngResource", TheAircraftPicture}),
                         [](const ::testing::TestParamInfo<Scenario>& scenario) { return scenario.param.name; });

}  // namespace
