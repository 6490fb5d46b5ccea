#include "platform/graphics/private/TurnSourceCache.h"

#include <new>

#include "platform/graphics/private/TurnedDraw.h"

namespace Gdiplus::detail {

namespace {

std::shared_ptr<const TurnSource> Prepared(const QImage& image) {
  auto made = std::make_shared<TurnSource>(PrepareTurnSource(image));
  return made->pixels.origin == nullptr ? nullptr : made;
}

}  // namespace

std::shared_ptr<const TurnSource> TurnSourceCache::Of(const QImage& image) {
  try {
    // Writing through a painter leaves the cache key as it was: an image
    // being painted on is prepared for this draw only.
    if (image.paintingActive()) return Prepared(image);
    const std::lock_guard<std::mutex> guard(lock);
    if (kept != nullptr && key == image.cacheKey()) return kept;
    // A failed copy is not kept: the next draw tries again.
    kept = Prepared(image);
    key = image.cacheKey();
    return kept;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace Gdiplus::detail
