// What the live face shows beside the heading: marks on the card's own
// north, the other north turned by the variation or not drawn and said why,
// the steering target over the user's bug, the course hidden when too slow,
// and the words of each; the user's bug turned by the keys and the wheel.

#include <gtest/gtest.h>

#include <optional>

#include "app/NavigationPicture.h"

namespace {

using orvane::live::HeadingReference;
using orvane::live::LiveHeadingState;
using orvane::live::North;

LiveHeadingState Heading(HeadingReference reference) {
  LiveHeadingState state;
  state.valid = state.known = true;
  state.degrees = 100;
  state.reference = reference;
  state.source = "HEHDT";
  return state;
}

TEST(NavigationPicture, MarksStandOnTheCardsNorth) {
  const struct {
    const char* name;
    HeadingReference card;
    North courseNorth;
    std::optional<double> variation;  // east positive
    std::optional<double> course;     // on the card, nullopt: not drawn
  } table[] = {
      {"TrueCourseOnATrueCard", HeadingReference::True, North::True, std::nullopt, 123.4},
      {"MagneticCourseOnATrueCardTurnedEast", HeadingReference::True, North::Magnetic, 1.3, 124.7},
      {"MagneticCourseOnATrueCardTurnedWest", HeadingReference::True, North::Magnetic, -3.4, 120.0},
      {"TrueCourseOnAMagneticCard", HeadingReference::Magnetic, North::True, 1.3, 122.1},
      {"NoVariationNoMark", HeadingReference::Magnetic, North::True, std::nullopt, std::nullopt},
      {"TheCourseStandingInIsTrue", HeadingReference::CourseOverGround, North::True, std::nullopt, 123.4},
  };
  for (const auto& row : table) {
    LiveHeadingState state = Heading(row.card);
    state.course = orvane::live::CourseOf(123.4, row.courseNorth, "GPVTG");
    if (row.variation) state.variation = orvane::live::VariationOf(*row.variation, "GPRMC");
    const NavigationPicture picture = PictureOf(state, std::nullopt);
    ASSERT_EQ(picture.courseDegrees.has_value(), row.course.has_value()) << row.name;
    if (row.course) {
      EXPECT_NEAR(*picture.courseDegrees, *row.course, 1e-9) << row.name;
    } else {
      ASSERT_EQ(picture.words.size(), 1) << row.name;
      EXPECT_EQ(picture.words[0], "Course over ground 123.4\u00B0 true is not drawn: no magnetic variation is known");
    }
  }
}

TEST(NavigationPicture, TheTargetIsTheBugOverTheUsersOwn) {
  LiveHeadingState state = Heading(HeadingReference::True);
  EXPECT_EQ(PictureOf(state, std::nullopt).bugDegrees, std::nullopt) << "hidden until set";
  const NavigationPicture yours = PictureOf(state, 95.0);
  EXPECT_EQ(yours.bugDegrees, 95.0);
  EXPECT_FALSE(yours.bugIsTarget);
  EXPECT_EQ(yours.words, QStringList{"Bug: 95.0\u00B0, set by you"});
  state.target = orvane::live::SteeringTargetOf(120, North::True, "APHSC");
  const NavigationPicture target = PictureOf(state, 95.0);
  EXPECT_EQ(target.bugDegrees, 120.0);
  EXPECT_TRUE(target.bugIsTarget);
  EXPECT_EQ(target.words, QStringList{"Bug: steering target 120.0\u00B0 true from APHSC"});
  // A magnetic target with no variation is not drawn: the user's bug shows.
  state.target = orvane::live::SteeringTargetOf(120, North::Magnetic, "APAPB");
  const NavigationPicture unknown = PictureOf(state, 95.0);
  EXPECT_EQ(unknown.bugDegrees, 95.0);
  EXPECT_FALSE(unknown.bugIsTarget);
}

TEST(NavigationPicture, SpeedRateAndTheirWords) {
  LiveHeadingState state = Heading(HeadingReference::True);
  state.course = orvane::live::CourseOf(123, North::True, "GPVTG");
  state.speed = orvane::live::SpeedOf(6.24, "GPVTG");
  state.rateOfTurn = orvane::live::RateOfTurnOf(12, "HEROT");
  NavigationPicture picture = PictureOf(state, std::nullopt);
  EXPECT_EQ(picture.courseDegrees, 123.0);
  EXPECT_EQ(picture.speedKnots, 6.24);
  EXPECT_EQ(picture.rateOfTurn, 12.0);
  EXPECT_EQ(picture.words, (QStringList{"Course over ground 123.0\u00B0 true at 6.2 kn from GPVTG",
                                        "Turning to starboard 12.0\u00B0 a minute (HEROT)"}));
  state.speed = orvane::live::SpeedOf(0.4, "GPVTG");
  state.rateOfTurn = orvane::live::RateOfTurnOf(-0.04, "derived from HEHDT");
  picture = PictureOf(state, std::nullopt);
  EXPECT_EQ(picture.courseDegrees, std::nullopt) << "below 0.5 knots a course is noise";
  EXPECT_EQ(picture.words, (QStringList{"Speed over ground 0.4 kn from GPVTG",
                                        "Not turning: 0.0\u00B0 a minute (derived from HEHDT)"}));
  state.rateOfTurn = orvane::live::RateOfTurnOf(-8.25, "HEROT");
  EXPECT_EQ(PictureOf(state, std::nullopt).words.back(), "Turning to port 8.3\u00B0 a minute (HEROT)");
}

TEST(NavigationPicture, TheUsersBugTurnsFromTheHeadingThroughNorth) {
  EXPECT_EQ(TurnedBug(std::nullopt, 100, 0), 100) << "set to the heading";
  EXPECT_EQ(TurnedBug(std::nullopt, 100, 1), 101);
  EXPECT_EQ(TurnedBug(355.0, 100, 10), 5);
  EXPECT_EQ(TurnedBug(3.0, 100, -10), 353);
}

}  // namespace
