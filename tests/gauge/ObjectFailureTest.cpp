// The heading gauge's life with each drawing object in turn failing to be
// made, as when memory runs out: the splash, the face, twenty turning frames
// and the window's paint. For every one: no crash and no leak; and once
// memory is back, the frames are right again, the face rebuilt when its
// background layer was lost.

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>
#include <cstdio>

#include "gauge/Gauge.h"
#include "platform/graphics/FailureInjection.h"
#include "tests/gauge/ReferenceCompose.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;

namespace {

constexpr int kWidth = 160, kHeight = 140;
constexpr int kRecoveryFrameLimit = 200;

bool AtTarget(CGauge& gauge) {
  CSingleLock lock(&gauge.stateLock, TRUE);
  return gauge.currentAngle == gauge.targetAngle;
}

// The gauge's life up to a painted frame, on the test's thread.
void LiveUntilPainted(GaugeWindow<CGauge>& gauge) {
  for (const int splashFrame : {0, 20, 40}) {  // one splash picture per count
    gauge.splashFrame = splashFrame;
    gauge.RenderTick();
  }
  gauge.splashFrame = 60;
  gauge.SetValue(25);
  for (int frame = 0; frame < 21; ++frame) gauge.RenderTick();  // the face, then twenty frames
  WidgetOfHandle(gauge.m_hWnd)->grab();  // paints the window now
}

TEST(ObjectFailure, TheGaugeSurvivesEachFailureAndDrawsRightOnceMemoryIsBack) {
  QWidget host;
  host.resize(kWidth, kHeight);
  host.show();
  CWnd hostWindow;
  ASSERT_TRUE(hostWindow.Attach(HandleOfWidget(&host)));
  const long objectsBefore = LiveObjectCount();
  long objectsInALife = 0;
  for (long failing = 0; failing == 0 || failing <= objectsInALife; ++failing) {
    SCOPED_TRACE("object " + std::to_string(failing) + " failed");
    {
      GaugeWindow<CGauge> gauge;
      ASSERT_TRUE(gauge.Create(&hostWindow, RECT{0, 0, kWidth, kHeight}, 1));
      gauge.worker.Stop();  // the test lives the gauge's frames itself
      injection::FailNthObject(failing);
      LiveUntilPainted(gauge);
      injection::StopFailing();
      if (failing == 0) objectsInALife = injection::ObjectsCounted();

      gauge.SetValue(75);
      for (int frame = 0; frame < kRecoveryFrameLimit && !AtTarget(gauge); ++frame) gauge.RenderTick();
      ASSERT_TRUE(AtTarget(gauge));
      ASSERT_NE(gauge.backgroundLayer.bitmap, nullptr) << "a lost background layer is built again";
      const std::unique_ptr<Bitmap> expected = orvane::test::StraightforwardCompose(
          gauge, kWidth, kHeight, static_cast<float>(gauge.currentAngle));
      CSingleLock lock(&gauge.surfaceLock, TRUE);
      ASSERT_NE(gauge.backBuffer.bitmap, nullptr);
      EXPECT_LE(orvane::test::MaxImageDifference(*static_cast<Bitmap*>(gauge.backBuffer.bitmap), *expected), 1);
      lock.Unlock();
      WidgetOfHandle(gauge.m_hWnd)->grab();
    }
    EXPECT_EQ(LiveObjectCount(), objectsBefore);
  }
  std::printf("%ld objects made in a gauge's life, each failed in turn\n", objectsInALife);
  RecordProperty("objects_failed_in_turn", std::to_string(objectsInALife));
  EXPECT_GT(objectsInALife, 50) << "the switch sees the gauge's objects";
  hostWindow.Detach();
}

}  // namespace
