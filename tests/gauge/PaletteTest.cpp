// The palettes on real frames: faces built and composed in each palette,
// every navigation mark shown, read back pixel by pixel as the window paints them (the frame over the
// colour it sits on), with luminance and hue worked out by Qt's colour
// space conversion, not by the code under test.

#include <gtest/gtest.h>

#include <QColor>
#include <QColorSpace>
#include <QColorTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gauge/Face.h"
#include "gauge/Gauge.h"
#include "gauge/Palette.h"
#include "tests/support/Luminance.h"
#include "tests/support/Pixels.h"
#include "toolkit/Images.h"

using namespace Gdiplus;
using orvane::test::IsRed;
using orvane::test::Luminance;

namespace {

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{244, 244}, {282, 244}, {800, 800}};
constexpr double kHeadings[] = {0, 72.4, 231.1};
// Every navigation mark shown, on the card's rim and in the readout.
const NavigationMarks kEveryMark{123.0, 6.2, 300.0, -12.0};

// A picture's pixels, not premultiplied, row after row.
struct Pixels {
  int width = 0, height = 0;
  std::vector<ARGB> argb;
  ARGB At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

Pixels Read(const Bitmap& bitmap) {
  Pixels pixels{static_cast<int>(bitmap.GetWidth()), static_cast<int>(bitmap.GetHeight()), {}};
  pixels.argb.reserve(static_cast<std::size_t>(pixels.width) * pixels.height);
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) {
      Color c;
      bitmap.GetPixel(x, y, &c);
      pixels.argb.push_back(c.GetValue());
    }
  return pixels;
}

// One face in one palette, built once per palette and size with its flag
// and readout.
struct Face {
  GaugeWindow<CGauge> gauge;
  Size size{};
};

class PaletteFrames : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { faces.clear(); }

  static Face& FaceOf(PaletteKind kind, double brightness, Size size) {
    auto& face = faces[{static_cast<int>(kind), brightness, size.width, size.height}];
    if (face == nullptr) {
      face = std::make_unique<Face>();
      face->size = size;
      face->gauge.faceChoice = PaletteChoice{kind, brightness};
      face->gauge.faceKind = FaceKind::Live;
      face->gauge.BuildFace(size.width, size.height);
      face->gauge.BuildFlag(size.width, size.height);
    }
    return *face;
  }

  // The frame at heading, with its readout and every navigation mark, the
  // flag up or not, as the window paints it: over the colour the face sits on.
  static Pixels Shown(Face& face, double heading, bool flag) {
    CGauge& gauge = face.gauge;
    const Size size = face.size;
    gauge.currentAngle = TargetAngleOfHeading(heading);
    gauge.flagShown = flag;
    gauge.marksShown = MarkAngles{kEveryMark.courseDegrees, kEveryMark.bugDegrees,
                                  RatePointerAngle(*kEveryMark.rateOfTurn, kDefaultRateFullScale)};
    gauge.BuildReadout(size.width, size.height, FormatHeadingReadout(true, !flag, heading, HeadingReference::Magnetic),
                       FormatNavigationReadout(kEveryMark));
    GaugeV3::GSurface frame;
    gauge.ComposeFrame(frame, size.width, size.height);
    EXPECT_NE(frame.bitmap, nullptr);
    Bitmap shown(size.width, size.height);
    Graphics graphics(&shown);
    graphics.Clear(Color(gauge.faceBackground));
    GaugeV3::DrawImageAt(frame, graphics, 0, 0);
    return Read(shown);
  }

  // The flag layer's rectangle on the frame: nothing of the flag lies outside it.
  static Rect FlagRect(const CGauge& gauge) {
    return Rect(gauge.flagPlace.X, gauge.flagPlace.Y, static_cast<INT>(gauge.flagLayer.bitmap->GetWidth()),
                static_cast<INT>(gauge.flagLayer.bitmap->GetHeight()));
  }

  static inline std::map<std::tuple<int, double, int, int>, std::unique_ptr<Face>> faces;
  static inline const Luminance luminance;
};

using FrameCase = std::tuple<Size, double, bool>;  // size, heading, flag up
std::string FrameCaseName(const ::testing::TestParamInfo<FrameCase>& info) {
  const auto [size, heading, flag] = info.param;
  return std::to_string(size.width) + "x" + std::to_string(size.height) + "_heading_" +
         std::to_string(static_cast<int>(heading * 10)) + "_tenths" + (flag ? "_flag" : "");
}

class PaletteFrame : public PaletteFrames, public ::testing::WithParamInterface<FrameCase> {};

