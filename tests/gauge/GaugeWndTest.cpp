// The gauge window: splash ticks, hand-over, painting, sizes and teardown.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <chrono>
#include <memory>

#include "gauge/Splash.h"
#include "tests/gauge/ProbeGauge.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;
using std::chrono::milliseconds;

namespace {

constexpr int kWidth = 282, kHeight = 244;
const RECT kPlace{10, 10, 10 + kWidth, 10 + kHeight};

// A shown top-level host window with the window layer bound to it.
class HostedGaugeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(kWidth + 40, kHeight + 40);
    host.show();
    ASSERT_TRUE(hostWindow.Attach(HandleOfWidget(&host)));
  }
  void TearDown() override { hostWindow.Detach(); }

  // The splash picture the gauge should show for this countdown.
  GaugeV3::GSurface ExpectedSplash(const CGaugeWnd& gauge, int countdown, int width = kWidth,
                                   int height = kHeight) {
    GaugeV3::GSurface expected;
    PaintSplash(expected, gauge.backgroundColor, width, height, countdown);
    return expected;
  }

  static int Difference(const GaugeV3::GSurface& a, const GaugeV3::GSurface& b) {
    if (a.bitmap == nullptr || b.bitmap == nullptr) return -2;
    return orvane::test::MaxImageDifference(*static_cast<Bitmap*>(a.bitmap), *static_cast<Bitmap*>(b.bitmap));
  }

  QWidget host;
  CWnd hostWindow;
};

TEST(GaugeWindow, BackgroundIsTheButtonFaceColourMadeOpaque) {
  ProbeGauge gauge;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(gauge.backgroundColor,
            Color::MakeARGB(0xFF, GetRValue(face), GetGValue(face), GetBValue(face)));
  EXPECT_EQ(gauge.frameInterval, 30);
  EXPECT_EQ(gauge.splashFrame, 0);
  EXPECT_EQ(gauge.backBuffer.bitmap, nullptr);
  EXPECT_EQ(gauge.threadData.owner, &gauge);
  EXPECT_EQ(RGB(240, 240, 240), 0x00F0F0F0u);
}

TEST_F(HostedGaugeTest, CreateMakesAVisibleChildWithItsBackBufferAndWorker) {
  ProbeGauge gauge;
  ASSERT_TRUE(gauge.Create(&hostWindow, kPlace, 12934));
  QWidget* widget = WidgetOfHandle(gauge.m_hWnd);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->parentWidget(), &host);
  EXPECT_EQ(widget->geometry(), QRect(10, 10, kWidth, kHeight));
  EXPECT_TRUE(widget->isVisible());
  EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(widget->testAttribute(Qt::WA_OpaquePaintEvent)) << "no background erase";
  EXPECT_EQ(gauge.GetDlgCtrlID(), 12934u);
  RECT client;
  gauge.GetClientRect(&client);
  EXPECT_EQ(client.right, kWidth);
  EXPECT_EQ(client.bottom, kHeight);
  EXPECT_NE(gauge.worker.thread, nullptr);
  CSingleLock lock(&gauge.surfaceLock, TRUE);  // the worker hands frames over meanwhile
  ASSERT_NE(gauge.backBuffer.bitmap, nullptr);
  EXPECT_EQ(gauge.backBuffer.bitmap->GetWidth(), static_cast<UINT>(kWidth));
}

TEST_F(HostedGaugeTest, TicksCountThreeTwoOneThenRenderFrameTakesOver) {
  ProbeGauge gauge;
  ASSERT_TRUE(gauge.Create(&hostWindow, kPlace, 1));
  gauge.worker.Stop();  // the test ticks by hand from here
  gauge.splashFrame = 0;
  const GaugeV3::GSurface three = ExpectedSplash(gauge, 3), two = ExpectedSplash(gauge, 2),
                          one = ExpectedSplash(gauge, 1);
  for (int tick = 1; tick <= 60; ++tick) {
    gauge.RenderTick();
    const GaugeV3::GSurface& expected = tick <= 20 ? three : tick <= 40 ? two : one;
    ASSERT_EQ(Difference(gauge.backBuffer, expected), 0) << "tick " << tick;
    EXPECT_EQ(gauge.splashFrame, tick);
  }
  EXPECT_EQ(gauge.frames, 0);
  gauge.RenderTick();
  EXPECT_EQ(gauge.frames, 1) << "tick 61 is the first RenderFrame";
  gauge.RenderTick();
  EXPECT_EQ(gauge.frames, 2);
  EXPECT_EQ(gauge.splashFrame, 60);
}

TEST_F(HostedGaugeTest, FramesTakeTheClientSizeOfEachTick) {
  ProbeGauge gauge;
  ASSERT_TRUE(gauge.Create(&hostWindow, kPlace, 1));
  gauge.worker.Stop();
  gauge.splashFrame = 0;
  WidgetOfHandle(gauge.m_hWnd)->resize(150, 90);
  gauge.RenderTick();
  ASSERT_NE(gauge.backBuffer.bitmap, nullptr);
  EXPECT_EQ(gauge.backBuffer.bitmap->GetWidth(), 150u);
  EXPECT_EQ(gauge.backBuffer.bitmap->GetHeight(), 90u);
  EXPECT_EQ(Difference(gauge.backBuffer, ExpectedSplash(gauge, 3, 150, 90)), 0);
  WidgetOfHandle(gauge.m_hWnd)->resize(0, 50);  // no area: the hand-over empties the back buffer
  gauge.RenderTick();
  EXPECT_EQ(gauge.backBuffer.bitmap, nullptr);
}

