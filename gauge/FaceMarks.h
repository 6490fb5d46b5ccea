#pragma once
// The live face's navigation marks: their outlines on the screen, worked out
// from the layout (Face.h, its RadialSpans) and the screen angle a mark
// stands at, so that they can be checked without drawing; and their
// drawing, in a palette's colours (Palette.h).
//
// Screen angles are degrees clockwise from the top of the dial, about its
// centre. A mark on the card stands at the card's angle plus its own
// degrees on the card; the fixed marks stand where they are.

#include <optional>
#include <vector>

#include "gauge/Face.h"
#include "gauge/NavigationMarks.h"
#include "gauge/Palette.h"
#include "platform/graphics/Gdiplus.h"

enum class MarkShape {
  LubberLine,   // a bar along the radius (lubberLine)
  IndexMark,    // a triangle, base on the outer radius, tip in (indexMark)
  RateTick,     // a bar along the radius (rateTick) ...
  RateEndTick,  // ... and the scale's ends, rateEndTickWidth wide
  CourseMark,   // a triangle, base on the outer radius, tip in (courseMark)
  HeadingBug,   // a block with bugNotch cut into its outer edge's middle (headingBug)
  RatePointer,  // a triangle, base on the inner radius, tip out (ratePointer)
};

// The mark's outline in pixels, a closed polygon, symmetric about the radius
// at screenAngle.
std::vector<Gdiplus::PointF> MarkOutline(const FaceLayout& layout, MarkShape shape, double screenAngle);

// The bezel's index marks' screen angles, 45 to 315 every 45 (the top one
// is the lubber line); the rate scale's ticks', a third of kRateScaleArc
// apart either side of the lubber line, which is the scale's zero.
std::vector<double> IndexMarkAngles();
std::vector<double> RateTickAngles();

// Draws the lubber line and the index marks, in colour, and answers the box
// of the pixels each one can touch (its outline's bounds and a transparent
// rim of 3 pixels), in whole pixels.
std::vector<Gdiplus::Rect> DrawFixedMarks(Gdiplus::Graphics& graphics, const FaceLayout& layout,
                                          Gdiplus::ARGB colour);
// Draws the marks that turn with the card turned by cardAngle: the bug, then
// the course mark over it.
void DrawCardMarks(Gdiplus::Graphics& graphics, const FaceLayout& layout, const Palette& colours, double cardAngle,
                   const MarkAngles& marks);
// Draws the rate scale and its pointer, while the rate is shown.
void DrawRateOfTurn(Gdiplus::Graphics& graphics, const FaceLayout& layout, const Palette& colours,
                    const MarkAngles& marks);
