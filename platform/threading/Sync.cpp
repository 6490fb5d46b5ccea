#include "platform/threading/Sync.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

// One blocked wait: the objects it waits for wake it through this.
struct Waiter {
  std::mutex mutex;
  std::condition_variable wake;
  bool woken = false;

  void Wake() {
    std::lock_guard<std::mutex> lock(mutex);
    woken = true;
    wake.notify_one();
  }
};

}  // namespace

// A waitable object: a signalled state and the waits blocked on it.
class KernelObject {
 public:
  explicit KernelObject(bool autoReset, bool signalled) : autoReset(autoReset), signalled(signalled) {}
  virtual ~KernelObject() = default;

  void AddReference() { references.fetch_add(1, std::memory_order_relaxed); }
  void DropReference() {
    if (references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  void Signal() {
    std::lock_guard<std::mutex> lock(mutex);
    signalled = true;
    for (Waiter* waiter : waiters) waiter->Wake();
  }
  void Unsignal() {
    std::lock_guard<std::mutex> lock(mutex);
    signalled = false;
  }

  // Adds the waiter and answers whether the object is signalled now,
  // consuming the signal of an auto-reset object when asked to.
  bool Enlist(Waiter* waiter, bool consume) {
    std::lock_guard<std::mutex> lock(mutex);
    waiters.push_back(waiter);
    if (!signalled) return false;
    if (consume && autoReset) signalled = false;
    return true;
  }
  void Delist(Waiter* waiter) {
    std::lock_guard<std::mutex> lock(mutex);
    waiters.erase(std::remove(waiters.begin(), waiters.end(), waiter), waiters.end());
  }

  virtual bool IsEvent() const { return false; }

 private:
  const bool autoReset;
  std::mutex mutex;
  bool signalled;
  std::vector<Waiter*> waiters;
  std::atomic<int> references{1};
};

namespace {

class EventObject : public KernelObject {
 public:
  using KernelObject::KernelObject;
  bool IsEvent() const override { return true; }
};

// The thread's own reference keeps the object until the routine has ended.
// A handle closed after the routine has ended joins the thread, so that it
// has fully ended (its thread-local data cleaned up too) when CloseHandle
// returns; a thread whose handles are all closed earlier cleans up itself.
class ThreadObject : public KernelObject {
 public:
  ThreadObject() : KernelObject(false, false) {}
  ~ThreadObject() override {
    if (runner.joinable()) runner.detach();  // only ever the thread itself, at its end
  }
  void JoinIfFinished() {
    if (finished.load() && runner.joinable() && runner.get_id() != std::this_thread::get_id()) runner.join();
  }
  std::atomic<DWORD> exitCode{STILL_ACTIVE};
  std::atomic<bool> finished{false};
  std::thread runner;

  // The gate a suspended thread waits at before its routine.
  void Suspend() { suspended = true; }
  bool Resume() {
    std::lock_guard<std::mutex> lock(gateMutex);
    const bool was = suspended;
    suspended = false;
    gate.notify_all();
    return was;
  }
  void PassGate() {
    std::unique_lock<std::mutex> lock(gateMutex);
    gate.wait(lock, [this] { return !suspended; });
  }

 private:
  std::mutex gateMutex;
  std::condition_variable gate;
  bool suspended = false;
};

using Clock = std::chrono::steady_clock;

std::atomic<DWORD> nextThreadId{1};

}  // namespace

HANDLE CreateEvent(void*, BOOL manualReset, BOOL initialState, const WCHAR* name) {
  if (name != nullptr) return nullptr;
  return new (std::nothrow) EventObject(!manualReset, initialState != FALSE);
}

BOOL SetEvent(HANDLE event) {
  if (event == nullptr || !event->IsEvent()) return FALSE;
  event->Signal();
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  if (event == nullptr || !event->IsEvent()) return FALSE;
  event->Unsignal();
  return TRUE;
}

HANDLE CreateThread(void*, std::size_t stackSize, LPTHREAD_START_ROUTINE routine, LPVOID parameter,
                    DWORD flags, DWORD* threadId) {
  if (routine == nullptr || stackSize != 0 || (flags & ~CREATE_SUSPENDED) != 0) return nullptr;
  auto* object = new (std::nothrow) ThreadObject();
  if (object == nullptr) return nullptr;
  if (flags & CREATE_SUSPENDED) object->Suspend();
  object->AddReference();  // the thread's own
  try {
    object->runner = std::thread([object, routine, parameter] {
      object->PassGate();
      object->exitCode.store(routine(parameter));
      object->finished.store(true);
      object->Signal();
      object->DropReference();
    });
  } catch (...) {
    object->DropReference();
    object->DropReference();
    return nullptr;
  }
  if (threadId != nullptr) *threadId = nextThreadId.fetch_add(1);
  return object;
}

DWORD ResumeThread(HANDLE thread) {
  auto* object = dynamic_cast<ThreadObject*>(thread);
  if (object == nullptr) return static_cast<DWORD>(-1);
  return object->Resume() ? 1 : 0;
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) {
  auto* object = dynamic_cast<ThreadObject*>(thread);
  if (object == nullptr || exitCode == nullptr) return FALSE;
  *exitCode = object->exitCode.load();
  return TRUE;
}

BOOL CloseHandle(HANDLE object) {
  if (object == nullptr) return FALSE;
  if (auto* thread = dynamic_cast<ThreadObject*>(object)) thread->JoinIfFinished();
  object->DropReference();
  return TRUE;
}

namespace {
DWORD WaitForAny(DWORD count, const HANDLE* objects, DWORD milliseconds);
}  // namespace

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &object, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || objects == nullptr || waitAll) return WAIT_FAILED;
  for (DWORD i = 0; i < count; ++i)
    if (objects[i] == nullptr) return WAIT_FAILED;

