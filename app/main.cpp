// Orvane. For now a small host window with one plain gauge window of
// 282 x 244 pixels: it plays the intro splash (3, 2, 1) and then stays on its
// last frame. The heading gauge and the main dialog take its place later.

#include <QApplication>
#include <QWidget>

#include "gauge/GaugeWnd.h"
#include "platform/graphics/GdiplusStartup.h"

namespace {

constexpr int kGaugeWidth = 282;
constexpr int kGaugeHeight = 244;
constexpr int kMargin = 15;
constexpr UINT kGaugeId = 12934;

int RunDemoHost() {
  QWidget host;
  host.setWindowTitle(QStringLiteral("Orvane"));
  host.setFixedSize(kGaugeWidth + 2 * kMargin, kGaugeHeight + 2 * kMargin);
  CWnd hostWindow;
  hostWindow.Attach(HandleOfWidget(&host));
  CGaugeWnd gauge;
  const RECT place{kMargin, kMargin, kMargin + kGaugeWidth, kMargin + kGaugeHeight};
  gauge.Create(&hostWindow, place, kGaugeId);
  host.show();
  return QApplication::exec();
  // The gauge goes first (its window with it, stopping the worker), then the host.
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
