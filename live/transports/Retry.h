#pragma once
// Private to live/: trying a source again after it failed or went away,
// after a pause that grows with each failure in a row (RetryPauseMs), and
// telling the user why nothing comes meanwhile. Main thread only.

#include <QTimer>
#include <functional>

#include "live/Source.h"

#include <QString>

namespace orvane::live {

class Retry {
 public:
  explicit Retry(std::function<void()> tryAgain) : tryAgain_(std::move(tryAgain)) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { tryAgain_(); });
  }

  // what failed and why, for status. However many signals tell of the
  // same failure, one retry is due.
  void Failed(const std::function<void(const QString&)>& status, const QString& what, const QString& why) {
    if (timer_.isActive()) return;
    const int pause = RetryPauseMs(++attempts_);
    status(QStringLiteral("%1: %2; trying again in %3 s").arg(what, why).arg(pause / 1000));
    timer_.start(pause);
  }
  // The source works again: the next failure waits the shortest pause.
  void Succeeded() { attempts_ = 0; }

 private:
  std::function<void()> tryAgain_;
  QTimer timer_;
  int attempts_ = 0;
};

}  // namespace orvane::live
