#pragma once
// COrvaneApp: the application object. InitInstance starts the controls and
// the drawing layer, runs the main dialog modally and returns FALSE, so that
// ExitInstance follows at once and shuts the drawing layer down last, after
// the dialog and every drawing object of the gauge are gone. The object
// itself holds nothing. Main thread only.

#include "platform/window/WinApp.h"

class COrvaneApp : public CWinAppEx {
 public:
  // The base with resource smart update switched on.
  COrvaneApp();

  // In this order: the common controls, the base, the control container,
  // the drawing layer (gdiPlus.Acquire), the registry key name, then the
  // main dialog as the main window, run modally whatever it returns.
  // Always FALSE.
  BOOL InitInstance() override;
  // gdiPlus.Release, then what the base returns (0).
  int ExitInstance() override;

  DECLARE_MESSAGE_MAP()
};

// The program's one application object.
extern COrvaneApp theApp;
