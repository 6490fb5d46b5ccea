#pragma once
// Private to the drawing layer: an image drawn turned onto a bitmap by a
// kernel of its own, with bilinear sampling and source-over on
// premultiplied ARGB32. Each target pixel's source point comes from that
// pixel's own coordinates in exact fixed-point arithmetic (a row's start in
// double, then a fixed step), so any split of a draw into spans, bands or
// clips gives exactly the pixels of the whole draw; a draw may then visit
// only the pixels where the turned image can be seen.

#include <QImage>
#include <QRect>
#include <span>
#include <vector>

#include "platform/graphics/private/TurnedRows.h"

namespace Gdiplus::detail {

// Where the source goes, in target pixels: its top-left corner at origin,
// then turned by angleDegrees (clockwise on the screen) about centre.
struct Turn {
  double centreX = 0, centreY = 0;
  double originX = 0, originY = 0;
  double angleDegrees = 0;
};

// A source prepared for turned draws: where its rows read it, and where
// its visible (not fully transparent) pixels lie, so that a draw can skip
// where none can show. An image with two transparent pixels or more around
// what it shows is read in place; any other is copied once with a
// transparent border. Moves, never copies (its pixels point into itself).
struct TurnSource {
  TurnPixels pixels;                    // no origin: not prepared
  std::int32_t width = 0, height = 0;   // the image's size
  bool anySeen = false;                 // false: fully transparent
  // The visible pixels' centres, in source pixels: how near and how far
  // from the image's centre, and the box [seenLeft, seenRight] x
  // [seenTop, seenBottom] they lie in.
  double nearest = 0, farthest = 0;
  double seenLeft = 0, seenTop = 0, seenRight = 0, seenBottom = 0;
  QImage image;                         // the image read in place (shared, never written)
  std::vector<std::uint32_t> bordered;  // or the copy with a border

  TurnSource() = default;
  TurnSource(TurnSource&&) = default;
  TurnSource& operator=(TurnSource&&) = default;
  TurnSource(const TurnSource&) = delete;
  TurnSource& operator=(const TurnSource&) = delete;
};

// The target pixels [x0, x1) of row y.
struct Span {
  int y = 0, x0 = 0, x1 = 0;
};

// The source as turned draws read it: converted to premultiplied ARGB32,
// its visible pixels found, read in place or copied with a border (an
// image being painted on, which may be the target, is always copied, by
// Qt's own copy). Not prepared when the image is null or memory runs out.
TurnSource PrepareTurnSource(const QImage& image);

// The spans of the target rows and columns of area where source, drawn
// with turn, can be seen: every pixel whose bilinear sample can be anything
// but transparent, and a pixel or so more; rows from the top, each from
// the left. Drawing them gives the pixels of drawing all of area. Nothing
// for an unusable turn.
std::vector<Span> SpansOfTurn(const TurnSource& source, const Turn& turn, const QRect& area);

// Draws source turned onto target, over the spans (cut to the target) and
// nothing else, rows in the widest SIMD the machine has. The target is
// ARGB32 premultiplied; anything else, an unprepared source, or an angle or
// a place that is not finite draws nothing and answers false. Outside the
// source is transparent.
bool DrawTurned(QImage& target, const TurnSource& source, const Turn& turn, std::span<const Span> spans);

// The same in plain 64-bit arithmetic, one pixel at a time: what the SIMD
// rows of DrawTurned must equal bit for bit.
bool DrawTurnedScalar(QImage& target, const TurnSource& source, const Turn& turn, std::span<const Span> spans);

// Both with the source prepared for this one draw.
bool DrawTurned(QImage& target, const QImage& source, const Turn& turn, std::span<const Span> spans);
bool DrawTurnedScalar(QImage& target, const QImage& source, const Turn& turn, std::span<const Span> spans);

// The same in double precision with exact weights, rounded once per pixel:
// the reference DrawTurned is held to (within one level per channel). The
// source is ARGB32 premultiplied.
bool DrawTurnedReference(QImage& target, const QImage& source, const Turn& turn, std::span<const Span> spans);

}  // namespace Gdiplus::detail
