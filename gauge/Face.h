#pragma once
// The geometry of the heading indicator's face, from the client size alone,
// so that it can be checked without drawing. All lengths are pixels in
// single precision; every circle is centred on the dial centre.

#include "platform/graphics/GdiplusTypes.h"

struct FaceLayout {
  Gdiplus::PointF centre;       // (w / 2, h / 2): the card turns about it
  float radius = 0;             // r = min(w, h) / 2 x 0.98: the dial
  float unit = 0;               // u = 2r / 100: every other size is a multiple of it
  Gdiplus::RectF dialSquare;    // (C - r, 2r): the background colour, nothing outside it
  float outerBezelRadius = 0;   // r
  float innerBezelRadius = 0;   // r - 2u
  float faceRadius = 0;         // r - 3u
  float tickRadius = 0;         // 43u: ticks and pointers hang inside this circle
  Gdiplus::SizeF longTick;      // 2u x 7u
  Gdiplus::SizeF shortTick;     // 1.5u x 5u
  float shortTickBorder = 0;    // 0.2u, the outline of the short ticks
  Gdiplus::SizeF pointer;       // 5u x 4u
  float labelRadius = 0;        // 36u: labels lie inside this circle
  int labelFontSize = 0;        // 8u truncated: cell height in pixels
  float aircraftHeight = 0;     // 62u
  // The live face:
  Gdiplus::RectF headingFlag;   // 18u x 8u, from 36u left of the centre and 30u above it
  float readoutHeight = 0;      // 7u: the readout's strip along the top of the client area
  int readoutFontSize = 0;      // 6u truncated: cell height in pixels
  float readoutMargin = 0;      // 1u: from the client area's left and right edges
};

FaceLayout ComputeFaceLayout(int width, int height);

// The square of side 2 x radius centred on the layout's centre.
Gdiplus::RectF CircleBounds(const FaceLayout& layout, float radius);

// Where the aircraft picture of pictureWidth x pictureHeight pixels goes:
// 62u high, as wide as its aspect makes it, centred on the dial.
Gdiplus::RectF AircraftRect(const FaceLayout& layout, int pictureWidth, int pictureHeight);
