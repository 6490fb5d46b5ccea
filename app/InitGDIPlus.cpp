#include "app/InitGDIPlus.h"

#include <QtGlobal>

#include "app/fonts/ProgramFonts.h"

InitGDIPlus::~InitGDIPlus() = default;

void InitGDIPlus::Acquire() {
  if (!started) {
    started = true;
    orvane::RegisterProgramFonts();
    Gdiplus::GdiplusStartup(&token, &startupInput, nullptr);
  }
  ++useCount;
}

void InitGDIPlus::Release() {
  --useCount;
  // Counted below zero, the count no longer reaches zero where the last user
  // goes: the layer would stay started for good.
  if (useCount < 0)
    qDebug("InitGDIPlus: a Release without its Acquire brings the count to %d; the drawing layer %s",
           static_cast<int>(useCount), started ? "now stays started" : "will stay started after the next Acquire");
  if (started && useCount == 0) {
    Gdiplus::GdiplusShutdown(token);
    started = false;
  }
}
