#include "gauge/Palette.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

constexpr ARGB kBlack = 0xFF000000;

// The face as it has always been; its background is the owner's.
constexpr Palette kDay = {
    .background = 0,
    .outerBezelFrom = 0xFF000000, .outerBezelTo = 0xFF3C3C3C,
    .innerBezelFrom = 0xFF3C3C3C, .innerBezelTo = 0xFF000000,
    .dialFrom = 0xFF555555, .dialTo = 0xFF6E6E6E,
    .tickFrom = 0xFFFFFFFF, .tickTo = 0xFFCADAFF,
    .tickOutline = 0x40000000,
    .pointerFrom = 0xFFF6F15F, .pointerTo = 0xFFFFFFFF,
    .pointerOutline = 0x20000000,
    .label = 0xFFE6E6E6,
    // Red with a white rim and white letters, as on a panel.
    .flag = 0xFFD01818, .flagMarks = 0xFFFFFFFF,
    .readout = 0xFF101010,
    .indexMarks = 0xFFFFFFFF,
    .courseMark = 0xFF3CC0F8,
    .headingBug = 0xFFE040E0,
    .ratePointer = 0xFF40D860,
    .aircraft = {},
};

// On black: the bezel and dial dark, the markings light grey (Y 0.46 at
// most, the ticks' B4B4B4), the pointers a muted yellow, the aircraft red.
constexpr Palette kDusk = {
    .background = kBlack,
    .outerBezelFrom = 0xFF000000, .outerBezelTo = 0xFF2A2A2A,
    .innerBezelFrom = 0xFF2A2A2A, .innerBezelTo = 0xFF000000,
    .dialFrom = 0xFF222222, .dialTo = 0xFF2E2E2E,
    .tickFrom = 0xFFB4B4B4, .tickTo = 0xFF9EA8BE,
    .tickOutline = 0x40000000,
    .pointerFrom = 0xFFB4AC50, .pointerTo = 0xFFB4B4B4,
    .pointerOutline = 0x20000000,
    .label = 0xFFA8A8A8,
    .flag = 0xFFC01616, .flagMarks = 0xFFB4B4B4,
    .readout = 0xFFA0A0A0,
    // Y 0.46, 0.34, 0.16 and 0.29: below half of white like the rest.
    .indexMarks = 0xFFB4B4B4,
    .courseMark = 0xFF5AA8C8,
    .headingBug = 0xFFA050A0,
    .ratePointer = 0xFF60A070,
    .aircraft = {},
};

// One amber of hue 40 degrees in three shades, Y 0.074, 0.069 and 0.054,
// far from red's hue; the dial near black; the flag a dark red (Y 0.036)
// under letters twice as light.
constexpr ARGB kAmberLight = 0xFF66470A, kAmber = 0xFF63450A, kAmberDeep = 0xFF573D09;
constexpr Palette kNight = {
    .background = kBlack,
    .outerBezelFrom = 0xFF000000, .outerBezelTo = 0xFF1C1C1C,
    .innerBezelFrom = 0xFF1C1C1C, .innerBezelTo = 0xFF000000,
    .dialFrom = 0xFF0A0A0A, .dialTo = 0xFF121212,
    .tickFrom = kAmber, .tickTo = kAmberDeep,
    .tickOutline = 0x40000000,
    .pointerFrom = kAmberLight, .pointerTo = kAmberDeep,
    .pointerOutline = 0x20000000,
    .label = kAmber,
    .flag = 0xFF700808, .flagMarks = kAmberLight,
    .readout = kAmber,
    .indexMarks = kAmber,
    .courseMark = kAmber,
    .headingBug = kAmber,
    .ratePointer = kAmber,
    .aircraft = {.recolour = true, .tint = kAmber, .gain = 1},
};

