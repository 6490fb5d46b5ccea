// Draws the heading gauge as it shows on the screen, the card turned to a
// heading, into a PNG: the picture of the instrument in the README.
//
//   gauge_picture OUTPUT.png [VALUE]     VALUE on the 0 to 100 scale, default 20
//
// The target `gauge-picture` of the build regenerates docs/heading-gauge.png.

#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/fonts/ProgramFonts.h"
#include "gauge/Gauge.h"
#include "platform/graphics/Gdiplus.h"

using namespace Gdiplus;

namespace {

constexpr int kWidth = 282, kHeight = 244;

// The picture as the window paints it: the frame over the background colour.
bool WritePicture(const char* path, double value) {
  GaugeWindow<CGauge> gauge;
  gauge.BuildFace(kWidth, kHeight);
  gauge.currentAngle = TargetAngleOfValue(value);
  GaugeV3::GSurface frame;
  gauge.ComposeFrame(frame, kWidth, kHeight);
  if (frame.bitmap == nullptr) return false;

  Bitmap picture(kWidth, kHeight);
  {
    Graphics graphics(&picture);
    SolidBrush background{Color(gauge.backgroundColor)};
    graphics.FillRectangle(&background, Rect(0, 0, kWidth, kHeight));
    GaugeV3::DrawImageAt(frame, graphics, 0, 0);
  }
  CLSID png{};
  if (GetEncoderClsid(L"image/png", &png) < 0) return false;
  return picture.Save(QString::fromLocal8Bit(path).toStdWString().c_str(), &png) == Ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [VALUE]\n", argv[0]);
    return 2;
  }
  const double value = argc == 3 ? std::strtod(argv[2], nullptr) : 20;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  orvane::RegisterProgramFonts();
  if (GdiplusStartup(&token, &input, nullptr) != Ok) return 1;
  const bool written = WritePicture(argv[1], value);
  GdiplusShutdown(token);
  if (!written) {
    std::fprintf(stderr, "gauge_picture: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