// Night: dim everywhere, and red only on the flag, which stays red.
TEST_P(PaletteFrame, AtNightIsDimAndRedOnlyOnTheFlag) {
  const auto [size, heading, flag] = GetParam();
  Face& face = FaceOf(PaletteKind::Night, 1.0, size);
  const Pixels shown = Shown(face, heading, flag);
  EXPECT_LE(luminance.Largest(shown.argb), 0.08);
  const Rect flagRect = FlagRect(face.gauge);
  int redOutside = 0, redOnFlag = 0;
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) {
      if (!IsRed(shown.At(x, y))) continue;
      const bool onFlag = x >= flagRect.X && x < flagRect.X + flagRect.Width && y >= flagRect.Y &&
                          y < flagRect.Y + flagRect.Height;
      if (onFlag)
        ++redOnFlag;
      else
        ++redOutside;
    }
  EXPECT_EQ(redOutside, 0);
  if (flag)
    EXPECT_GT(redOnFlag, flagRect.Width * flagRect.Height / 2) << "the flag is mostly red";
  else
    EXPECT_EQ(redOnFlag, 0) << "lowered, no red at all";
}

// Dusk: on black, nothing lighter than half of white.
TEST_P(PaletteFrame, AtDuskSitsOnBlackAndStaysBelowHalfOfWhite) {
  const auto [size, heading, flag] = GetParam();
  Face& face = FaceOf(PaletteKind::Dusk, 1.0, size);
  const Pixels shown = Shown(face, heading, flag);
  EXPECT_LE(luminance.Largest(shown.argb), 0.5);
  // Beyond the outer bezel, the readout's strip aside, every pixel is black.
  const FaceLayout layout = ComputeFaceLayout(size.width, size.height, FaceKind::Live);
  const int strip = static_cast<int>(std::ceil(layout.readoutHeight));
  int notBlack = 0;
  for (int y = strip; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x)
      if (std::hypot(x - layout.centre.X, y - layout.centre.Y) > layout.radius + 1)
        notBlack += shown.At(x, y) != 0xFF000000;
  EXPECT_EQ(notBlack, 0);
}

// Day at full brightness, chosen after another palette, is the face of a
// gauge that never had a palette, to the last bit.
TEST_P(PaletteFrame, DayAtFullBrightnessIsTheFaceWithoutAPalette) {
  const auto [size, heading, flag] = GetParam();
  Face plain, day;
  plain.size = day.size = size;
  plain.gauge.faceKind = day.gauge.faceKind = FaceKind::Live;
  plain.gauge.BuildFace(size.width, size.height);
  plain.gauge.BuildFlag(size.width, size.height);
  day.gauge.faceChoice = PaletteChoice{PaletteKind::Night, 0.5};
  day.gauge.BuildFace(size.width, size.height);
  day.gauge.faceChoice = PaletteChoice{PaletteKind::Day, 1.0};
  day.gauge.BuildFace(size.width, size.height);
  day.gauge.BuildFlag(size.width, size.height);
  const Pixels expected = Shown(plain, heading, flag), actual = Shown(day, heading, flag);
  int worst = 0;
  for (std::size_t i = 0; i < expected.argb.size(); ++i)
    worst = std::max(worst, orvane::test::MaxChannelDifference(actual.argb[i], expected.argb[i]));
  EXPECT_EQ(worst, 0);
  EXPECT_EQ(day.gauge.faceBackground, day.gauge.backgroundColor) << "it sits on the owner's colour";
}

INSTANTIATE_TEST_SUITE_P(SizesHeadingsAndTheFlag, PaletteFrame,
                         ::testing::Combine(::testing::ValuesIn(kSizes), ::testing::ValuesIn(kHeadings),
                                            ::testing::Bool()),
                         FrameCaseName);

using BrightnessCase = std::tuple<PaletteKind, Size>;
class Brightness : public PaletteFrames, public ::testing::WithParamInterface<BrightnessCase> {};

