// Choosing what to show of a quantity: for the heading, true before
// magnetic before course over ground, the first source of a kind holding it
// until it goes stale, nothing once everything is stale, and when the
// choice can next change; the other quantities' choices take their own
// readings alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "live/readings/ReadingSelector.h"

namespace orvane::test {
namespace {

using live::North;
using live::Quantity;
using live::Reading;
using live::ReadingSelector;
using std::chrono::milliseconds;
// What a heading reading is measured against, in the scenarios.
enum HeadingReference { T, M, COG };

Reading HeadingReading(double degrees, HeadingReference reference, std::string source) {
  return reference == COG ? live::CourseOf(degrees, North::True, std::move(source))
                          : live::HeadingOf(degrees, reference == T ? North::True : North::Magnetic, std::move(source));
}

// One step of a scenario at a time in milliseconds: a reading offered, or
// (with no source) a check of what is shown; an empty expected source means
// nothing is shown.
struct Step {
  int at;
  const char* source;
  HeadingReference reference;
  double degrees;
  const char* shownSource = nullptr;
};

Step Offer(int at, const char* source, HeadingReference reference, double degrees) {
  return Step{at, source, reference, degrees};
}
Step Shows(int at, const char* source, double degrees) { return Step{at, nullptr, T, degrees, source}; }
Step ShowsNothing(int at) { return Step{at, nullptr, T, 0, ""}; }

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class Choosing : public ::testing::TestWithParam<Scenario> {};

TEST_P(Choosing, ShowsWhatTheRuleSays) {
  const ReadingSelector::Clock::time_point start{};
  ReadingSelector selector = live::HeadingChoice(milliseconds(5000));
  std::vector<Step> steps = GetParam().steps;
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
  for (const Step& step : steps) {
    const auto now = start + milliseconds(step.at);
    if (step.source != nullptr) {
      selector.Offer(HeadingReading(step.degrees, step.reference, step.source), now);
      continue;
    }
    const std::optional<Reading> shown = selector.Shown(now);
    if (std::string(step.shownSource).empty()) {
      EXPECT_FALSE(shown.has_value()) << "at " << step.at << " ms: " << (shown ? shown->source : "");
    } else {
      ASSERT_TRUE(shown.has_value()) << "at " << step.at << " ms";
      EXPECT_EQ(shown->source, step.shownSource) << "at " << step.at << " ms";
      EXPECT_EQ(shown->value, step.degrees) << "at " << step.at << " ms";
    }
  }
}

std::vector<Step> EverySecond(const char* source, HeadingReference reference, double degrees, int from, int to) {
  std::vector<Step> steps;
  for (int at = from; at <= to; at += 1000) steps.push_back(Offer(at, source, reference, degrees));
  return steps;
}

std::vector<Step> Joined(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, Choosing,
    ::testing::Values(
        Scenario{"NothingBeforeAnyReading", {ShowsNothing(0), ShowsNothing(100000)}},
        Scenario{"TrueBeatsMagneticBeatsCourse",
                 {Offer(0, "GPRMC", COG, 30), Shows(0, "GPRMC", 30), Offer(10, "APHDM", M, 20), Shows(10, "APHDM", 20),
                  Offer(20, "HEHDT", T, 10), Shows(20, "HEHDT", 10), Offer(30, "APHDM", M, 21),
                  Offer(40, "GPRMC", COG, 31), Shows(40, "HEHDT", 10)}},
        Scenario{"AStaleTrueHeadingGivesWayToAFreshMagneticOne",
                 Joined({EverySecond("APHDM", M, 20, 0, 9000),
                         {Offer(100, "HEHDT", T, 10), Shows(5099, "HEHDT", 10), Shows(5100, "APHDM", 20)}})},
        Scenario{"TheFirstTalkerHoldsItsReferenceUntilItGoesStale",
                 Joined({EverySecond("HEHDT", T, 10, 0, 3000), EverySecond("IIHDT", T, 20, 10, 20010),
                         EverySecond("HEHDT", T, 11, 9000, 20000),
                         {Shows(500, "HEHDT", 10), Shows(7999, "HEHDT", 10), Shows(8000, "IIHDT", 20),
                          Shows(15000, "IIHDT", 20)}})},
        Scenario{"AStaleHolderGivesWayToTheFreshestTalker",
                 {Offer(0, "HEHDT", T, 10), Offer(2000, "IIHDT", T, 20), Offer(4900, "GPHDT", T, 30),
                  Shows(4999, "HEHDT", 10), Shows(5000, "GPHDT", 30)}},
        Scenario{"EverythingStaleRaisesTheFlagAndAReadingLowersIt",
                 {Offer(0, "HEHDT", T, 10), Offer(1000, "GPRMC", COG, 30), Shows(4999, "HEHDT", 10),
                  Shows(5000, "GPRMC", 30), ShowsNothing(6000), ShowsNothing(60000), Offer(60001, "GPRMC", COG, 33),
                  Shows(60001, "GPRMC", 33)}},
        Scenario{"AHolderStaysThroughAFloodOfOtherTalkers",
                 [] {
                   std::vector<Step> steps{Offer(0, "HEHDT", T, 10)};
                   static std::vector<std::string> names;
                   for (int i = 0; i < 100; ++i) names.push_back("udp peer " + std::to_string(i) + " HEHDT");
                   for (int i = 0; i < 100; ++i) steps.push_back(Offer(1 + i, names[i].c_str(), T, 200 + i));
                   steps.push_back(Offer(200, "HEHDT", T, 12));
                   steps.push_back(Shows(300, "HEHDT", 12));
                   return steps;
                 }()}),
    [](const ::testing::TestParamInfo<Scenario>& scenario) { return std::string(scenario.param.name); });

TEST(ReadingSelector, NamesTheNextMomentASourceGoesStale) {
  const ReadingSelector::Clock::time_point start{};
  ReadingSelector selector = live::HeadingChoice(milliseconds(5000));
  EXPECT_EQ(selector.NextChange(start), std::nullopt);
  selector.Offer(HeadingReading(10, T, "HEHDT"), start);
  selector.Offer(HeadingReading(20, M, "APHDM"), start + milliseconds(1000));
  EXPECT_EQ(selector.NextChange(start + milliseconds(1500)), start + milliseconds(5000));
  EXPECT_EQ(selector.NextChange(start + milliseconds(5000)), start + milliseconds(6000));
  EXPECT_EQ(selector.NextChange(start + milliseconds(6000)), std::nullopt) << "nothing left to go stale";
}

// Beyond eight sources of a reference the one heard from longest ago is
// forgotten, never the holder: once the holder goes stale, the next change
// is when the oldest source still remembered goes stale.
TEST(ReadingSelector, RemembersTheHolderAndTheLatestSevenOthers) {
  const ReadingSelector::Clock::time_point start{};
  ReadingSelector selector = live::HeadingChoice(milliseconds(5000));
  selector.Offer(HeadingReading(10, T, "HEHDT"), start);
  for (int i = 1; i <= 12; ++i)
    selector.Offer(HeadingReading(20.0 + i, T, "talker " + std::to_string(i)), start + milliseconds(i));
  EXPECT_EQ(selector.NextChange(start + milliseconds(12)), start + milliseconds(5000)) << "the holder";
  EXPECT_EQ(selector.NextChange(start + milliseconds(5000)), start + milliseconds(5006)) << "talkers 6 to 12 remain";
}

// Each quantity's choice takes its own readings and no other: a course
// over ground stands in for the heading, yet the course's choice never
// takes a heading; true before magnetic for any angle.
TEST(ReadingSelector, EachChoiceTakesItsOwnQuantity) {
  const ReadingSelector::Clock::time_point start{};
  ReadingSelector courses = live::AngleChoice(Quantity::CourseOverGround, milliseconds(5000));
  ReadingSelector targets = live::AngleChoice(Quantity::SteeringTarget, milliseconds(5000));
  ReadingSelector rates = live::PlainChoice(Quantity::RateOfTurn, milliseconds(5000));
  const Reading offered[] = {live::HeadingOf(10, North::True, "HEHDT"), live::CourseOf(20, North::Magnetic, "GPVTG"),
                             live::SteeringTargetOf(30, North::Magnetic, "APHSC"), live::RateOfTurnOf(-12, "HEROT"),
                             live::CourseOf(21, North::True, "GPVTG"), live::SteeringTargetOf(31, North::True, "APHSC")};
  for (const Reading& reading : offered)
    for (ReadingSelector* selector : {&courses, &targets, &rates}) selector->Offer(reading, start);
  const auto shown = [&](ReadingSelector& selector) {
    const std::optional<Reading> reading = selector.Shown(start + milliseconds(1));
    return reading ? reading->value : -1000.0;
  };
  EXPECT_EQ(shown(courses), 21) << "the true course before the magnetic one";
  EXPECT_EQ(shown(targets), 31);
  EXPECT_EQ(shown(rates), -12);
  EXPECT_FALSE(courses.Shown(start + milliseconds(5000)).has_value()) << "stale after 5 s";
}

}  // namespace
}  // namespace orvane::test
