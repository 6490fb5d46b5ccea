// Choosing the position to show: the first source holds it while it keeps
// delivering, the position stays when every source is silent, and what is
// shown changes at most once a second, the latest position losing no more
// than a second.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "live/readings/PositionSelector.h"

namespace orvane::test {
namespace {

using PositionReading = live::Reading;
using live::PositionSelector;
using std::chrono::milliseconds;
using std::chrono::seconds;

PositionReading At(const char* source, double latitude) { return live::PositionOf(live::Fix{latitude, 0, std::nullopt}, source); }

// Drives a selector as the feed does: it looks after each reading, and at
// each moment NextChange names (the feed's timer); records each change.
class Looking {
 public:
  struct Change {
    milliseconds at;
    PositionReading shown;
  };

  void Offer(milliseconds at, const PositionReading& reading) {
    Until(at);
    selector_.Offer(reading, start_ + at);
    Look(at);
  }
  // Lets time pass to at, with the timer's looks on the way.
  void Until(milliseconds at) {
    while (const std::optional<PositionSelector::Clock::time_point> due = selector_.NextChange()) {
      if (*due > start_ + at) break;
      Look(std::chrono::duration_cast<milliseconds>(*due - start_));
    }
  }
  std::optional<PositionReading> Shown(milliseconds at) {
    Until(at);
    return selector_.Shown(start_ + at);
  }
  const std::vector<Change>& changes() const { return changes_; }

 private:
  void Look(milliseconds at) {
    const std::optional<PositionReading> shown = selector_.Shown(start_ + at);
    if (shown && (changes_.empty() || changes_.back().shown != *shown)) changes_.push_back(Change{at, *shown});
  }

  const PositionSelector::Clock::time_point start_{};
  PositionSelector selector_;
  std::vector<Change> changes_;
};

// One source's positions, of latitudes 0, 1, 2 ..., one every interval, and
// a minute more: the changes they made.
std::vector<Looking::Change> Paced(milliseconds every, int count) {
  Looking looking;
  for (int i = 0; i < count; ++i) looking.Offer(every * i, At("GPGGA", i));
  looking.Until(every * count + seconds(60));
  return looking.changes();
}

TEST(PositionSelector, NothingBeforeAnyPositionAndTheFirstAtOnce) {
  Looking looking;
  EXPECT_EQ(looking.Shown(milliseconds(0)), std::nullopt);
  EXPECT_EQ(looking.Shown(seconds(3600)), std::nullopt);
  looking.Offer(seconds(3600), At("GPRMC", 1));
  ASSERT_EQ(looking.changes().size(), 1u);
  EXPECT_EQ(looking.changes()[0].at, seconds(3600));
}

// Ten positions a second for 10 s: a change at 0, 1, ... 10 s, each to the
// latest that came before it (the one of 0.9 s at 1 s, ... the last one, of
// 9.9 s, at 10 s).
TEST(PositionSelector, TenPositionsASecondChangeWhatIsShownOnceASecond) {
  const std::vector<Looking::Change> changes = Paced(milliseconds(100), 100);
  ASSERT_EQ(changes.size(), 11u);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].at, seconds(i)) << i;
    EXPECT_EQ(changes[i].shown.fix.latitude, i == 0 ? 0.0 : 10.0 * static_cast<double>(i) - 1) << i;
  }
}

// A position a second that comes a little early each time: every one is
// shown, none more than a second after it came.
TEST(PositionSelector, APositionASecondIsNeverLost) {
  const std::vector<Looking::Change> changes = Paced(milliseconds(999), 20);
  ASSERT_EQ(changes.size(), 20u);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].shown.fix.latitude, static_cast<double>(i));
    EXPECT_LE(changes[i].at - milliseconds(999 * i), seconds(1)) << i;
    if (i > 0) {
      EXPECT_GE(changes[i].at - changes[i - 1].at, seconds(1)) << i;
    }
  }
}

TEST(PositionSelector, APositionStaysWhenEverySourceIsSilentAndTheSameOneChangesNothing) {
  Looking looking;
  looking.Offer(milliseconds(0), At("GPRMC", 5));
  looking.Offer(milliseconds(500), At("GPRMC", 5));
  looking.Offer(milliseconds(5000), At("GPRMC", 5));
  ASSERT_EQ(looking.Shown(seconds(24 * 3600)), At("GPRMC", 5));
  EXPECT_EQ(looking.changes().size(), 1u);
}

// The first source holds the position while it delivers within 30 s; the
// others are noted, and the freshest takes over once the holder is silent
// for 30 s.
TEST(PositionSelector, TheFirstSourceHoldsItWhileItKeepsDelivering) {
  Looking looking;
  for (int s = 0; s <= 80; ++s) {
    if (s % 2 == 0 && (s <= 20 || s >= 52)) looking.Offer(seconds(s), At("GPRMC", 1));
    if (s % 2 == 1) looking.Offer(seconds(s), At("udp 127.0.0.1 GNRMC", 2));
    if (s == 25) looking.Offer(seconds(s), At("IIGLL", 3));
    // GPRMC's last before its silence came at 20 s: it holds until 50 s.
    if (s == 49) {
      EXPECT_EQ(looking.Shown(seconds(s)), At("GPRMC", 1));
    }
    if (s == 51) {
      EXPECT_EQ(looking.Shown(seconds(s)), At("udp 127.0.0.1 GNRMC", 2)) << "the freshest takes over";
    }
  }
  EXPECT_EQ(looking.Shown(seconds(80)), At("udp 127.0.0.1 GNRMC", 2)) << "GPRMC is back, but the new holder keeps it";
  ASSERT_EQ(looking.changes().size(), 2u);
  EXPECT_EQ(looking.changes()[1].at, seconds(51));
}

// However many sources come and go, eight are remembered, never the holder
// forgotten: it keeps the position through a flood of others.
TEST(PositionSelector, AHolderStaysThroughAFloodOfOtherSources) {
  Looking looking;
  looking.Offer(milliseconds(0), At("GPRMC", 1));
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) names.push_back("udp peer " + std::to_string(i) + " GPRMC");
  for (int i = 0; i < 100; ++i) looking.Offer(milliseconds(10 + i), At(names[i].c_str(), 100 + i));
  looking.Offer(seconds(20), At("GPRMC", 2));
  EXPECT_EQ(looking.Shown(seconds(25)), At("GPRMC", 2));
}

}  // namespace
}  // namespace orvane::test
