#include "platform/graphics/GdiplusBase.h"

#include <atomic>

namespace Gdiplus {

namespace {
std::atomic<long> liveObjects{0};
}  // namespace

GdiplusBase::GdiplusBase() { liveObjects.fetch_add(1, std::memory_order_relaxed); }

GdiplusBase::~GdiplusBase() {
  if (counted) liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

long LiveObjectCount() { return liveObjects.load(std::memory_order_relaxed); }

}  // namespace Gdiplus
