#pragma once
// Private to the drawing layer: a whole image turned without scale onto a
// bitmap, drawn by the layer's own kernel (TurnedDraw.h) over only the
// pixels it can reach within the clip.

#include <QRectF>

#include "platform/graphics/private/ImageDraw.h"

namespace Gdiplus::detail {

// Draws the image's source rectangle into destination (world units) when
// the draw is one the kernel takes: the whole image, neither scaled nor
// mirrored, turned (not upright), onto a premultiplied ARGB32 bitmap, laid
// over what is there with smooth sampling. False, with nothing drawn, for
// any other draw or when memory runs out.
bool DrawTurnedImage(const ImageTarget& target, const ImageSource& image, const QRectF& destination,
                     const QRectF& source);

}  // namespace Gdiplus::detail