  // The wait holds its own references: a handle closed meanwhile by another
  // thread leaves the object alive until the wait is over.
  for (DWORD i = 0; i < count; ++i) objects[i]->AddReference();
  const DWORD result = WaitForAny(count, objects, milliseconds);
  for (DWORD i = 0; i < count; ++i) objects[i]->DropReference();
  return result;
}

namespace {

DWORD WaitForAny(DWORD count, const HANDLE* objects, DWORD milliseconds) {
  const bool forever = milliseconds == INFINITE;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : milliseconds);
  Waiter waiter;
  for (;;) {
    // Enlist everywhere before looking, so that no signal can slip between
    // the look and the sleep; the first signalled object in order wins.
    DWORD signalled = WAIT_TIMEOUT;
    for (DWORD i = 0; i < count; ++i)
      if (objects[i]->Enlist(&waiter, signalled == WAIT_TIMEOUT) && signalled == WAIT_TIMEOUT)
        signalled = WAIT_OBJECT_0 + i;
    if (signalled == WAIT_TIMEOUT) {
      std::unique_lock<std::mutex> lock(waiter.mutex);
      if (forever)
        waiter.wake.wait(lock, [&] { return waiter.woken; });
      else
        waiter.wake.wait_until(lock, deadline, [&] { return waiter.woken; });
      waiter.woken = false;
    }
    for (DWORD i = 0; i < count; ++i) objects[i]->Delist(&waiter);
    if (signalled != WAIT_TIMEOUT) return signalled;
    if (!forever && Clock::now() >= deadline) {
      // Time is up; one last look, as a wait would that wakes at the deadline.
      for (DWORD i = 0; i < count; ++i) {
        Waiter last;
        const bool hit = objects[i]->Enlist(&last, true);
        objects[i]->Delist(&last);
        if (hit) return WAIT_OBJECT_0 + i;
      }
      return WAIT_TIMEOUT;
    }
  }
}

}  // namespace
