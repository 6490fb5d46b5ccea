#include "platform/graphics/FailureInjection.h"

#include <atomic>

#include "platform/graphics/private/FailureInjection.h"

namespace Gdiplus {

namespace {

constexpr long kOff = -1;
constexpr long kEvery = -2;

// The switch is process-wide because objects are made on any thread: a
// gauge's worker makes its frames while the main thread paints.
std::atomic<long> failingObject{kOff};
std::atomic<long> objectsCounted{0};

}  // namespace

namespace injection {

void FailNthObject(long nth) {
  objectsCounted.store(0);
  failingObject.store(nth < 0 ? 0 : nth);
}

void FailEveryObject() {
  objectsCounted.store(0);
  failingObject.store(kEvery);
}

void StopFailing() { failingObject.store(kOff); }

long ObjectsCounted() { return objectsCounted.load(); }

}  // namespace injection

namespace detail {

bool MakingFails() {
  const long failing = failingObject.load(std::memory_order_relaxed);
  if (failing == kOff) return false;
  const long counted = objectsCounted.fetch_add(1) + 1;
  return failing == kEvery || counted == failing;
}

}  // namespace detail

}  // namespace Gdiplus
