#pragma once
// What one source says, made ready to show: the source's readings
// (Source.h), the choice among its senders per quantity
// (readings/ReadingSelector.h), and the moment each goes stale. The heading
// above all, and beside it the course and speed over ground, the rate of
// turn (measured, or worked out from the headings: readings/TurnRate.h),
// the steering target, the magnetic variation, and the vessel's last known
// position and the time of its fix (readings/PositionSelector.h). Tells
// its owner whenever what should be shown changes, a position at most once
// a second; knows nothing of the gauge. Main thread only, on Qt's event
// loop.

#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "live/Source.h"
#include "live/readings/PositionSelector.h"
#include "live/readings/ReadingSelector.h"
#include "live/readings/TurnRate.h"

namespace orvane::live {

// What the heading shown is measured against: a true or magnetic heading,
// or, with neither fresh, the true course over ground standing in for it.
enum class HeadingReference { True, Magnetic, CourseOverGround };

struct LiveHeadingState {
  bool valid = false;    // a fresh heading is known
  double degrees = 0;    // the heading shown, or the last one while not valid
  HeadingReference reference = HeadingReference::True;
  bool known = false;    // a heading was ever shown
  std::string source;    // who said it: the sender and the sentence ("udp 10.0.0.5 HEHDT")
  // While not valid, why: the source's own trouble ("connecting to ..."),
  // else "waiting for a heading from ..." or "no heading for 5 s".
  QString problem;
  // Each of these while fresh, nullopt otherwise; each chosen among the
  // senders by its own ReadingSelector, as the heading is:
  std::optional<Reading> course;     // true before magnetic
  std::optional<Reading> speed;      // over ground
  // Measured (NMEA ROT, Signal K), else worked out from the heading
  // holder's headings, its source then "derived from " and theirs.
  std::optional<Reading> rateOfTurn;
  std::optional<Reading> target;     // the steering target, true before magnetic
  std::optional<Reading> variation;  // stale only after kVariationStaleAfter
  // The vessel's last known position, from any source kind, and kept while
  // the heading is stale; nullopt until one has come. It changes at most
  // once a second (PositionSelector.h): a receiver with ten fixes a second
  // wakes the owner once a second, not ten times.
  std::optional<Reading> position;
  bool operator==(const LiveHeadingState&) const = default;
};

class LiveHeadingFeed {
 public:
  // A TCP connection silent for this many stale periods (at least 1 s) is
  // made again.
  static constexpr int kSilentStalePeriods = 3;
  // The variation changes only with the vessel's place: a sender that gave
  // it in the last ten minutes still knows it.
  static constexpr std::chrono::minutes kVariationStaleAfter{10};

  struct Options {
    // How long a reading of any quantity but the variation stays fresh.
    std::chrono::milliseconds staleAfter{5000};
    double linesPerSecond = 10;  // a replayed log's pace
    QByteArray accessToken;      // a Signal K server's (ReadAccessToken)
  };
  using StateHandler = std::function<void(const LiveHeadingState&)>;

  LiveHeadingFeed(const SourceAddress& address, const Options& options, StateHandler onChange);
  ~LiveHeadingFeed();
  LiveHeadingFeed(const LiveHeadingFeed&) = delete;
  LiveHeadingFeed& operator=(const LiveHeadingFeed&) = delete;

  // Opens the source (Source::Open) and tells the first state.
  bool Open(QString* problem);
  const LiveHeadingState& state() const { return state_; }

 private:
  using Clock = ReadingSelector::Clock;
  void Readings(std::span<const Reading> readings);
  // Works out the state at this moment, tells it when it changed, and sets
  // the timer for the next moment it can change without a reading.
  void Update();

  SourceAddress address_;
  Options options_;
  StateHandler onChange_;
  ReadingSelector headings_, courses_, speeds_, rates_, targets_, variations_;
  PositionSelector positions_;
  TurnRateEstimator turnRate_;
  QString sourceProblem_;
  LiveHeadingState state_;
  QTimer staleTimer_;  // for the next moment the state can change without a reading
  Clock::time_point timerDue_;
  std::unique_ptr<Source> source_;  // last: its callbacks reach the members above
};

}  // namespace orvane::live
