#pragma once
// Private to the drawing layer: laying an image's pixels through a graphics'
// painter, as Graphics::DrawImage does once its arguments are checked.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QRegion>
#include <QTransform>
#include <optional>

#include "platform/graphics/GdiplusEnums.h"
#include "platform/graphics/GdiplusTypes.h"
#include "platform/graphics/private/TurnSourceCache.h"

namespace Gdiplus::detail {

// What an image draw needs of its graphics.
struct ImageTarget {
  QPainter& painter;
  QImage* pixels;                      // the bitmap drawn on; null for a window's painter
  const QTransform& world;             // world to device pixels
  InterpolationMode interpolation;
  const std::optional<QRegion>& clip;  // in device pixels; none: the whole target
};

// The image drawn: its pixels, and where they are kept prepared for turns.
struct ImageSource {
  const QImage& pixels;
  TurnSourceCache& turnSource;
};

// Draws the source rectangle of image (image pixels) into destination
// (world units). A whole-pixel copy is exact; an unscaled draw at a
// part-pixel position is blended across the pixels it straddles; a whole
// image turned without scale onto a bitmap goes through the layer's own
// kernel (TurnedDraw.h), over only the pixels it can reach; anything else
// is resampled, large draws in whole-row bands. Drawing an image onto itself
// reads a snapshot. OutOfMemory when a scratch image cannot be had.
Status DrawImagePixels(const ImageTarget& target, const ImageSource& image, const QRectF& destination,
                       const QRectF& source);

}  // namespace Gdiplus::detail
