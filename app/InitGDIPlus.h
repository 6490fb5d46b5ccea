#pragma once
// InitGDIPlus: counts the program's users of the drawing layer. The first
// Acquire starts the layer, the Release that brings the count back to zero
// shuts it down; a later Acquire starts it again with a new token.
//
// Rules worth knowing: started is set before GdiplusStartup is called and its
// status is not examined, so a failed start-up still counts as started; a
// Release below zero only makes the count negative (and says so in a debug
// message, since the layer then outlives its users); the destructor never
// shuts the layer down (the program's ExitInstance does that, after every
// drawing object is gone). Main thread only, no lock.

#include <cstdint>

#include "platform/graphics/GdiplusStartup.h"

class InitGDIPlus {
 public:
  // Static data: in place before any code runs.
  constexpr InitGDIPlus() = default;
  virtual ~InitGDIPlus();
  InitGDIPlus(const InitGDIPlus&) = delete;
  InitGDIPlus& operator=(const InitGDIPlus&) = delete;

  void Acquire();
  void Release();

  bool started = false;    // GdiplusStartup called and not yet matched by GdiplusShutdown
  ULONG_PTR token = 0;     // from GdiplusStartup, for GdiplusShutdown
  Gdiplus::GdiplusStartupInput startupInput;  // version 1, no callback, nothing suppressed
  std::int32_t useCount = 0;  // Acquire calls not yet matched by Release
};

// The program's one counter (defined with the application object, before it,
// so that it is destroyed after it).
extern InitGDIPlus gdiPlus;
