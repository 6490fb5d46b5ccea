#pragma once
// The heading indicator's palettes: the colours its face is drawn in, for
// day, dusk and night, at a brightness.
//
// Day at full brightness is the face as it has always been. Dusk sits on
// black with a dark bezel and light, never white, markings: no colour of
// the face above relative luminance 0.5. Night keeps every colour of the
// face below relative luminance 0.08, draws every marking (ticks, pointers,
// labels, the aircraft, the readout, the flag's rim and letters, the
// navigation marks) in one dim amber, and leaves red to the HDG flag alone.
// The navigation marks' colours stand apart from the card's yellow
// pointers: the fixed marks white by day and light grey at dusk, the course
// mark cyan, the bug magenta and the rate pointer green.
//
// Brightness scales each colour's linear-light red, green and blue (the
// sRGB transfer curve undone, multiplied, done again), alpha untouched, so
// a dimmer palette keeps its hues and is no brighter anywhere. It runs from
// 1 down to kDimmestBrightness, never to black; kBrightnessSteps are the
// steps a control goes up and down by.
//
// Relative luminance here is Y of linear sRGB (white 1).

#include <array>

#include "platform/graphics/Gdiplus.h"

enum class PaletteKind { Day, Dusk, Night };

// What the aircraft picture (the PNG resource, red) is drawn as. Each
// pixel keeps its alpha. Recoloured, it takes the tint's hue and
// saturation: its linear-light colour becomes the tint's times its own
// shade (its largest linear channel over that of the brightest opaque
// pixel, at most 1; 1 in a picture without opaque pixels), so the
// picture's main colour becomes the tint itself and darker shading stays
// darker. Then its linear light is multiplied by gain. Not recoloured at
// gain 1: the picture as it is, untouched.
struct AircraftColours {
  bool recolour = false;
  Gdiplus::ARGB tint = 0;
  double gain = 1;
  bool operator==(const AircraftColours&) const = default;
};

// Every colour the face is drawn in, as PaletteOf makes it.
struct Palette {
  Gdiplus::ARGB background;                     // the dial square's corners and the gauge window beside it
  Gdiplus::ARGB outerBezelFrom, outerBezelTo;   // diagonal gradients, upper left to lower right
  Gdiplus::ARGB innerBezelFrom, innerBezelTo;
  Gdiplus::ARGB dialFrom, dialTo;
  Gdiplus::ARGB tickFrom, tickTo;
  Gdiplus::ARGB tickOutline;
  Gdiplus::ARGB pointerFrom, pointerTo;         // top to bottom
  Gdiplus::ARGB pointerOutline;
  Gdiplus::ARGB label;                          // the card's labels
  Gdiplus::ARGB flag, flagMarks;                // the HDG flag's field, its rim and letters
  Gdiplus::ARGB readout;                        // the readout's texts, in their strip along the top
  // The live face's navigation marks (FaceMarks.h):
  Gdiplus::ARGB indexMarks;                     // the lubber line, the bezel's 45-degree index marks, the rate scale
  Gdiplus::ARGB courseMark;                     // the course over ground's mark on the card's rim
  Gdiplus::ARGB headingBug;                     // the heading bug
  Gdiplus::ARGB ratePointer;                    // the rate of turn's pointer on its scale
  AircraftColours aircraft;
  bool operator==(const Palette&) const = default;
};

// The dimmest brightness: a face still readable in a dark cockpit.
inline constexpr double kDimmestBrightness = 0.125;
// From full to the dimmest, each step about half a photographic stop.
inline constexpr std::array<double, 7> kBrightnessSteps = {1.0, 0.7, 0.5, 0.35, 0.25, 0.18, kDimmestBrightness};

// brightness within [kDimmestBrightness, 1]; not a number is 1.
double ClampBrightness(double brightness);
// The step next above the (clamped) brightness; 1 stays 1.
double BrighterStep(double brightness);
// The step next below it; kDimmestBrightness stays.
double DimmerStep(double brightness);

// The palette of kind at brightness (clamped). dayBackground is the colour
// the day face sits on (the owner's: the dialog's face colour); dusk and
// night sit on black. A kind outside the enumeration is day.
Palette PaletteOf(PaletteKind kind, double brightness, Gdiplus::ARGB dayBackground);

// color with its red, green and blue scaled by factor (0 to 1) in linear
// light and rounded back to 8-bit sRGB; alpha kept. Factor 1 returns color.
Gdiplus::ARGB ScaleInLinearLight(Gdiplus::ARGB color, double factor);

// Draws the picture's pixels anew as colours says (see AircraftColours).
// Nothing is done when it says the picture stays as it is.
void ApplyAircraftColours(Gdiplus::Bitmap& picture, const AircraftColours& colours);

// What a gauge is asked to show: a palette kind and a brightness.
struct PaletteChoice {
  PaletteKind kind = PaletteKind::Day;
  double brightness = 1.0;
  bool operator==(const PaletteChoice&) const = default;
};