TEST_F(HostedGaugeTest, APlainGaugePlaysTheSplashThenSleepsOnItsLastFrame) {
  ProbeGauge gauge;
  ASSERT_TRUE(gauge.Create(&hostWindow, kPlace, 1));
  ASSERT_TRUE(WaitFor([&] { return gauge.frames == 1; }));
  EXPECT_EQ(gauge.splashFrame, 60);
  EXPECT_EQ(Difference(gauge.backBuffer, ExpectedSplash(gauge, 1)), 0);
  const Image* shown = gauge.backBuffer.bitmap;
  WaitFor([] { return false; }, milliseconds(1000));  // a second of the main loop
  EXPECT_EQ(gauge.frames, 1) << "paused: no frame drawn";
  EXPECT_EQ(gauge.backBuffer.bitmap, shown) << "no hand-over either";
  EXPECT_FALSE(IsSet(gauge.worker.runEvent));
}

TEST_F(HostedGaugeTest, APaintBeforeTheFirstHandOverDrawsTheUndrawnBackBuffer) {
  ProbeGauge gauge;
  int bufferWidth = -1;
  ARGB centre = 1;
  gauge.onPaint = [&] {
    // Holding the lock keeps the worker's first hand-over out.
    CSingleLock lock(&gauge.surfaceLock, TRUE);
    if (gauge.backBuffer.bitmap == nullptr) return;
    bufferWidth = static_cast<int>(gauge.backBuffer.bitmap->GetWidth());
    centre = orvane::test::PixelAt(*static_cast<Bitmap*>(gauge.backBuffer.bitmap), kWidth / 2, kHeight / 2);
  };
  gauge.surfaceLock.Lock();
  ASSERT_TRUE(gauge.Create(&hostWindow, kPlace, 1));
  // The first paint comes before any frame can be handed over.
  EXPECT_TRUE(WaitFor([&] { return gauge.paints >= 1; }));
  gauge.surfaceLock.Unlock();
  EXPECT_EQ(bufferWidth, kWidth);
  EXPECT_EQ(centre, 0u) << "the new back buffer is still transparent";
}

TEST_F(HostedGaugeTest, APaintedFrameIsTheSplashPixelForPixel) {
  ProbeGauge gauge;
  ASSERT_TRUE(gauge.Create(&hostWindow, kPlace, 1));
  ASSERT_TRUE(WaitFor([&] { return gauge.frames == 1; }));
  QWidget* widget = WidgetOfHandle(gauge.m_hWnd);
  const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const GaugeV3::GSurface expected = ExpectedSplash(gauge, 1);
  const auto* pixels = static_cast<Bitmap*>(expected.bitmap);
  ASSERT_EQ(shown.size(), QSize(kWidth, kHeight));
  int worst = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      worst = std::max(worst, orvane::test::MaxChannelDifference(shown.pixel(x, y), orvane::test::PixelAt(*pixels, x, y)));
  EXPECT_EQ(worst, 0);
}

TEST_F(HostedGaugeTest, DestroyingTheWindowStopsTheWorkerPromptly) {
  ProbeGauge gauge;
  ASSERT_TRUE(gauge.Create(&hostWindow, kPlace, 1));
  ASSERT_TRUE(WaitFor([&] { return gauge.splashFrame >= 5; }));
  EXPECT_TRUE(gauge.DestroyWindow());
  EXPECT_EQ(gauge.worker.thread, nullptr);
  EXPECT_EQ(gauge.m_hWnd, nullptr);
  gauge.Invalidate();  // after the window is gone: harmless
  WaitFor([] { return false; }, milliseconds(50));
}

TEST_F(HostedGaugeTest, TwoHundredWindowsComeAndGoLeavingNothingBehind) {
  const long before = LiveObjectCount();
  for (int i = 0; i < 200; ++i) {
    auto gauge = std::make_unique<ProbeGauge>();
    ASSERT_TRUE(gauge->Create(&hostWindow, kPlace, static_cast<UINT>(i)));
    if (i % 20 == 0) WaitFor([&] { return gauge->splashFrame >= 1; });
    gauge.reset();
  }
  QCoreApplication::processEvents();  // repaint requests for windows long gone
  EXPECT_EQ(LiveObjectCount(), before);
  EXPECT_TRUE(host.findChildren<QWidget*>().isEmpty());
}

TEST_F(HostedGaugeTest, ClosingTheHostDuringTheSplashShutsDownCleanly) {
  auto ownHost = std::make_unique<QWidget>();
  ownHost->resize(320, 280);
  ownHost->show();
  CWnd ownHostWindow;
  ASSERT_TRUE(ownHostWindow.Attach(HandleOfWidget(ownHost.get())));
  ProbeGauge gauge;
  ASSERT_TRUE(gauge.Create(&ownHostWindow, kPlace, 1));
  ASSERT_TRUE(WaitFor([&] { return gauge.splashFrame >= 3; }));
  ownHost.reset();  // the host goes, taking the gauge's window with it
  EXPECT_EQ(gauge.m_hWnd, nullptr);
  EXPECT_EQ(gauge.worker.thread, nullptr) << "OnDestroy stopped the worker";
  const int ticks = gauge.splashFrame;
  WaitFor([] { return false; }, milliseconds(100));
  EXPECT_EQ(gauge.splashFrame, ticks);
  ownHostWindow.Detach();
}

TEST(GaugeWindow, CreateWithoutAUsableParentStartsNothing) {
  ProbeGauge gauge;
  CWnd noWindow;
  EXPECT_FALSE(gauge.Create(&noWindow, kPlace, 1));
  EXPECT_EQ(gauge.worker.thread, nullptr);
  EXPECT_EQ(gauge.m_hWnd, nullptr);
}

}  // namespace
