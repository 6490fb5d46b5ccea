#pragma once
// The geometry of the heading indicator's face, from the client size and
// the kind of face alone, so that it can be checked without drawing. All
// lengths are pixels in single precision; every circle is centred on the
// dial centre.
//
// The dial lies in its area: the whole client area for the demo's face; for
// the live face, the client area below the readout's strip, a strip of its
// own along the top (the corners beside a dial in a square are too small
// for a readout read from across a cockpit). Nothing of the readout lies
// over the dial.

#include "gauge/FaceKind.h"
#include "platform/graphics/GdiplusTypes.h"


// A mark that lies along a radius: from inner to outer radius, width
// across it (FaceMarks.h gives each its shape).
struct RadialSpan {
  float inner = 0, outer = 0, width = 0;
};

struct FaceLayout {
  Gdiplus::PointF centre;       // the middle of the dial's area, (w / 2, h / 2) for the demo: the card turns about it
  float radius = 0;             // r = the smaller side of the dial's area / 2 x 0.98: the dial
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
  Gdiplus::RectF headingFlag;   // 18u x 8u, from 36u left of the centre and 30u above it: on the card
  // The readout's strip along the top of the client area, h x 12.5 %
  // rounded to whole pixels. The live face's dial area starts below it; the
  // demo's fills the client area, and the demo draws no readout. The
  // readout's sizes follow the client height, not the dial, so that its
  // digits are at least 6 % of it at any size.
  float readoutHeight = 0;
  int readoutFontSize = 0;      // the heading's: h x 12 % truncated, cell height in pixels
  int referenceFontSize = 0;    // the reference's: 60 % of the heading's, truncated
  float readoutMargin = 0;      // h x 1.5 %: from the client area's left edge to the heading
  float referenceGap = 0;       // 30 % of the heading's font size: from the heading's box to the reference's
  // The live face's navigation marks (FaceMarks.h). Fixed, on the bezel and
  // over the card's rim:
  RadialSpan lubberLine;        // 41u to r, 1.2u wide: at the top, over the card's rim down to its ticks
  RadialSpan indexMark;         // 46.5u to r, 3u wide: every 45 degrees but the top, pointing in
  RadialSpan rateTick;          // 47.5u to r, 0.5u wide: the rate scale's ticks on the bezel's top arc
  float rateEndTickWidth = 0;   // 0.8u: its full-scale ticks
  // Turning with the card, in the ring between its ticks and the bezel:
  RadialSpan courseMark;        // 42u to 46.5u, 4u wide: a triangle pointing in
  RadialSpan headingBug;        // 43.5u to 47u, 8u wide: a block ...
  Gdiplus::SizeF bugNotch;      // ... with a notch 2.5u wide and 1.5u deep in its outer edge
  // Fixed, under the rate scale:
  RadialSpan ratePointer;       // 43.5u to 47u, 3u wide: a triangle pointing out at the scale
};

FaceLayout ComputeFaceLayout(int width, int height, FaceKind kind = FaceKind::Demo);

// The square of side 2 x radius centred on the layout's centre.
Gdiplus::RectF CircleBounds(const FaceLayout& layout, float radius);

// Where the aircraft picture of pictureWidth x pictureHeight pixels goes:
// 62u high, as wide as its aspect makes it, centred on the dial.
Gdiplus::RectF AircraftRect(const FaceLayout& layout, int pictureWidth, int pictureHeight);