// The sRGB transfer curve (IEC 61966-2-1), both ways, on 0 to 1.
double ToLinear(BYTE level) {
  const double c = level / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
BYTE ToLevel(double linear) {
  const double l = std::clamp(linear, 0.0, 1.0);
  const double c = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
  return static_cast<BYTE>(std::lround(c * 255));
}

// The largest linear channel of a pixel: its shade, whatever its hue.
double Shade(const Color& c) { return std::max({ToLinear(c.GetR()), ToLinear(c.GetG()), ToLinear(c.GetB())}); }

}  // namespace

double ClampBrightness(double brightness) {
  if (std::isnan(brightness)) return 1.0;
  return std::clamp(brightness, kDimmestBrightness, 1.0);
}

double BrighterStep(double brightness) {
  const double b = ClampBrightness(brightness);
  // The steps run from full down: the last one above b is the next up.
  double next = 1.0;
  for (const double step : kBrightnessSteps)
    if (step > b) next = step;
  return next;
}

double DimmerStep(double brightness) {
  const double b = ClampBrightness(brightness);
  for (const double step : kBrightnessSteps)
    if (step < b) return step;
  return kDimmestBrightness;
}

ARGB ScaleInLinearLight(ARGB color, double factor) {
  if (factor == 1.0) return color;
  const Color c(color);
  return Color::MakeARGB(c.GetA(), ToLevel(ToLinear(c.GetR()) * factor), ToLevel(ToLinear(c.GetG()) * factor),
                         ToLevel(ToLinear(c.GetB()) * factor));
}

Palette PaletteOf(PaletteKind kind, double brightness, ARGB dayBackground) {
  Palette palette = kDay;
  palette.background = dayBackground;
  if (kind == PaletteKind::Dusk) palette = kDusk;
  if (kind == PaletteKind::Night) palette = kNight;
  const double b = ClampBrightness(brightness);
  for (ARGB* color : {&palette.background, &palette.outerBezelFrom, &palette.outerBezelTo, &palette.innerBezelFrom,
                      &palette.innerBezelTo, &palette.dialFrom, &palette.dialTo, &palette.tickFrom, &palette.tickTo,
                      &palette.tickOutline, &palette.pointerFrom, &palette.pointerTo, &palette.pointerOutline,
                      &palette.label, &palette.flag, &palette.flagMarks, &palette.readout, &palette.indexMarks,
                      &palette.courseMark, &palette.headingBug, &palette.ratePointer})
    *color = ScaleInLinearLight(*color, b);
  palette.aircraft.gain = b;
  return palette;
}

void ApplyAircraftColours(Bitmap& picture, const AircraftColours& colours) {
  if (!colours.recolour && colours.gain == 1.0) return;
  const INT width = static_cast<INT>(picture.GetWidth()), height = static_cast<INT>(picture.GetHeight());
  const auto pixel = [&](INT x, INT y) {
    Color c;
    picture.GetPixel(x, y, &c);
    return c;
  };
  // Measured on opaque pixels only: a translucent pixel's colour, stored
  // premultiplied, comes back a level or two off.
  double brightest = 0;
  if (colours.recolour)
    for (INT y = 0; y < height; ++y)
      for (INT x = 0; x < width; ++x)
        if (const Color c = pixel(x, y); c.GetA() == 0xFF) brightest = std::max(brightest, Shade(c));
  const Color tint(colours.tint);
  const double tintLinear[3] = {ToLinear(tint.GetR()), ToLinear(tint.GetG()), ToLinear(tint.GetB())};
  for (INT y = 0; y < height; ++y)
    for (INT x = 0; x < width; ++x) {
      const Color c = pixel(x, y);
      if (c.GetA() == 0) continue;
      double linear[3] = {ToLinear(c.GetR()), ToLinear(c.GetG()), ToLinear(c.GetB())};
      if (colours.recolour) {
        const double shade = brightest > 0 ? std::min(1.0, Shade(c) / brightest) : 1.0;
        for (int i = 0; i < 3; ++i) linear[i] = tintLinear[i] * shade;
      }
      picture.SetPixel(x, y,
                       Color(c.GetA(), ToLevel(linear[0] * colours.gain), ToLevel(linear[1] * colours.gain),
                             ToLevel(linear[2] * colours.gain)));
    }
}
