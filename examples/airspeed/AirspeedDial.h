#pragma once
// The airspeed indicator's dial: where each speed lies on it, and its parts
// drawn with the toolkit. Nothing here knows about windows or threads.
//
// Angles are the toolkit's: degrees, 0 pointing straight down from the
// centre, growing clockwise on the screen (90 left, 180 up, 270 right).
// Lengths are pixels of the target surface.

#include <memory>

#include "platform/graphics/Gdiplus.h"
#include "toolkit/Surface.h"

inline constexpr double kMinKnots = 0;
inline constexpr double kMaxKnots = 200;
// 0 kt sits just left of the bottom and the scale sweeps 300 degrees
// clockwise, so 100 kt points straight up and 200 kt just right of the bottom.
inline constexpr double kZeroKnotsAngle = 30;
inline constexpr double kDegreesPerKnot = 1.5;

// The angle of a speed, clamped to the dial's 0 to 200 kt (the needle rests
// on its stop). Not a number for a speed that is not a number.
double AngleOfKnots(double knots);

// Where the dial's parts go, from the size of the surface alone.
struct DialLayout {
  Gdiplus::PointF centre;  // the middle of the surface: the needle turns about it
  float radius = 0;        // R, the bezel: 0.98 x half the smaller side
};
DialLayout ComputeDialLayout(int width, int height);

// Draws everything that does not move: bezel, face, the green arc of the
// normal operating range (50 to 160 kt), long ticks every 10 kt and short
// ones between, the numbers every 20 kt and the caption.
void DrawDial(Gdiplus::Graphics& graphics, const DialLayout& layout);

// The needle, rendered once pointing straight up: the surface, and in
// output where to draw it so that it turns about the dial's centre. An
// empty surface when the size is refused.
std::unique_ptr<GaugeV3::GSurface> RenderNeedle(const DialLayout& layout, Gdiplus::RectF* output);

// The cap over the needle's pivot, drawn on every frame after the needle.
void DrawHub(Gdiplus::Graphics& graphics, const DialLayout& layout);
