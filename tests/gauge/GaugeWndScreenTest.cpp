// The gauge window on a real X server: what reaches the screen is the
// worker's frame, pixel for pixel.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "gauge/Splash.h"
#include "tests/gauge/ProbeGauge.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;

namespace {

constexpr int kWidth = 282, kHeight = 244, kMargin = 12;

TEST(GaugeOnScreen, ShowsTheLastSplashFrameExactly) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on an X server";
  QWidget host;
  host.resize(kWidth + 2 * kMargin, kHeight + 2 * kMargin);
  host.show();
  CWnd hostWindow;
  ASSERT_TRUE(hostWindow.Attach(HandleOfWidget(&host)));
  {
    ProbeGauge gauge;
    ASSERT_TRUE(gauge.Create(&hostWindow, RECT{kMargin, kMargin, kMargin + kWidth, kMargin + kHeight}, 1));
    ASSERT_TRUE(WaitFor([&] { return gauge.frames == 1; }));

    GaugeV3::GSurface expected;
    PaintSplash(expected, gauge.backgroundColor, kWidth, kHeight, 1);
    const auto* reference = static_cast<Bitmap*>(expected.bitmap);
    // Compare what the X server shows until it matches or time is up.
    int worst = 256;
    WaitFor([&] {
      const QImage shown = host.screen()
                               ->grabWindow(host.winId(), kMargin, kMargin, kWidth, kHeight)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
      if (shown.size() != QSize(kWidth, kHeight)) return false;
      worst = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          worst = std::max(worst, orvane::test::MaxChannelDifference(shown.pixel(x, y),
                                                                      orvane::test::PixelAt(*reference, x, y)));
      return worst == 0;
    });
    EXPECT_EQ(worst, 0);
  }
  hostWindow.Detach();
}

}  // namespace
