// Events, waits, threads and locks with real threads.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include "platform/threading/SyncObjects.h"

namespace {

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(Event, ManualResetStaysSignalledThroughWaits) {
  CEvent event(FALSE, TRUE);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  event.SetEvent();
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0) << "not consumed by the first wait";
  event.ResetEvent();
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(Event, AutoResetIsConsumedByOneWait) {
  CEvent event;  // the framework's default
  event.SetEvent();
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(Event, NamedEventsAreRefused) {
  EXPECT_THROW(CEvent(FALSE, TRUE, L"name"), CResourceException);
  EXPECT_EQ(CreateEvent(nullptr, TRUE, FALSE, L"name"), nullptr);
  EXPECT_FALSE(SetEvent(nullptr));
  EXPECT_FALSE(ResetEvent(nullptr));
}

TEST(WaitForMultiple, ReportsTheLowestSignalledIndex) {
  CEvent first(FALSE, TRUE), second(FALSE, TRUE), third(FALSE, TRUE);
  const HANDLE all[] = {first, second, third};
  EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 0), WAIT_TIMEOUT);
  third.SetEvent();
  EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 0), WAIT_OBJECT_0 + 2);
  second.SetEvent();
  EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, INFINITE), WAIT_OBJECT_0 + 1);
  first.SetEvent();
  EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 10), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 10), WAIT_OBJECT_0) << "manual-reset: still set";
}

TEST(WaitForMultiple, OnlyTheWinningAutoResetEventIsConsumed) {
  const HANDLE a = CreateEvent(nullptr, FALSE, TRUE, nullptr);
  const HANDLE b = CreateEvent(nullptr, FALSE, TRUE, nullptr);
  const HANDLE both[] = {a, b};
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_TIMEOUT);
  CloseHandle(a);
  CloseHandle(b);
}

TEST(WaitForMultiple, RefusesWhatItCannotWaitFor) {
  CEvent event(FALSE, TRUE, nullptr);
  const HANDLE one[] = {event};
  const HANDLE withNull[] = {event, nullptr};
  HANDLE many[MAXIMUM_WAIT_OBJECTS + 1];
  for (HANDLE& h : many) h = event;
  EXPECT_EQ(WaitForMultipleObjects(0, one, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(WaitForMultipleObjects(1, nullptr, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(WaitForMultipleObjects(2, withNull, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, many, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(WaitForMultipleObjects(1, one, TRUE, 0), WAIT_FAILED);
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, many, FALSE, 0), WAIT_TIMEOUT);
}

TEST(WaitForMultiple, TimesOutNoEarlierThanAsked) {
  CEvent event(FALSE, TRUE);
  const HANDLE one[] = {event};
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(WaitForMultipleObjects(1, one, FALSE, 30), WAIT_TIMEOUT);
  EXPECT_GE(MillisecondsSince(start), 30);
}

TEST(WaitForMultiple, WakesWhenAnotherThreadSignals) {
  CEvent stop(FALSE, TRUE), run(FALSE, TRUE);
  const HANDLE both[] = {stop, run};
  std::thread setter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    run.SetEvent();
  });
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, INFINITE), WAIT_OBJECT_0 + 1);
  setter.join();
}

// CPU time of the calling thread, in milliseconds.
double ThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

TEST(WaitForMultiple, BlocksWithoutUsingTheProcessor) {
  CEvent never(FALSE, TRUE);
  const HANDLE one[] = {never};
  const double before = ThreadCpuMilliseconds();
  EXPECT_EQ(WaitForMultipleObjects(1, one, FALSE, 300), WAIT_TIMEOUT);
  EXPECT_LT(ThreadCpuMilliseconds() - before, 30) << "a blocked wait must not spin";
}

DWORD ReturnParameter(LPVOID parameter) { return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(parameter)); }

DWORD WaitForGo(LPVOID parameter) {
  static_cast<CEvent*>(parameter)->Lock();
  return 7;
}

struct Relay {
  CEvent go{FALSE, TRUE};
  CEvent done{FALSE, TRUE};
};

DWORD WaitThenReport(LPVOID parameter) {
  auto* relay = static_cast<Relay*>(parameter);
  relay->go.Lock();
  relay->done.SetEvent();
  return 0;
}

TEST(Thread, RunsItsRoutineAndSignalsWithItsExitCode) {
  DWORD id = 0;
  const HANDLE thread = CreateThread(nullptr, 0, ReturnParameter, reinterpret_cast<LPVOID>(42), 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_TRUE(CloseHandle(thread));
}

TEST(Thread, IsStillActiveUntilItEndsAndOutlivesAClosedHandle) {
  CEvent go(FALSE, TRUE);
  const HANDLE thread = CreateThread(nullptr, 0, WaitForGo, &go, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  DWORD code = 0;
  GetExitCodeThread(thread, &code);
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(thread, 10), WAIT_TIMEOUT);
  go.SetEvent();
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  CloseHandle(thread);

  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(CreateThread(nullptr, 4096, ReturnParameter, nullptr, 0, nullptr), nullptr);
  EXPECT_FALSE(CloseHandle(nullptr));
}

TEST(Thread, ASuspendedThreadWaitsForResume) {
  std::atomic<bool> ran{false};
  const HANDLE thread = CreateThread(
      nullptr, 0, [](LPVOID flag) -> DWORD { static_cast<std::atomic<bool>*>(flag)->store(true); return 3; },
      &ran, CREATE_SUSPENDED, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, 50), WAIT_TIMEOUT);
  EXPECT_FALSE(ran);
  EXPECT_EQ(ResumeThread(thread), 1u);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(ResumeThread(thread), 0u);
  EXPECT_EQ(ResumeThread(nullptr), static_cast<DWORD>(-1));
  CloseHandle(thread);
}

TEST(Thread, RunsOnAfterItsHandleIsClosed) {
  Relay relay;
  const HANDLE orphan = CreateThread(nullptr, 0, WaitThenReport, &relay, 0, nullptr);
  ASSERT_NE(orphan, nullptr);
  EXPECT_TRUE(CloseHandle(orphan));  // the thread keeps its own reference
  relay.go.SetEvent();
  EXPECT_TRUE(relay.done.Lock());
}

TEST(CriticalSection, IsRecursiveAndScopedLocksReleaseIt) {
  CCriticalSection section;
  {
    CSingleLock outer(&section, TRUE);
    EXPECT_TRUE(outer.IsLocked());
    CSingleLock inner(&section, TRUE);  // the same thread may take it again
    EXPECT_TRUE(inner.IsLocked());
  }
  std::atomic<bool> taken{false};
  std::thread other([&] {
    CSingleLock lock(&section, TRUE);
    taken = lock.IsLocked();
  });
  other.join();
  EXPECT_TRUE(taken);
  EXPECT_FALSE(section.Lock(5)) << "only waiting without a time-out is supported";
}

}  // namespace
