#pragma once
// CGaugeWnd: the base window of a gauge. A render worker thread draws every
// frame off-screen and hands it over into the back buffer; painting only
// copies the back buffer to the screen. The first 60 frames show the intro
// splash counting 3, 2, 1; every later frame is RenderFrame's, which a
// concrete gauge overrides and which here pauses the worker for good.
//
// Threads: Create, OnPaint, OnDestroy and destruction run on the main thread;
// RenderTick and RenderFrame on the worker. surfaceLock guards backBuffer,
// stateLock the pausing of the worker (and a subclass's animation state);
// the two are never held together.
//
// A concrete gauge's destructor must call DestroyWindow() first: the worker
// calls the subclass's RenderFrame until it is stopped, so it must stop
// before the subclass's members go.

#include <atomic>

#include "gauge/RenderWorker.h"
#include "platform/graphics/GdiplusTypes.h"
#include "platform/window/Wnd.h"
#include "toolkit/Surface.h"

class CGaugeWnd : public CWnd {
 public:
  CCriticalSection surfaceLock;
  GaugeV3::GSurface backBuffer;   // the latest finished frame, the only thing painted
  RenderWorker worker;
  ThreadData threadData;          // owner = this window
  CCriticalSection stateLock;
  int frameInterval = 30;         // milliseconds the worker rests between frames
  std::atomic<int> splashFrame{0};  // splash frames drawn so far; counts to 60 and stays
  Gdiplus::ARGB backgroundColor;  // 0xFFRRGGBB of the desktop's button face, taken once

  CGaugeWnd();
  // Destroys the window first (OnDestroy stops the worker), then the members.
  ~CGaugeWnd() override;

  // Creates the window as a visible child of parent at rect (in the parent's
  // client coordinates) with the id, sizes the back buffer to rect and starts
  // the worker. FALSE when the window cannot be made (no worker starts then)
  // or when the worker's thread cannot be started (the window stays).
  virtual BOOL Create(CWnd* parent, const RECT& rect, UINT id);
  // One frame after the splash, on the worker thread. Here: pause the worker.
  virtual void RenderFrame();
  // Called once the back buffer has first been given its size. Here: nothing.
  virtual void OnBackBufferCreated(int width, int height);

  // One frame, on the worker thread: a splash frame for the first 60 ticks,
  // RenderFrame afterwards.
  void RenderTick();

 protected:
  void OnPaint() override;
  void OnDestroy() override;
};
