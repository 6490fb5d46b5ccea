#pragma once
// The render thread of one gauge window. Two manual-reset events drive it:
// while runEvent is set the thread draws a frame (the window's RenderTick),
// rests frameInterval milliseconds and draws the next; while it is reset the
// thread sleeps in a kernel wait, for good or, when the last frame asked for
// it (wakeAfter), until that many milliseconds have passed; stopEvent ends it
// at its next wait. How a gauge wakes it and lets it sleep, and what a
// frame may touch: the frame protocol in GaugeWnd.h.

#include <atomic>

#include "platform/threading/SyncObjects.h"

class CGaugeWnd;

// The record the worker hands to its thread; polymorphic so that a worker
// owning its record can delete it through this base.
struct ThreadData {
  virtual ~ThreadData() = default;
  CGaugeWnd* owner = nullptr;  // the window whose frames the thread draws
};

class RenderWorker {
 public:
  CEvent stopEvent{FALSE, TRUE};  // set: the thread ends
  CEvent runEvent{FALSE, TRUE};   // set: the thread keeps drawing frames
  ThreadData* data = nullptr;     // the record handed to the thread
  std::atomic<HANDLE> thread{nullptr};  // the running thread, null when there is none
  BOOL ownsData = FALSE;          // delete data once the thread is gone
  // Set by a frame on the worker's thread (and only there): with the run
  // event reset, the next frame comes after this many milliseconds unless
  // the event is set first. Back to INFINITE before every frame.
  DWORD wakeAfter = INFINITE;

  RenderWorker() = default;
  // Stops a thread still running and deletes an owned record; the run event
  // goes before the stop event.
  ~RenderWorker();
  RenderWorker(const RenderWorker&) = delete;
  RenderWorker& operator=(const RenderWorker&) = delete;

  // Resets the stop event, sets the run event and starts the thread on
  // record (its handle is stored before it runs). TRUE when the thread
  // started; FALSE, and nothing done, while a thread is still running.
  BOOL Start(ThreadData* record, BOOL owned);

  // Sets the stop event and waits until the thread has ended, which it does
  // at its next wait (a frame in progress is waited out, never cut short).
  // Then the handle is closed and an owned record deleted. Does nothing
  // without a thread.
  void Stop();

 private:
  void DeleteOwnedData();
};

// The thread routine: the worker is the parameter. Exit code 0 after the
// stop event, 1 when a wait fails or there is no window to draw.
DWORD RenderThreadProc(LPVOID parameter);
