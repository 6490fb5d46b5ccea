#pragma once
// What the program's gauge window should show, for tests that read it back
// from the screen: where it lies, a frame of a gauge as the window paints it
// (over the background colour), and how far the screen is from a picture.

#include <QImage>
#include <QString>
#include <algorithm>

#include "gauge/Face.h"
#include "gauge/Gauge.h"
#include "tests/support/Pixels.h"

namespace orvane::test {

inline const QString kMainTitle = QStringLiteral("航向陀螺仪");
inline const QString kAboutTitle = QStringLiteral("关于 Orvane");
// The gauge's place in the main dialog's client area, in pixels at ratio 1.
inline constexpr int kGaugeX = 15, kGaugeY = 7, kGaugeWidth = 282, kGaugeHeight = 244;
// Live, in a window of the template's size: the largest square in the
// template's place for the gauge, centred in it.
inline constexpr int kLiveGaugeSide = kGaugeHeight, kLiveGaugeX = kGaugeX + (kGaugeWidth - kLiveGaugeSide) / 2,
                     kLiveGaugeY = kGaugeY;

// The gauge's frame as its window paints it: over its background colour.
inline GaugeV3::GSurface AsPainted(const CGauge& gauge, int width, int height) {
  GaugeV3::GSurface frame;
  gauge.ComposeFrame(frame, width, height);
  GaugeV3::GSurface picture;
  picture.Create(width, height);
  if (Gdiplus::Graphics* graphics = picture.GetGraphics(Gdiplus::SmoothingModeDefault)) {
    Gdiplus::SolidBrush background{Gdiplus::Color(gauge.backgroundColor)};
    graphics->FillRectangle(&background, Gdiplus::Rect(0, 0, width, height));
    GaugeV3::DrawImageAt(frame, *graphics, 0, 0);
    delete graphics;
  }
  return picture;
}

// What the gauge should show for a live heading: the card with the heading
// under the top index, the readout, the flag while it is not current, and
// the marks beside the heading at rest.
inline GaugeV3::GSurface LivePicture(double heading, HeadingReference reference, bool flag, const NavigationMarks& given = {}) {
  const NavigationMarks marks = NormalisedNavigationMarks(given);
  GaugeWindow<CGauge> gauge;
  gauge.faceKind = FaceKind::Live;
  gauge.BuildFace(kLiveGaugeSide, kLiveGaugeSide);
  gauge.BuildFlag(kLiveGaugeSide, kLiveGaugeSide);
  gauge.BuildReadout(kLiveGaugeSide, kLiveGaugeSide, FormatHeadingReadout(true, !flag, heading, reference),
                     FormatNavigationReadout(marks));
  gauge.flagShown = flag;
  gauge.currentAngle = TargetAngleOfHeading(heading);
  gauge.marksShown = MarkAngles{marks.courseDegrees, marks.bugDegrees, std::nullopt};
  if (marks.rateOfTurn) gauge.marksShown.rate = RatePointerAngle(*marks.rateOfTurn, kDefaultRateFullScale);
  return AsPainted(gauge, kLiveGaugeSide, kLiveGaugeSide);
}

// The largest channel difference between the gauge on the screen and a
// picture; 256 when there is no picture or the sizes differ.
inline int Difference(const QImage& shown, const GaugeV3::GSurface& picture) {
  const auto* expected = static_cast<const Gdiplus::Bitmap*>(picture.bitmap);
  if (expected == nullptr) return 256;
  const int worst = MaxImageDifference(shown, *expected);
  return worst < 0 ? 256 : worst;
}

// The same within the card's inner disc, 40 face units about the dial's
// centre: the card and the aircraft, clear of every mark on the rim and of
// the readout, for a source whose marks beside the heading change all the
// time.
inline int CardDifference(const QImage& shown, const GaugeV3::GSurface& picture) {
  const auto* expected = static_cast<const Gdiplus::Bitmap*>(picture.bitmap);
  if (expected == nullptr) return 256;
  const QImage argb = shown.convertToFormat(QImage::Format_ARGB32);
  if (argb.width() != static_cast<int>(expected->GetWidth()) || argb.height() != static_cast<int>(expected->GetHeight()))
    return 256;
  const FaceLayout layout = ComputeFaceLayout(argb.width(), argb.height(), FaceKind::Live);
  const float radius = 40 * layout.unit;
  int worst = 0;
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x) {
      const float dx = x + 0.5f - layout.centre.X, dy = y + 0.5f - layout.centre.Y;
      if (dx * dx + dy * dy > radius * radius) continue;
      Gdiplus::Color c;
      expected->GetPixel(x, y, &c);
      worst = std::max(worst, MaxChannelDifference(argb.pixel(x, y), c.GetValue()));
    }
  return worst;
}

}  // namespace orvane::test
