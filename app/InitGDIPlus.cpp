#include "app/InitGDIPlus.h"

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
  if (started && useCount == 0) {
    Gdiplus::GdiplusShutdown(token);
    started = false;
  }
}
