// Orvane. For now a small host window with the heading gauge of 282 x 244
// pixels: it plays the intro splash (3, 2, 1), then the card turns to a new
// heading once a second. The main dialog takes its place later.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <array>

#include "gauge/Gauge.h"
#include "platform/graphics/GdiplusStartup.h"

namespace {

constexpr int kGaugeWidth = 282;
constexpr int kGaugeHeight = 244;
constexpr int kMargin = 15;
constexpr UINT kGaugeId = 12934;
constexpr int kFeedIntervalMs = 1000;
constexpr std::array<double, 13> kFeed = {20, 0, 60, 30, 70, 100, 90, 60, 50, 70, 30, 0, 50};

int RunDemoHost() {
  QWidget host;
  host.setWindowTitle(QStringLiteral("Orvane"));
  host.setFixedSize(kGaugeWidth + 2 * kMargin, kGaugeHeight + 2 * kMargin);
  CWnd hostWindow;
  hostWindow.Attach(HandleOfWidget(&host));
  GaugeWindow<CGauge> gauge;
  const RECT place{kMargin, kMargin, kMargin + kGaugeWidth, kMargin + kGaugeHeight};
  gauge.Create(&hostWindow, place, kGaugeId);

  // Feeds the next value each second once the splash is over.
  size_t next = 0;
  QTimer feed;
  QObject::connect(&feed, &QTimer::timeout, [&] {
    if (!gauge.started) return;
    gauge.SetValue(kFeed[next]);
    next = (next + 1) % kFeed.size();
  });
  feed.start(kFeedIntervalMs);
  host.show();
  return QApplication::exec();
  // The gauge goes first (stopping its worker, then its window), then the host.
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
  const int result = RunDemoHost();
  Gdiplus::GdiplusShutdown(token);
  return result;
}
