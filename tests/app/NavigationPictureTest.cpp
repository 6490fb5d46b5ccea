// What the live face shows beside the heading: marks on the card's own
// north, the other north turned by the variation or not drawn and said why,
// the steering target over the user's bug, the course hidden when too slow,
// and the words of each; the user's bug turned by the keys and the wheel.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "app/NavigationPicture.h"

void PrintTo(const UserBug& bug, std::ostream* out) {
  *out << bug.degrees << (bug.north == orvane::live::North::True ? " true" : " magnetic");
}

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
  const NavigationPicture yours = PictureOf(state, UserBug{95.0, North::True});
  EXPECT_EQ(yours.bugDegrees, 95.0);
  EXPECT_FALSE(yours.bugIsTarget);
  EXPECT_EQ(yours.words, QStringList{"Bug: 95.0\u00B0, set by you"});
  state.target = orvane::live::SteeringTargetOf(120, North::True, "APHSC");
  const NavigationPicture target = PictureOf(state, UserBug{95.0, North::True});
  EXPECT_EQ(target.bugDegrees, 120.0);
  EXPECT_TRUE(target.bugIsTarget);
  EXPECT_EQ(target.words, QStringList{"Bug: steering target 120.0\u00B0 true from APHSC"});
  // A magnetic target with no variation is not drawn: the user's bug shows.
  state.target = orvane::live::SteeringTargetOf(120, North::Magnetic, "APAPB");
  const NavigationPicture unknown = PictureOf(state, UserBug{95.0, North::True});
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

// The user's bug keeps the north it was set on: a card that turns from
// true to magnetic shows it turned by the variation, or not at all without
// one; turned again, it is set anew on the card's north.
TEST(NavigationPicture, TheUsersBugKeepsItsNorth) {
  LiveHeadingState state = Heading(HeadingReference::Magnetic);
  const UserBug bug{90, North::True};
  EXPECT_EQ(PictureOf(state, bug).bugDegrees, std::nullopt);
  EXPECT_EQ(PictureOf(state, bug).words,
            QStringList{"Your bug 90.0\u00B0 true is not drawn: no magnetic variation is known"});
  state.variation = orvane::live::VariationOf(10, "GPRMC");
  EXPECT_EQ(PictureOf(state, bug).bugDegrees, 80.0) << "90 true is 80 magnetic at 10 east";
  EXPECT_EQ(TurnedBug(bug, state, 1), (UserBug{81, North::Magnetic}));
}

TEST(NavigationPicture, TheUsersBugTurnsFromTheHeadingThroughNorth) {
  LiveHeadingState state = Heading(HeadingReference::True);
  EXPECT_EQ(TurnedBug(std::nullopt, state, 0), (UserBug{100, North::True})) << "set to the heading";
  EXPECT_EQ(TurnedBug(std::nullopt, state, 1), (UserBug{101, North::True}));
  EXPECT_EQ(TurnedBug(UserBug{355, North::True}, state, 10), (UserBug{5, North::True}));
  EXPECT_EQ(TurnedBug(UserBug{3, North::True}, state, -10), (UserBug{353, North::True}));
  // A magnetic bug with no variation to carry it starts again at the heading.
  EXPECT_EQ(TurnedBug(UserBug{3, North::Magnetic}, state, 1), (UserBug{101, North::True}));
  // Before any heading, nothing to set it from: the bug stays as it was.
  EXPECT_EQ(TurnedBug(std::nullopt, LiveHeadingState(), 0), std::nullopt);
  EXPECT_EQ(TurnedBug(UserBug{3, North::True}, LiveHeadingState(), 5), (UserBug{3, North::True}));
}

}  // namespace
