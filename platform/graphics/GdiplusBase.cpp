/*
 * Counts the layer's live objects: each ordinary constructor adds one, and a destructor subtracts
 * one only for a counted object, so library-owned objects stay out. MakingFailed turns an injected
 * failure into OutOfMemory.
 */
#include "platform/graphics/GdiplusBase.h"

#include <atomic>

#include "platform/graphics/private/FailureInjection.h"

namespace Gdiplus {

namespace {
std::atomic<long> liveObjects{0};
}  // namespace

GdiplusBase::GdiplusBase() { liveObjects.fetch_add(1, std::memory_order_relaxed); }

GdiplusBase::~GdiplusBase() {
  if (counted) liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

bool GdiplusBase::MakingFailed() {
  if (!detail::MakingFails()) return false;
  SetBroken(OutOfMemory);
  return true;
}

long LiveObjectCount() { return liveObjects.load(std::memory_order_relaxed); }

}  // namespace Gdiplus
