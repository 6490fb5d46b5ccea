#include "live/LiveHeadingFeed.h"

#include <algorithm>

namespace orvane::live {

namespace {

// The sooner of two moments, either perhaps missing.
std::optional<ReadingSelector::Clock::time_point> Sooner(std::optional<ReadingSelector::Clock::time_point> a,
                                                         std::optional<ReadingSelector::Clock::time_point> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

}  // namespace

LiveHeadingFeed::LiveHeadingFeed(const SourceAddress& address, const Options& options, StateHandler onChange)
    : address_(address),
      options_(options),
      onChange_(std::move(onChange)),
      headings_(HeadingChoice(options.staleAfter)),
      courses_(AngleChoice(Quantity::CourseOverGround, options.staleAfter)),
      speeds_(PlainChoice(Quantity::SpeedOverGround, options.staleAfter)),
      rates_(PlainChoice(Quantity::RateOfTurn, options.staleAfter)),
      targets_(AngleChoice(Quantity::SteeringTarget, options.staleAfter)),
      variations_(PlainChoice(Quantity::MagneticVariation, kVariationStaleAfter)) {
  staleTimer_.setSingleShot(true);
  staleTimer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&staleTimer_, &QTimer::timeout, &staleTimer_, [this] { Update(); });
  Source::Sink sink;
  sink.readings = [this](std::span<const Reading> readings) { Readings(readings); };
  sink.status = [this](const QString& problem) {
    sourceProblem_ = problem;
    Update();
  };
  SourceOptions sourceOptions;
  sourceOptions.linesPerSecond = options.linesPerSecond;
  sourceOptions.accessToken = options.accessToken;
  sourceOptions.silenceLimit = std::max(std::chrono::milliseconds(1000), options.staleAfter * kSilentStalePeriods);
  source_ = MakeSource(address, sourceOptions, std::move(sink));
}

LiveHeadingFeed::~LiveHeadingFeed() { source_.reset(); }

bool LiveHeadingFeed::Open(QString* problem) {
  if (!source_->Open(problem)) return false;
  Update();
  return true;
}

void LiveHeadingFeed::Readings(std::span<const Reading> readings) {
  const auto now = Clock::now();
  for (const Reading& reading : readings) {
    switch (reading.quantity) {
      case Quantity::Heading:
      case Quantity::CourseOverGround:
        headings_.Offer(reading, now);
        if (reading.quantity == Quantity::CourseOverGround) courses_.Offer(reading, now);
        // The rate is worked out from the headings of the holder alone: a
        // second compass that disagrees would read as a turn.
        if (const std::optional<Reading> shown = headings_.Shown(now);
            shown && shown->quantity == Quantity::Heading && shown->source == reading.source &&
            shown->north == reading.north && reading.quantity == Quantity::Heading)
          turnRate_.Add(reading.source, reading.north, reading.value, now);
        break;
      case Quantity::SpeedOverGround: speeds_.Offer(reading, now); break;
      case Quantity::RateOfTurn: rates_.Offer(reading, now); break;
      case Quantity::SteeringTarget: targets_.Offer(reading, now); break;
      case Quantity::MagneticVariation: variations_.Offer(reading, now); break;
      case Quantity::Position: positions_.Offer(reading, now); break;
    }
  }
  Update();
}

void LiveHeadingFeed::Update() {
  const auto now = Clock::now();
  LiveHeadingState next = state_;
  if (const std::optional<Reading> shown = headings_.Shown(now)) {
    next.valid = next.known = true;
    next.degrees = shown->value;
    next.reference = shown->quantity == Quantity::CourseOverGround ? HeadingReference::CourseOverGround
                     : shown->north == North::True                 ? HeadingReference::True
                                                                   : HeadingReference::Magnetic;
    next.source = shown->source;
    next.problem.clear();
  } else {
    next.valid = false;
    if (!sourceProblem_.isEmpty())
      next.problem = sourceProblem_;
    else if (!next.known)
      next.problem = QStringLiteral("waiting for a heading from %1").arg(DescribeSource(address_));
    else
      next.problem = QStringLiteral("no heading for %1 s")
                         .arg(std::chrono::duration<double>(options_.staleAfter).count());
  }
  next.course = courses_.Shown(now);
  next.speed = speeds_.Shown(now);
  next.target = targets_.Shown(now);
  next.variation = variations_.Shown(now);
  next.rateOfTurn = rates_.Shown(now);
  std::optional<Clock::time_point> change;
  const bool headingOfTheRate = next.reference != HeadingReference::CourseOverGround &&
                                (next.reference == HeadingReference::True) == (turnRate_.north() == North::True);
  if (!next.rateOfTurn && next.valid && next.source == turnRate_.source() && headingOfTheRate)
    if (const std::optional<double> derived = turnRate_.DegreesPerMinute(now)) {
      next.rateOfTurn = RateOfTurnOf(*derived, "derived from " + turnRate_.source());
      change = turnRate_.StaleAt();
    }
  next.position = positions_.Shown(now);
  // Readings only move staleness later: a timer set for an earlier moment
  // fires, finds nothing changed, and is set again. A position held back
  // may be due sooner than the timer: then it is set for that.
  for (const ReadingSelector* selector : {&headings_, &courses_, &speeds_, &rates_, &targets_, &variations_})
    change = Sooner(change, selector->NextChange(now));
  change = Sooner(change, positions_.NextChange());
  if (change && (!staleTimer_.isActive() || *change < timerDue_)) {
    timerDue_ = *change;
    staleTimer_.start(std::chrono::ceil<std::chrono::milliseconds>(*change - now) + std::chrono::milliseconds(1));
  }
  if (next == state_) return;
  state_ = next;
  onChange_(state_);
}

}  // namespace orvane::live
