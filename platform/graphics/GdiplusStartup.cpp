/*
 * Tracks start-ups as a set of live tokens guarded by one mutex. Each successful GdiplusStartup
 * takes a new token from a rising counter, GdiplusShutdown erases it, and the layer counts as
 * running while any token remains.
 */
#include "platform/graphics/GdiplusStartup.h"

#include <QGuiApplication>
#include <mutex>
#include <set>

namespace Gdiplus {

namespace {

// Start-ups come from the main thread, but a lock keeps the bookkeeping sound
// whoever calls.
std::mutex startupMutex;
std::set<ULONG_PTR> liveTokens;
// Starting at 1 keeps 0 out of the tokens handed out.
ULONG_PTR nextToken = 1;
}  // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output) {
  if (token == nullptr || input == nullptr) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  // This check runs before output is written, so a refused start leaves *output untouched.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return WrongState;
  if (output != nullptr) *output = GdiplusStartupOutput{};
  std::lock_guard<std::mutex> lock(startupMutex);
  *token = nextToken++;
  liveTokens.insert(*token);
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  std::lock_guard<std::mutex> lock(startupMutex);
  // Erasing an unknown or already-ended token changes nothing.
  liveTokens.erase(token);
}

bool IsGdiplusRunning() {
  std::lock_guard<std::mutex> lock(startupMutex);
  return !liveTokens.empty();
}

}  // namespace Gdiplus
