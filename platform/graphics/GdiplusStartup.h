#pragma once
// Starting and stopping the drawing layer.
//
// GdiplusStartup needs a running Qt GUI application (QGuiApplication or
// QApplication) and answers WrongState without one. Which faces exist is the
// program's business: fonts are registered by whoever uses the layer.
// Start-ups nest: each successful one hands out a token that one shut-down takes.

#include "platform/graphics/GdiplusTypes.h"

namespace Gdiplus {

using DebugEventProc = void (*)(int level, char* message);

struct GdiplusStartupInput {
  UINT GdiplusVersion = 1;  // only version 1 is known
  DebugEventProc DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;

  GdiplusStartupInput() = default;
  explicit GdiplusStartupInput(DebugEventProc callback, BOOL suppressBackgroundThread = FALSE,
                               BOOL suppressExternalCodecs = FALSE)
      : DebugEventCallback(callback),
        SuppressBackgroundThread(suppressBackgroundThread),
        SuppressExternalCodecs(suppressExternalCodecs) {}
};


// Not used: the layer runs no background thread of its own.
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

// Starts the layer and stores a non-zero token. UnsupportedGdiplusVersion for
// a version other than 1, InvalidParameter for a null token or input.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output);

// Ends the start-up that handed out this token; an unknown token is ignored.
void GdiplusShutdown(ULONG_PTR token);

// True between a start-up and its matching shut-down.
bool IsGdiplusRunning();

}  // namespace Gdiplus
