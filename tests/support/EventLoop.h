#pragma once
// Driving the main thread's events from a test: waiting for a condition,
// and running a modal dialog while the test acts inside its loop.

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>

namespace orvane::test {

// Handles the main thread's events until the condition holds or the time is
// up; answers the condition.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Runs dialog.DoModal() and, once its loop runs, whileOpen. A dialog that
// whileOpen leaves open is ended with leftOpen right after, so a failing
// test never hangs. Answers what DoModal returned.
template <typename Dialog>
auto RunModal(Dialog& dialog, std::function<void()> whileOpen, int leftOpen = -2) {
  QObject running;  // nothing queued here outlives this call
  QTimer::singleShot(0, &running, [&dialog, &running, whileOpen, leftOpen] {
    whileOpen();
    // Once a dialog ended by whileOpen has left its loop this never runs.
    QTimer::singleShot(0, &running, [&dialog, leftOpen] { dialog.EndDialog(leftOpen); });
  });
  return dialog.DoModal();
}

}  // namespace orvane::test
