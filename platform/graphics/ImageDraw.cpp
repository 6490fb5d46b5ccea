#include "platform/graphics/private/ImageDraw.h"

#include <QBrush>
#include <QPaintDevice>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/graphics/private/BandedDraw.h"
#include "platform/graphics/private/TurnedDraw.h"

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

// The turn of a whole image drawn without scale or mirror onto a bitmap,
// over what is there: what the layer's kernel draws. None for anything else,
// an upright draw included (it has exact paths of its own).
std::optional<Turn> KernelTurn(const ImageTarget& target, const QImage& image, const QRectF& destination,
                               const QRectF& source) {
  if (target.pixels == nullptr || target.pixels->format() != QImage::Format_ARGB32_Premultiplied ||
      target.interpolation == InterpolationModeNearestNeighbor)
    return std::nullopt;
  const QPainter& painter = target.painter;
  if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
    return std::nullopt;
  if (source != QRectF(image.rect()) || destination.size() != source.size()) return std::nullopt;
  const QTransform& world = target.world;
  // A turn whose elements were rounded to single precision (as a caller's
  // own matrix may be) still counts: a scale that far from 1 moves no pixel
  // by a thousandth of a pixel across any image a bitmap holds.
  constexpr double kExact = 1e-6;
  const bool turnOnly = world.isAffine() && std::fabs(world.m11() - world.m22()) <= kExact &&
                        std::fabs(world.m12() + world.m21()) <= kExact &&
                        std::fabs(world.m11() * world.m11() + world.m12() * world.m12() - 1) <= kExact;
  if (!turnOnly || (world.m11() == 1 && world.m12() == 0)) return std::nullopt;
  // About the image's landed middle: the source's middle goes there.
  const QPointF middle = world.map(destination.center());
  return Turn{middle.x(), middle.y(), middle.x() - source.width() / 2, middle.y() - source.height() / 2,
              std::atan2(world.m12(), world.m11()) * 180 / std::numbers::pi};
}

// The spans cut to a clip of several rectangles: a span's parts in each.
std::vector<Span> Clipped(const std::vector<Span>& spans, const QRegion& clip) {
  std::vector<Span> inside;
  for (const Span& span : spans)
    for (const QRect& rect : clip) {
      if (span.y < rect.top() || span.y > rect.bottom()) continue;
      const int x0 = std::max(span.x0, rect.left()), x1 = std::min(span.x1, rect.right() + 1);
      if (x0 < x1) inside.push_back({span.y, x0, x1});
    }
  return inside;
}

// Draws the turn with the kernel over the pixels the image can reach
// within the clip; false when its pixels cannot be prepared.
bool DrawWithKernel(const ImageTarget& target, const ImageSource& image, const Turn& turn) {
  const std::shared_ptr<const TurnSource> prepared = image.turnSource.Of(image.pixels);
  if (prepared == nullptr) return false;
  QRect area = target.pixels->rect();
  if (target.clip) area &= target.clip->boundingRect();
  std::vector<Span> spans = SpansOfTurn(*prepared, turn, area);
  if (target.clip && target.clip->rectCount() > 1) spans = Clipped(spans, *target.clip);
  return DrawTurned(*target.pixels, *prepared, turn, spans);
}

}  // namespace

Status DrawImagePixels(const ImageTarget& target, const ImageSource& drawn, const QRectF& destination,
                       const QRectF& source) {
  const QImage& pixels = drawn.pixels;
  if (const std::optional<Turn> turn = KernelTurn(target, pixels, destination, source))
    if (DrawWithKernel(target, drawn, *turn)) return Ok;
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
