// Draws the aircraft symbol of the gauge face: the outline of a swept-wing
// jet seen from above, nose up, in red RGB(232, 53, 53), anti-aliased on a
// transparent 135 x 186 picture that it fills up to a one-pixel margin.
//
// Regenerate the committed picture with
//   cmake --build build --target make_aircraft
//   build/tools/aircraft/make_aircraft app/resources/aircraft.png

#include <QGuiApplication>
#include <cstdio>
#include <vector>

#include "platform/graphics/Gdiplus.h"

using namespace Gdiplus;

namespace {

constexpr int kWidth = 135, kHeight = 186;
constexpr REAL kMargin = 1;        // transparent pixels all round
constexpr REAL kStroke = 5;        // outline width: about 1.7 pixels at 45 x 62
constexpr ARGB kRed = 0xFFE83535;  // RGB(232, 53, 53)

// The right half of the outline from the nose tip down to the tail, in design
// units: x to the right of the centre line, y down from the nose. The left
// half mirrors it.
const std::vector<PointF> kRightHalf = {
    {0, 0},      {3, 6},      {6, 16},     {8, 32},                   // nose and forward fuselage
    {8, 58},     {62, 104},   {62, 113},   {9, 96},                   // swept wing
    {8, 138},    {29, 160},   {29, 168},   {7, 160},                  // tailplane
    {5, 174},    {0, 178},                                            // tail cone
};

std::vector<PointF> Outline() {
  std::vector<PointF> outline = kRightHalf;
  for (auto it = kRightHalf.rbegin() + 1; it != kRightHalf.rend() - 1; ++it) outline.push_back(PointF(-it->X, it->Y));
  return outline;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_aircraft OUTPUT.png\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  if (GdiplusStartup(&token, &input, nullptr) != Ok) return 1;
  int result = 1;
  {
    std::vector<PointF> outline = Outline();
    GraphicsPath path;
    path.AddPolygon(outline.data(), static_cast<INT>(outline.size()));
    // Fit the outline, stroke included, into the picture less its margin.
    RectF design;
    path.GetBounds(&design);
    const REAL inset = kMargin + kStroke / 2;
    Matrix fit;
    fit.Translate(inset, inset);
    fit.Scale((kWidth - 2 * inset) / design.Width, (kHeight - 2 * inset) / design.Height);
    fit.Translate(-design.X, -design.Y);
    path.Transform(&fit);

    Bitmap picture(kWidth, kHeight);
    {
      Graphics g(&picture);
      g.SetSmoothingMode(SmoothingModeHighQuality);
      g.SetPixelOffsetMode(PixelOffsetModeHalf);  // coordinates are pixel edges
      Pen pen{Color(kRed), kStroke};
      pen.SetLineJoin(LineJoinRound);
      g.DrawPath(&pen, &path);
    }
    CLSID png{};
    const std::wstring file = QString::fromLocal8Bit(argv[1]).toStdWString();
    result = GetEncoderClsid(L"image/png", &png) == 0 && picture.Save(file.c_str(), &png) == Ok ? 0 : 1;
  }
  GdiplusShutdown(token);
  return result;
}
