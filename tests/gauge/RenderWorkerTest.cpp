// The render worker's pause, wake and stop protocol, with real threads.

#include <gtest/gtest.h>

#include <pthread.h>
#include <time.h>

#include <chrono>
#include <limits>
#include <thread>

#include "tests/gauge/ProbeGauge.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A gauge past its splash whose worker is started without a window.
class WorkerTest : public ::testing::Test {
 protected:
  void SetUp() override { gauge.splashFrame = 60; }
  void StartWorker() { ASSERT_TRUE(gauge.worker.Start(&gauge.threadData, FALSE)); }
  DWORD ExitCodeAfterStopEvent() {
    gauge.worker.stopEvent.SetEvent();
    EXPECT_EQ(WaitForSingleObject(gauge.worker.thread, 2000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeThread(gauge.worker.thread, &code);
    return code;
  }

  ProbeGauge gauge;
};

TEST_F(WorkerTest, StopWithoutAThreadDoesNothing) {
  gauge.worker.Stop();
  EXPECT_EQ(gauge.worker.thread, nullptr);
  EXPECT_FALSE(IsSet(gauge.worker.stopEvent)) << "a worker never started sets no event";
  StartWorker();
  gauge.worker.Stop();
  gauge.worker.Stop();  // already stopped
  EXPECT_EQ(gauge.worker.thread, nullptr);
}

TEST_F(WorkerTest, APausedWorkerEndsAtOnceWithExitCodeZero) {
  StartWorker();
  ASSERT_TRUE(WaitFor([&] { return gauge.frames == 1 && !IsSet(gauge.worker.runEvent); }));
  EXPECT_EQ(ExitCodeAfterStopEvent(), 0u) << "blocked in the frame wait, it wakes on the stop event";
  gauge.worker.Stop();
  EXPECT_EQ(gauge.worker.thread, nullptr);
  EXPECT_EQ(gauge.frames, 1);
}

TEST_F(WorkerTest, TheStopEventWinsWhenBothAreSet) {
  StartWorker();
  ASSERT_TRUE(WaitFor([&] { return gauge.frames == 1 && !IsSet(gauge.worker.runEvent); }));
  std::this_thread::sleep_for(milliseconds(50));  // past the rest, back in the frame wait
  gauge.worker.stopEvent.SetEvent();
  gauge.worker.runEvent.SetEvent();
  EXPECT_EQ(WaitForSingleObject(gauge.worker.thread, 2000), WAIT_OBJECT_0);
  EXPECT_EQ(gauge.frames, 1) << "no frame after the stop event";
  gauge.worker.Stop();
}

TEST_F(WorkerTest, SettingTheRunEventDoesNotShortenARestButStopDoes) {
  gauge.frameInterval = 300;
  std::atomic<Clock::rep> frameTimes[2] = {0, 0};
  gauge.onFrame = [&] { frameTimes[std::min(gauge.frames.load(), 2) - 1] = Clock::now().time_since_epoch().count(); };
  StartWorker();
  // Frame 1 has paused the worker, which now rests 300 ms.
  ASSERT_TRUE(WaitFor([&] { return gauge.frames == 1 && !IsSet(gauge.worker.runEvent); }));
  gauge.worker.runEvent.SetEvent();  // during that rest
  ASSERT_TRUE(WaitFor([&] { return gauge.frames == 2; }));
  EXPECT_GE(Clock::duration(frameTimes[1] - frameTimes[0]), milliseconds(300));

  // A day's rest: Stop returns only because the stop event cuts it short.
  gauge.frameInterval = 24 * 60 * 60 * 1000;  // read once per thread: takes effect on the next start
  gauge.worker.Stop();
  StartWorker();
  ASSERT_TRUE(WaitFor([&] { return gauge.frames == 3; }));
  gauge.worker.Stop();
  EXPECT_EQ(gauge.worker.thread, nullptr);
}

// A negative interval, read as the wait's unsigned milliseconds, would be a
// rest without end (-1 is the wait's "infinite"): it is no rest at all.
TEST_F(WorkerTest, ANegativeIntervalIsNoRestNotAnEndlessOne) {
  gauge.pauseAsBase = false;  // every frame asks for the next
  for (const int interval : {-1, std::numeric_limits<int>::min()}) {
    gauge.frames = 0;
    gauge.frameInterval = interval;
    StartWorker();
    EXPECT_TRUE(WaitFor([&] { return gauge.frames >= 5; })) << "interval " << interval;
    gauge.worker.Stop();
  }
}

TEST_F(WorkerTest, StopLeavesTheStopEventSetUntilStartWhichSetsTheRunEvent) {
  StartWorker();
  ASSERT_TRUE(WaitFor([&] { return gauge.frames >= 1; }));
  gauge.worker.Stop();
  EXPECT_TRUE(IsSet(gauge.worker.stopEvent));
  gauge.pauseAsBase = false;
  StartWorker();
  EXPECT_FALSE(IsSet(gauge.worker.stopEvent));
  EXPECT_TRUE(IsSet(gauge.worker.runEvent));
  EXPECT_FALSE(gauge.worker.Start(&gauge.threadData, FALSE)) << "a second thread is refused";
  gauge.worker.Stop();
}

struct CountedRecord : ThreadData {
  explicit CountedRecord(int* deletions) : deletions(deletions) {}
  ~CountedRecord() override { ++*deletions; }
  int* deletions;
};

TEST_F(WorkerTest, AnOwnedRecordIsDeletedExactlyOnce) {
  int deletions = 0;
  {
    RenderWorker worker;
    auto* record = new CountedRecord(&deletions);
    record->owner = &gauge;
    ASSERT_TRUE(worker.Start(record, TRUE));
    worker.Stop();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(worker.data, nullptr);
  }
  EXPECT_EQ(deletions, 1) << "the destructor does not delete it again";
  {
    RenderWorker worker;
    auto* record = new CountedRecord(&deletions);
    record->owner = &gauge;
    ASSERT_TRUE(worker.Start(record, TRUE));
  }  // the destructor stops the thread and deletes the record
  EXPECT_EQ(deletions, 2);
}

TEST_F(WorkerTest, AThreadWithoutAWindowEndsWithExitCodeOne) {
  ThreadData empty;
  ASSERT_TRUE(gauge.worker.Start(&empty, FALSE));
  EXPECT_EQ(WaitForSingleObject(gauge.worker.thread, 2000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(gauge.worker.thread, &code);
  EXPECT_EQ(code, 1u);
  gauge.worker.Stop();
  EXPECT_EQ(gauge.worker.thread, nullptr);
}

TEST_F(WorkerTest, AFrameLongerThanTwoSecondsIsWaitedOutNotCutOff) {
  std::atomic<bool> finished{false};
  gauge.onFrame = [&] {
    std::this_thread::sleep_for(milliseconds(2300));
    finished = true;
  };
  StartWorker();
  ASSERT_TRUE(WaitFor([&] { return gauge.frames == 1; }));
  gauge.worker.Stop();
  EXPECT_TRUE(finished) << "Stop returns only once the frame has ended";
  EXPECT_EQ(gauge.worker.thread, nullptr);
  EXPECT_EQ(gauge.frames, 1);
}

double ThreadCpuMilliseconds(pthread_t thread) {
  clockid_t clock;
  if (pthread_getcpuclockid(thread, &clock) != 0) return -1;
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

TEST_F(WorkerTest, APausedWorkerUsesNoProcessorTime) {
  std::atomic<pthread_t> workerThread{};
  gauge.onFrame = [&] { workerThread = pthread_self(); };
  StartWorker();
  ASSERT_TRUE(WaitFor([&] { return gauge.frames == 1 && !IsSet(gauge.worker.runEvent); }));
  std::this_thread::sleep_for(milliseconds(50));
  const double before = ThreadCpuMilliseconds(workerThread);
  std::this_thread::sleep_for(milliseconds(1000));
  const double after = ThreadCpuMilliseconds(workerThread);
  ASSERT_GE(before, 0);
  EXPECT_LT(after - before, 5) << "a paused worker sleeps in a kernel wait";
  gauge.worker.Stop();
}

}  // namespace