// Each step down dims the frame overall and brightens no pixel in any
// channel; at the floor the card's markings still stand out from the dial.
TEST_P(Brightness, EachStepDownDimsTheFrameAndTheFloorIsNotBlack) {
  const auto [kind, size] = GetParam();
  constexpr double kHeading = 0;  // the card unturned: its layer's pixels lie where the frame shows them
  Pixels brighter = Shown(FaceOf(kind, kBrightnessSteps[0], size), kHeading, true);
  for (std::size_t step = 1; step < kBrightnessSteps.size(); ++step) {
    const double brightness = kBrightnessSteps[step];
    const Pixels dimmer = Shown(FaceOf(kind, brightness, size), kHeading, true);
    int brighterPixels = 0;
    for (std::size_t i = 0; i < dimmer.argb.size(); ++i)
      for (int shift = 0; shift < 24; shift += 8)
        brighterPixels += ((dimmer.argb[i] >> shift) & 0xFF) > ((brighter.argb[i] >> shift) & 0xFF);
    EXPECT_EQ(brighterPixels, 0) << "at " << brightness;
    EXPECT_LT(luminance.Total(dimmer.argb), 0.9 * luminance.Total(brighter.argb)) << "at " << brightness;
    brighter = dimmer;
  }

  // brighter now holds the floor. Where the card is solid, the frame is at
  // least 16 levels lighter than the dial under the card, in 9 of 10 pixels.
  Face& floor = FaceOf(kind, kDimmestBrightness, size);
  EXPECT_GT(luminance.Largest(brighter.argb), 0);
  const Pixels card = Read(*static_cast<Bitmap*>(floor.gauge.cardLayer.bitmap));
  const Pixels dial = Read(*static_cast<Bitmap*>(floor.gauge.backgroundLayer.bitmap));
  const auto largestLevel = [](ARGB c) { return std::max({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}); };
  int solid = 0, standingOut = 0;
  for (std::size_t i = 0; i < card.argb.size(); ++i) {
    if (card.argb[i] >> 24 != 0xFF) continue;
    ++solid;
    standingOut += largestLevel(brighter.argb[i]) >= largestLevel(dial.argb[i]) + 16;
  }
  EXPECT_GT(solid, 100);
  EXPECT_GE(standingOut, solid * 9 / 10);
}

