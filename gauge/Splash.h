#pragma once
// The intro picture a gauge window shows for its first 60 frames: the
// background colour with two centred lines, the vendor web address in small
// grey letters and below it a large countdown number.

#include "platform/graphics/GdiplusTypes.h"
#include "toolkit/Surface.h"

// Where the splash puts its lines, from the bitmap's width and height in
// pixels. The picture is laid out in the largest square centred on it.
struct SplashLayout {
  float cx = 0, cy = 0;  // centre of the picture
  float radius = 0;      // half the smaller side (R)
  int baseSize = 0;      // B = trunc(R x 0.35)
  int addressSize = 0;   // C = trunc(B x 0.7), cell height of the address line
  int countdownSize = 0; // D = trunc(B x 1.6), cell height of the countdown
  float top = 0;         // y0 = cy - R x 0.6, the reference line
  float addressY = 0;    // y1 = y0 + B / 2 + R x 0.15, centre of the address line
  float countdownY = 0;  // y2 = y1 + C / 2 + R x 0.4, centre of the countdown
};

SplashLayout ComputeSplashLayout(int width, int height);

// Gives the surface a new width x height bitmap and draws the splash with the
// countdown number into it. A zero or negative size leaves the surface empty
// and draws nothing. The caller must hold no graphics on the surface.
void PaintSplash(GaugeV3::GSurface& surface, Gdiplus::ARGB background, int width, int height,
                 int countdown);
