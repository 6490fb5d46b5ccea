#pragma once
// How the inside of a shape is painted: a solid colour, a linear or band
// gradient, a gradient from the outline to the centre, or an image from an
// image source.

#include "platform/graphics/Gdiplus.h"
#include "toolkit/Surface.h"

namespace GaugeV3 {

enum FillKind {
  SolidColor = 0,              // solid brush of color1
  LinearHorizontal = 1,        // color1 -> color2, left to right
  LinearVertical = 3,          // top to bottom
  LinearBackwardDiagonal = 4,  // upper right to lower left
  LinearForwardDiagonal = 5,   // upper left to lower right
  PathGradient = 6,            // color1 on the outline, color2 at the centre of the bounds
  BandHorizontal = 7,          // as the linear kinds, color2 along the middle, color1 at both ends
  BandVertical = 8,
  BandBackwardDiagonal = 9,
  BandForwardDiagonal = 10,
  ImageFit = 100,              // the source's image, aspect kept, centred in the bounds
  ImageStretch = 101,          // stretched over the bounds
  ImageCenter = 103,           // at its own size, centred on the bounds
};

// A provider of a sequence of images for image fills. The source keeps
// ownership of its surfaces; callers only draw them.
class GImageSource {
 public:
  virtual ~GImageSource() = default;
  // The surface holding the image for this value, or null when there is none.
  virtual const GSurface* ImageAt(double value) = 0;
  virtual int ImageCount() = 0;
  // True when the images turn with the angle of the position they are drawn at.
  virtual bool TurnsWithPosition() = 0;
};

// A plain record: its creator fills it in and keeps it. Nothing derives from it.
class GFill final {
 public:
  int kind = SolidColor;           // a FillKind code
  Gdiplus::ARGB color1 = 0xFF000000;
  Gdiplus::ARGB color2 = 0xFF000000;
  GImageSource* imageSource = nullptr;  // not owned; only image kinds use it
  double imageValue = 0;           // the value handed to ImageAt

  // A copy of kind, both colours and the image source; imageValue is not
  // copied (whoever draws with the copy sets it first).
  virtual std::unique_ptr<GFill> Clone() const;
};

// 0 without an image source, for a kind outside 100-103, or with fewer than
// two images; otherwise 1 when the images turn with their position, else 2.
int ImageTurnMode(const GFill& fill);

// Paints the fill for one shape: brush kinds fill the path, image kinds draw
// into the bounds. Codes 2 and 102 and codes outside the table have no brush
// and paint nothing, as does a fill whose brush, path or image is missing;
// the graphics is then left as it was. Smoothing is saved and restored around
// image draws; ImageFit and ImageStretch leave the interpolation mode at
// HighQuality.
void PaintFill(const GFill& fill, Gdiplus::Graphics& graphics, const Gdiplus::GraphicsPath* path,
               const Gdiplus::RectF& bounds);

// ---- the arithmetic of PaintFill, callable without drawing

// The rectangle gradients span: the bounds grown by one pixel on every side.
Gdiplus::RectF GradientRect(const Gdiplus::RectF& bounds);

// Where an image of width x height pixels lands for an image kind, before
// AdjustImageEdges.
Gdiplus::RectF ImageDestination(int kind, Gdiplus::REAL width, Gdiplus::REAL height,
                                const Gdiplus::RectF& bounds);

// Moves the destination and the source origin so that the image's edge
// pixels are sampled fully, each axis by itself: a scale above 1.5 shifts the
// source origin back by 0.3 of the scale; otherwise the origin moves back by
// half a pixel and the destination on by a tenth.
void AdjustImageEdges(Gdiplus::REAL width, Gdiplus::REAL height, Gdiplus::RectF* destination,
                      Gdiplus::PointF* sourceOrigin);

}  // namespace GaugeV3