std::string BrightnessCaseName(const ::testing::TestParamInfo<BrightnessCase>& info) {
  const auto [kind, size] = info.param;
  const char* names[] = {"Day", "Dusk", "Night"};
  return std::string(names[static_cast<int>(kind)]) + "_" + std::to_string(size.width) + "x" +
         std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(KindsAndSizes, Brightness,
                         ::testing::Combine(::testing::Values(PaletteKind::Day, PaletteKind::Dusk, PaletteKind::Night),
                                            ::testing::ValuesIn(kSizes)),
                         BrightnessCaseName);

// The navigation marks in each palette, read back from the frame at 800 x
// 800 where each is solid: the lubber line white by day, a grey below half
// of white at dusk, the night amber at night; the course mark, the bug and
// the rate pointer by day and at dusk coloured, each hue far from the
// card's yellow pointers (60 degrees) and from each other, at night amber.
// At the dimmest brightness each is dimmed with the rest (an eighth of the
// light).
TEST_F(PaletteFrames, EachNavigationMarkTakesItsPalettesColour) {
  constexpr Size kSize{800, 800};
  const FaceLayout layout = ComputeFaceLayout(kSize.width, kSize.height, FaceKind::Live);
  const auto at = [&](const Pixels& shown, double screenAngle, double radius) {
    const double radians = screenAngle * 3.14159265358979 / 180;
    return shown.At(static_cast<int>(layout.centre.X + radius * std::sin(radians)),
                    static_cast<int>(layout.centre.Y - radius * std::cos(radians)));
  };
  const auto hueApart = [](int a, int b) { return std::min(std::abs(a - b), 360 - std::abs(a - b)); };
  const double rateAngle = RatePointerAngle(*kEveryMark.rateOfTurn, kDefaultRateFullScale);
  for (const PaletteKind kind : {PaletteKind::Day, PaletteKind::Dusk, PaletteKind::Night}) {
    // The card unturned: a mark's degrees are its screen angle.
    const auto marksIn = [&](const Pixels& shown) {
      return std::array<ARGB, 4>{at(shown, 0, 45.5 * layout.unit),
                                 at(shown, *kEveryMark.courseDegrees, 44.5 * layout.unit),
                                 at(shown, *kEveryMark.bugDegrees, 44.5 * layout.unit),
                                 at(shown, rateAngle, 44.5 * layout.unit)};
    };
    const std::array<ARGB, 4> full = marksIn(Shown(FaceOf(kind, 1.0, kSize), 0, false));
    const std::array<ARGB, 4> dimmest = marksIn(Shown(FaceOf(kind, kDimmestBrightness, kSize), 0, false));
    for (std::size_t i = 0; i < full.size(); ++i)
      EXPECT_NEAR(luminance(dimmest[i]), luminance(full[i]) * kDimmestBrightness, 0.01) << "mark " << i;
    const ARGB lubber = full[0];
    const QColor moving[] = {QColor::fromRgb(full[1]), QColor::fromRgb(full[2]), QColor::fromRgb(full[3])};
    const int kind_ = static_cast<int>(kind);
    switch (kind) {
      case PaletteKind::Day:
        EXPECT_GE(std::min({(lubber >> 16) & 0xFF, (lubber >> 8) & 0xFF, lubber & 0xFF}), 0xF0u) << "white";
        break;
      case PaletteKind::Dusk: {
        const QColor grey = QColor::fromRgb(lubber);
        EXPECT_LE(std::max({grey.red(), grey.green(), grey.blue()}) - std::min({grey.red(), grey.green(), grey.blue()}),
                  2);
        EXPECT_GT(luminance(lubber), 0.3) << "light";
        EXPECT_LE(luminance(lubber), 0.5);
        break;
      }
      case PaletteKind::Night:
        EXPECT_LE(luminance(lubber), 0.08);
        EXPECT_NEAR(QColor::fromRgb(lubber).hsvHue(), 40, 10) << "amber";
        for (const QColor& mark : moving) EXPECT_NEAR(mark.hsvHue(), 40, 10) << "amber";
        break;
    }
    if (kind == PaletteKind::Night) continue;
    for (std::size_t i = 0; i < std::size(moving); ++i) {
      EXPECT_GE(moving[i].hsvSaturation(), 64) << kind_ << ": mark " << i << " is coloured";
      EXPECT_GE(hueApart(moving[i].hsvHue(), 60), 60) << kind_ << ": mark " << i << " against the yellow pointers";
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_GE(hueApart(moving[i].hsvHue(), moving[j].hsvHue()), 60) << kind_ << ": marks " << i << " and " << j;
    }
  }
}

// The steps a control goes by: down from full to the floor and up again,
// from any brightness, bad ones clamped.
TEST(BrightnessSteps, GoDownToTheFloorAndUpToFull) {
  const struct {
    double from, dimmer, brighter;
  } table[] = {
      {1.0, 0.7, 1.0},   {0.7, 0.5, 1.0},    {0.6, 0.5, 0.7},  {0.18, 0.125, 0.25}, {0.125, 0.125, 0.18},
      {0.01, 0.125, 0.18}, {-3, 0.125, 0.18}, {2.0, 0.7, 1.0}, {std::nan(""), 0.7, 1.0},
  };
  for (const auto& row : table) {
    EXPECT_EQ(DimmerStep(row.from), row.dimmer) << row.from;
    EXPECT_EQ(BrighterStep(row.from), row.brighter) << row.from;
  }
  double brightness = 1.0;
  int steps = 0;
  while (brightness > kDimmestBrightness && steps < 100) brightness = DimmerStep(brightness), ++steps;
  EXPECT_EQ(steps, static_cast<int>(kBrightnessSteps.size()) - 1);
  EXPECT_GT(kDimmestBrightness, 0);
  while (brightness < 1.0 && steps < 100) brightness = BrighterStep(brightness), ++steps;
  EXPECT_EQ(steps, 2 * (static_cast<int>(kBrightnessSteps.size()) - 1));
}

// The aircraft picture recoloured keeps every pixel's alpha; its red
// becomes the tint, and a pixel half as light in linear light becomes the
// tint at half the light.
TEST(AircraftColours, RecolouringKeepsAlphaAndShadingAndTakesTheTintsHue) {
  const std::unique_ptr<Bitmap> original = GaugeV3::LoadPngResource();
  ASSERT_NE(original, nullptr);
  std::unique_ptr<Bitmap> picture(static_cast<Bitmap*>(original->Clone()));
  // A shaded corner of our own: the picture's red at half its linear light (8-bit sRGB).
  picture->SetPixel(0, 0, Color(0xFF, 0xAA, 0x24, 0x24));
  constexpr ARGB kTint = 0xFF2E8B57;
  ApplyAircraftColours(*picture, AircraftColours{.recolour = true, .tint = kTint, .gain = 1});
  const Pixels before = Read(*original), after = Read(*picture);
  int alphaChanged = 0, tinted = 0;
  for (std::size_t i = 1; i < before.argb.size(); ++i) {
    alphaChanged += (before.argb[i] >> 24) != (after.argb[i] >> 24);
    if (before.argb[i] == 0xFFE83535) {
      EXPECT_EQ(after.argb[i], kTint);
      ++tinted;
    }
  }
  EXPECT_EQ(alphaChanged, 0);
  EXPECT_GT(tinted, 1000);
  const Luminance luminance;
  EXPECT_NEAR(luminance(after.At(0, 0)) / luminance(kTint), 0.5, 0.02) << "the shading kept";
  EXPECT_EQ(QColor::fromRgb(after.At(0, 0)).hsvHue(), QColor::fromRgb(kTint).hsvHue());
}

}  // namespace
