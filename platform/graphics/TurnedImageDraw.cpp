#include "platform/graphics/private/TurnedImageDraw.h"

#include <QPainter>
#include <cmath>
#include <new>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/graphics/private/TurnedDraw.h"

namespace Gdiplus::detail {

namespace {

// The turn of a draw the kernel takes; none for any other.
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
  // Upright draws have exact paths of their own.
  if (!turnOnly || (world.m11() == 1 && world.m12() == 0)) return std::nullopt;
  // About the image's landed middle: the source's middle goes there.
  const QPointF middle = world.map(destination.center());
  return Turn{middle.x(), middle.y(), middle.x() - source.width() / 2, middle.y() - source.height() / 2,
              std::atan2(world.m12(), world.m11()) * 180 / std::numbers::pi};
}

// The spans (rows from the top) cut to a clip of several rectangles: a
// span's parts in each. The clip's rectangles come in bands from the top,
// so one pass over both does.
std::vector<Span> Clipped(const std::vector<Span>& spans, const QRegion& clip) {
  std::vector<Span> inside;
  auto band = clip.begin();
  for (const Span& span : spans) {
    while (band != clip.end() && band->bottom() < span.y) ++band;
    for (auto rect = band; rect != clip.end() && rect->top() <= span.y; ++rect) {
      const int x0 = std::max(span.x0, rect->left()), x1 = std::min(span.x1, rect->right() + 1);
      if (x0 < x1) inside.push_back({span.y, x0, x1});
    }
  }
  return inside;
}

}  // namespace

bool DrawTurnedImage(const ImageTarget& target, const ImageSource& image, const QRectF& destination,
                     const QRectF& source) {
  const std::optional<Turn> turn = KernelTurn(target, image.pixels, destination, source);
  if (!turn) return false;
  try {
    const std::shared_ptr<const TurnSource> prepared = image.turnSource.Of(image.pixels);
    if (prepared == nullptr) return false;
    QRect area = target.pixels->rect();
    if (target.clip) area &= target.clip->boundingRect();
    std::vector<Span> spans = SpansOfTurn(*prepared, *turn, area);
    if (target.clip && target.clip->rectCount() > 1) spans = Clipped(spans, *target.clip);
    return DrawTurned(*target.pixels, *prepared, *turn, spans);
  } catch (const std::bad_alloc&) {
    return false;  // nothing drawn yet: the painter may try
  }
}

}  // namespace Gdiplus::detail
