// A heading gauge turning for a hundred thousand frames with no rest between
// them: memory and drawing objects stay where they settled after the first
// thousand, and the last frame is what a freshly built gauge composes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "gauge/Gauge.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;

namespace {

constexpr int kWidth = 282, kHeight = 244;
constexpr int kFrames = 100000, kSettlingFrames = 1000;
constexpr long kAllowedGrowthBytes = 1 << 20;

// The process's resident memory, in bytes.
long ResidentBytes() {
  long totalPages = 0, residentPages = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return -1;
  const int read = std::fscanf(statm, "%ld %ld", &totalPages, &residentPages);
  std::fclose(statm);
  return read == 2 ? residentPages * sysconf(_SC_PAGESIZE) : -1;
}

// Sends the card the other way round once it has arrived, so every frame turns it.
void KeepTurning(CGauge& gauge) {
  CSingleLock lock(&gauge.stateLock, TRUE);
  if (gauge.currentAngle == gauge.targetAngle) gauge.targetAngle = gauge.targetAngle == 0 ? 360 : 0;
}

TEST(Soak, AHundredThousandFramesLeaveMemoryAndObjectsAsTheySettled) {
  QWidget host;
  CWnd hostWindow;
  ASSERT_TRUE(hostWindow.Attach(HandleOfWidget(&host)));
  const long objectsBefore = LiveObjectCount();
  {
    GaugeWindow<CGauge> gauge;
    ASSERT_TRUE(gauge.Create(&hostWindow, RECT{0, 0, kWidth, kHeight}, 1));
    gauge.worker.Stop();  // the test draws the frames itself, back to back
    gauge.splashFrame = 60;
    long settledBytes = 0, settledObjects = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
      KeepTurning(gauge);
      gauge.RenderFrame();
      if (frame % 256 == 0) QApplication::processEvents();  // the repaint requests the frames queued
      if (frame == kSettlingFrames) {
        settledBytes = ResidentBytes();
        settledObjects = LiveObjectCount();
      }
    }
    QApplication::processEvents();
    const long grownBytes = ResidentBytes() - settledBytes;
    RecordProperty("resident_growth_bytes", std::to_string(grownBytes));
    std::printf("resident memory grew by %ld bytes over %d frames\n", grownBytes, kFrames - kSettlingFrames);
    EXPECT_LT(grownBytes, kAllowedGrowthBytes);
    EXPECT_EQ(LiveObjectCount(), settledObjects);

    GaugeWindow<CGauge> fresh;
    fresh.BuildFace(kWidth, kHeight);
    fresh.currentAngle = gauge.currentAngle;
    GaugeV3::GSurface expected;
    fresh.ComposeFrame(expected, kWidth, kHeight);
    ASSERT_NE(expected.bitmap, nullptr);
    CSingleLock lock(&gauge.surfaceLock, TRUE);
    ASSERT_NE(gauge.backBuffer.bitmap, nullptr);
    EXPECT_EQ(orvane::test::MaxImageDifference(*static_cast<Bitmap*>(gauge.backBuffer.bitmap),
                                               *static_cast<Bitmap*>(expected.bitmap)),
              0);
  }
  hostWindow.Detach();
  EXPECT_EQ(LiveObjectCount(), objectsBefore);
}

}  // namespace
