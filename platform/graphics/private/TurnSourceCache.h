#pragma once
// Private to the drawing layer: an image's pixels prepared for turned draws
// (TurnedDraw.h), made on its first turned draw and kept while its pixels
// stay as they were, so that a card turned every frame is prepared once.

#include <QImage>
#include <memory>
#include <mutex>

namespace Gdiplus::detail {

struct TurnSource;  // TurnedDraw.h

class TurnSourceCache {
 public:
  // The prepared pixels of image: the kept ones while image is unchanged
  // (the same cache key, no painter on it), made afresh otherwise; null
  // when the copy cannot be had. Safe from any thread.
  std::shared_ptr<const TurnSource> Of(const QImage& image);

 private:
  std::mutex lock;  // draws of one image may run on several threads
  qint64 key = 0;   // the image's cache key when kept was made
  std::shared_ptr<const TurnSource> kept;
};

}  // namespace Gdiplus::detail
