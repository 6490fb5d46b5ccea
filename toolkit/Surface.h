#pragma once
// GSurface: one off-screen bitmap held by value, and the two ways a finished
// surface is drawn onto another picture.
//
// Coordinates are pixels of the target; angles are degrees, positive
// clockwise on the screen (y down).

#include "platform/graphics/Gdiplus.h"

namespace GaugeV3 {

struct GSurface {
  // The off-screen picture, or null. Owned by the surface unless borrowed.
  Gdiplus::Image* bitmap = nullptr;
  // True when bitmap belongs to someone else: releasing then only forgets it,
  // and copying shares the pointer.
  BOOL borrowed = FALSE;

  GSurface() = default;
  GSurface(const GSurface& other);             // as the copy assignment
  // Deep copy (shares when borrowed). A surface that owns its bitmap stays as
  // it is when given a borrowing view of that same bitmap.
  GSurface& operator=(const GSurface& other);
  ~GSurface();

  // Drops the present bitmap as Release does, then makes a transparent
  // width x height bitmap at the desktop's resolution (96 DPI). FALSE, with
  // the surface left empty, when no bitmap was made: a size the drawing layer
  // refuses (zero, negative, too large), no memory, or no desktop graphics.
  BOOL Create(int width, int height);

  // A new graphics on the bitmap with the given smoothing mode, owned by the
  // caller, who deletes it before the bitmap is released or replaced. Null
  // for an empty surface or when no graphics can be had.
  Gdiplus::Graphics* GetGraphics(Gdiplus::SmoothingMode smoothingMode);

  // Deletes the bitmap (or, when borrowed, only forgets it); empty afterwards.
  void Release();
};

// Draws the surface's bitmap unscaled with its top-left corner at (x, y):
// one bitmap pixel per target pixel, whatever resolution the bitmap records.
// An empty surface draws nothing.
void DrawImageAt(const GSurface& surface, Gdiplus::Graphics& graphics, double x, double y);

// The same for the part of the bitmap inside part (in the bitmap's pixels),
// which lands where it does in the whole draw. Drawing only the part that
// holds anything saves the blending of transparent pixels: under a world
// transform that only moves, the result is the whole draw's as long as the
// bitmap is transparent outside the part and two pixels into it. An empty
// part draws nothing.
void DrawImageAt(const GSurface& surface, Gdiplus::Graphics& graphics, double x, double y,
                 const Gdiplus::Rect& part);

// Draws the surface's bitmap with its top-left corner at (x, y), turned by
// angle about centre. The turn replaces the graphics' world transform for the
// draw (it is not combined with it); the previous transform is set again
// afterwards. An empty surface, or an angle or a centre that is not a finite
// number, draws nothing.
void DrawRotated(const Gdiplus::PointF& centre, Gdiplus::Graphics& graphics, const GSurface& surface,
                 float x, float y, float angle);

}  // namespace GaugeV3
