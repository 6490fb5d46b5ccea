/*
 * Turns a fill description into painting on a graphics. PaintFill sends image kinds to PaintImage,
 * which takes an image from imageSource by imageValue. PaintImage places it with ImageDestination,
 * nudges its edges with AdjustImageEdges and draws it. Every other kind gets a brush from
 * MakeBrush, over the bounds grown by one pixel (GradientRect), and that brush fills the path.
 * ImageTurnMode tells circular painters whether a fill needs a separate rendering for each angle.
 */
#include "toolkit/Fills.h"

#include "toolkit/Images.h"

#include <memory>

#include "toolkit/private/MakeOrNull.h"

using namespace Gdiplus;

namespace GaugeV3 {

namespace {

// The band blend: color2 along the middle, color1 at both ends.
constexpr REAL kBandFactors[] = {0, 0.5f, 1, 0.5f, 0};
// Each factor applies at the matching position: 0.5 at 0.3 is halfway between the two colours, and
// 1 at 0.5 is pure color2.
constexpr REAL kBandPositions[] = {0, 0.3f, 0.5f, 0.7f, 1};

bool IsImageKind(int kind) { return kind == ImageFit || kind == ImageStretch || kind == ImageCenter; }

// The gradient mode of a linear or band kind; false for other kinds.
bool GradientModeOf(int kind, LinearGradientMode* mode, bool* band) {
  *band = kind >= BandHorizontal && kind <= BandForwardDiagonal;
  // The band flag is set for any kind, so callers read it only when this returns true.
  switch (kind) {
    case LinearHorizontal:
    case BandHorizontal: *mode = LinearGradientModeHorizontal; return true;
    case LinearVertical:
    case BandVertical: *mode = LinearGradientModeVertical; return true;
    case LinearBackwardDiagonal:
    case BandBackwardDiagonal: *mode = LinearGradientModeBackwardDiagonal; return true;
    case LinearForwardDiagonal:
    case BandForwardDiagonal: *mode = LinearGradientModeForwardDiagonal; return true;
    default: return false;
  }
}

std::unique_ptr<Brush> MakeBrush(const GFill& fill, const GraphicsPath* path, const RectF& gradientRect) {
  // Solid colour needs no path or rectangle; PaintFill still returns early without a path.
  if (fill.kind == SolidColor) return MakeOrNull<SolidBrush>(Color(fill.color1));
  LinearGradientMode mode;
  bool band;
  if (GradientModeOf(fill.kind, &mode, &band)) {
    std::unique_ptr<LinearGradientBrush> brush =
        MakeOrNull<LinearGradientBrush>(gradientRect, Color(fill.color1), Color(fill.color2), mode);
    if (brush == nullptr) return nullptr;
    // Tiling repeats the gradient beyond the grown rectangle rather than clamping it.
    brush->SetWrapMode(WrapModeTile);
    if (band) brush->SetBlend(kBandFactors, kBandPositions, 5);
    return brush;
  }
  // A path gradient cannot be built without a path, so this kind then falls through to null.
  if (fill.kind == PathGradient && path != nullptr) {
    std::unique_ptr<PathGradientBrush> brush = MakeOrNull<PathGradientBrush>(path);
    if (brush == nullptr) return nullptr;
    brush->SetCenterColor(Color(fill.color2));
    // The grown rectangle keeps the same middle as bounds, so the centre colour sits at the middle
    // of the shape's rectangle.
    brush->SetCenterPoint(PointF(gradientRect.X + gradientRect.Width * 0.5f,
                                 gradientRect.Y + gradientRect.Height * 0.5f));
    // color1 is passed as the only surround colour, and this is skipped for a path with no points.
    if (brush->GetPointCount() >= 1) {
      const Color surround(fill.color1);
      INT count = 1;
      brush->SetSurroundColors(&surround, &count);
    }
    return brush;
  }
  // Image kinds never get here through PaintFill; unknown kinds give no brush, and nothing is
  // drawn.
  return nullptr;
}

void PaintImage(const GFill& fill, Graphics& graphics, const RectF& bounds) {
  if (fill.imageSource == nullptr) return;
  // A missing image or a missing bitmap draws nothing.
  const GSurface* image = fill.imageSource->ImageAt(fill.imageValue);
  if (image == nullptr || image->bitmap == nullptr) return;
  const auto width = static_cast<REAL>(image->bitmap->GetWidth());
  const auto height = static_cast<REAL>(image->bitmap->GetHeight());
  RectF destination = ImageDestination(fill.kind, width, height, bounds);
  PointF sourceOrigin(0, 0);
  AdjustImageEdges(width, height, &destination, &sourceOrigin);

  const SmoothingMode savedSmoothing = graphics.GetSmoothingMode();
  // Smoothing is restored afterwards; the interpolation mode set for kinds other than ImageCenter
  // is left as set.
  graphics.SetSmoothingMode(SmoothingModeDefault);
  if (fill.kind != ImageCenter) graphics.SetInterpolationMode(InterpolationModeHighQuality);
  // The whole bitmap, from the adjusted source origin, is drawn into the adjusted destination.
  graphics.DrawImage(image->bitmap, destination, sourceOrigin.X, sourceOrigin.Y, width, height, UnitPixel);
  graphics.SetSmoothingMode(savedSmoothing);
}

}  // namespace

std::unique_ptr<GFill> GFill::Clone() const {
  auto copy = std::make_unique<GFill>(*this);
  copy->imageValue = 0;  // whoever draws with the copy sets it
  return copy;
}

int ImageTurnMode(const GFill& fill) {
  if (fill.imageSource == nullptr || fill.kind < ImageFit || fill.kind > ImageCenter) return 0;
  // A single image needs no per-angle rendering, so it counts as mode 0.
  if (fill.imageSource->ImageCount() < 2) return 0;
  return fill.imageSource->TurnsWithPosition() ? 1 : 2;
}

void PaintFill(const GFill& fill, Graphics& graphics, const GraphicsPath* path, const RectF& bounds) {
  if (IsImageKind(fill.kind)) {
    PaintImage(fill, graphics, bounds);
    return;
  }
  const std::unique_ptr<Brush> brush = MakeBrush(fill, path, GradientRect(bounds));
  // The brush is built before the path is checked, so a missing path draws nothing even when the
  // brush exists.
  if (brush == nullptr || path == nullptr) return;
  graphics.FillPath(brush.get(), path);
}

RectF GradientRect(const RectF& bounds) {
  // (10, 10, 20, 20) becomes (9, 9, 22, 22).
  return RectF(bounds.X - 1, bounds.Y - 1, bounds.Width + 2, bounds.Height + 2);
}

RectF ImageDestination(int kind, REAL width, REAL height, const RectF& bounds) {
  switch (kind) {
    case ImageFit: return FittedImageRect(width, height, bounds);
    case ImageCenter:
      // A 40 x 20 image in (0, 0, 100, 100) goes to (30, 40, 40, 20); an image larger than bounds
      // gets negative offsets and hangs over the edges.
      return RectF(bounds.X + (bounds.Width - width) * 0.5f, bounds.Y + (bounds.Height - height) * 0.5f, width,
                   height);
    // ImageStretch and unknown kinds fill the bounds exactly.
    default: return bounds;
  }
}

namespace {

// AdjustImageEdges along one axis.
void AdjustImageEdge(REAL imageLength, REAL destinationLength, REAL* destinationStart, REAL* sourceStart) {
  // An image of 10 drawn into 30 has scale 3, so the source start moves back by 0.9. An image of
  // 100 drawn into 100 has scale 1, so the source moves back 0.5 and the destination forward 0.1.
  const REAL scale = destinationLength / imageLength;
  if (scale > 1.5f) {
    *sourceStart -= scale * 0.3f;
  } else {
    *sourceStart -= 0.5f;
    *destinationStart += 0.1f;
  }
}

}  // namespace

void AdjustImageEdges(REAL width, REAL height, RectF* destination, PointF* sourceOrigin) {
  // Each axis is adjusted on its own with its own scale, so one edge may take the scaled shift and
  // the other the fixed one.
  AdjustImageEdge(width, destination->Width, &destination->X, &sourceOrigin->X);
  AdjustImageEdge(height, destination->Height, &destination->Y, &sourceOrigin->Y);
}

}  // namespace GaugeV3
