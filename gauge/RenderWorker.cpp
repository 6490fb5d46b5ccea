#include "gauge/RenderWorker.h"

#include <algorithm>
#include <memory>

#include "gauge/GaugeWnd.h"

RenderWorker::~RenderWorker() {
  Stop();
  DeleteOwnedData();
}

void RenderWorker::DeleteOwnedData() {
  if (ownsData && data != nullptr) {
    delete data;
    data = nullptr;
  }
}

BOOL RenderWorker::Start(ThreadData* record, BOOL owned) {
  if (thread.load() != nullptr) return FALSE;
  ownsData = owned;
  data = record;
  stopEvent.ResetEvent();
  runEvent.SetEvent();
  // Created suspended and let go once its handle is stored, so that a frame
  // on the new thread always finds the worker's thread set.
  const HANDLE started = CreateThread(nullptr, 0, RenderThreadProc, this, CREATE_SUSPENDED, nullptr);
  if (started == nullptr) return FALSE;
  thread = started;
  ResumeThread(started);
  return TRUE;
}

void RenderWorker::Stop() {
  const HANDLE running = thread.load();
  if (running == nullptr) return;
  stopEvent.SetEvent();
  // The thread ends at its next wait, at once if it is paused or resting. It
  // is never cut short: ending it from outside would leave the window and its
  // data in use after they are freed, so a frame in progress is waited out.
  WaitForSingleObject(running, INFINITE);
  CloseHandle(running);
  thread = nullptr;
  DeleteOwnedData();
}

DWORD RenderThreadProc(LPVOID parameter) {
  auto* worker = static_cast<RenderWorker*>(parameter);
  CGaugeWnd* owner = worker->data != nullptr ? worker->data->owner : nullptr;
  if (owner == nullptr) return 1;
  // Never signalled: it makes the rest between frames a wait the stop event cuts short.
  const std::unique_ptr<KernelObject, BOOL (*)(HANDLE)> privateEvent(CreateEvent(nullptr, TRUE, FALSE, nullptr),
                                                                      CloseHandle);
  if (privateEvent == nullptr) return 1;
  const HANDLE frameWait[2] = {worker->stopEvent, worker->runEvent};
  const HANDLE restWait[2] = {worker->stopEvent, privateEvent.get()};
  // A negative interval would be an endless rest; it is no rest at all.
  const DWORD rest = static_cast<DWORD>(std::max(owner->frameInterval, 0));
  for (;;) {
    const DWORD result = WaitForMultipleObjects(2, frameWait, FALSE, worker->wakeAfter);
    if (result == WAIT_OBJECT_0) return 0;
    if (result == WAIT_FAILED) return 1;
    // Woken, or the pause the last frame asked for is over.
    worker->wakeAfter = INFINITE;
    owner->RenderTick();
    WaitForMultipleObjects(2, restWait, FALSE, rest);
  }
}
