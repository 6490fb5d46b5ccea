#include "platform/graphics/private/ImageDraw.h"

#include <QBrush>
#include <QPaintDevice>

#include "platform/graphics/private/BandedDraw.h"
#include "platform/graphics/private/TurnedImageDraw.h"

namespace Gdiplus::detail {

namespace {

// The device rows a draw of destination under the world transform can touch.
QRect RowsTouched(const ImageTarget& target, const QRectF& destination) {
  QRect rows = target.world.mapRect(destination).toAlignedRect().adjusted(0, -1, 0, 1);
  if (const QPaintDevice* device = target.painter.device())
    rows &= QRect(rows.left(), 0, rows.width(), device->height());
  if (target.clip) {
    const QRect clipped = target.clip->boundingRect();
    rows &= QRect(rows.left(), clipped.top(), rows.width(), clipped.height());
  }
  return rows;
}

// An unscaled draw at a fractional device position. The painter would round
// it to whole pixels; GDI+ blends it across the pixels it straddles.
bool IsShiftedCopy(const ImageTarget& target, const QRectF& destination, const QRectF& source) {
  if (target.interpolation == InterpolationModeNearestNeighbor || target.world.type() > QTransform::TxTranslate)
    return false;
  if (destination.size() != source.size() || source.topLeft() != source.topLeft().toPoint()) return false;
  const QPointF at = target.world.map(destination.topLeft());
  return at != at.toPoint();  // whole pixels: the painter copies exactly
}

// Lays such a copy: the part of the image inside the source rectangle,
// framed by a transparent pixel, as a bilinearly sampled texture where the
// whole draw puts it. Only the image's own pixels are framed, so a source
// rectangle reaching far beyond the image costs nothing more.
Status DrawShiftedCopy(const ImageTarget& target, const QImage& image, const QRectF& destination,
                       const QRectF& source) {
  const QRectF inImage = source.intersected(QRectF(image.rect()));
  if (inImage.isEmpty()) return Ok;
  const QRect part = inImage.toRect();
  QImage framed(part.width() + 2, part.height() + 2, QImage::Format_ARGB32_Premultiplied);
  if (framed.isNull()) return OutOfMemory;
  framed.fill(Qt::transparent);
  {
    QPainter copy(&framed);
    copy.setCompositionMode(QPainter::CompositionMode_Source);
    copy.drawImage(QPoint(1, 1), image, part);
  }
  const QPointF at = target.world.map(destination.topLeft()) + (QPointF(part.topLeft()) - source.topLeft());
  const QPointF corner = at - QPointF(1, 1);
  QBrush texture(framed);
  // The painter samples a texture that is only moved with rounding; a scale
  // a billionth away from 1 makes it sample bilinearly, as wanted.
  constexpr double kBarelyScaled = 1.0 + 1e-9;
  texture.setTransform(QTransform(kBarelyScaled, 0, 0, kBarelyScaled, corner.x(), corner.y()));
  QPainter& painter = target.painter;
  painter.save();
  painter.resetTransform();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.fillRect(QRectF(corner, QSizeF(framed.size())).toAlignedRect(), texture);
  painter.restore();
  return Ok;
}

}  // namespace

Status DrawImagePixels(const ImageTarget& target, const ImageSource& drawn, const QRectF& destination,
                       const QRectF& source) {
  if (DrawTurnedImage(target, drawn, destination, source)) return Ok;
  const QImage& pixels = drawn.pixels;
  QImage snapshot;
  if (&pixels == target.pixels) {
    snapshot = pixels.copy();
    if (snapshot.isNull()) return OutOfMemory;
  }
  const QImage& image = snapshot.isNull() ? pixels : snapshot;
  if (IsShiftedCopy(target, destination, source)) return DrawShiftedCopy(target, image, destination, source);
  // Only a turned, scaled or part-pixel source samples between pixels. The
  // painter's smooth hint would also send a plain copy down its slow path.
  const bool resampled = target.world.type() > QTransform::TxTranslate || destination.size() != source.size() ||
                         source.topLeft() != source.topLeft().toPoint();
  QPainter& painter = target.painter;
  painter.setRenderHint(QPainter::SmoothPixmapTransform,
                        resampled && target.interpolation != InterpolationModeNearestNeighbor);
  painter.setTransform(target.world);
  if (!resampled) {
    painter.drawImage(destination, image, source);
    return Ok;
  }
  detail::DrawInRowBands(painter, SharedTarget{target.pixels, target.clip}, RowsTouched(target, destination),
                         [&](QPainter& p) { p.drawImage(destination, image, source); });
  return Ok;
}

}  // namespace Gdiplus::detail
