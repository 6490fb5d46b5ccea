#pragma once
// What the live face shows beside the heading, from the feed's state and
// the user's own heading bug: every mark on the card's own north (the
// heading's; true while the course stands in for it), a mark of the other
// north turned by the magnetic variation, and not drawn without one; the
// bug is the steering target while a source gives one, else the user's.
// With the tip's words for each, and for each mark not drawn, why. Main
// thread; no window.

#include <QString>
#include <QStringList>
#include <optional>

#include "app/LiveSettings.h"
#include "live/LiveHeadingFeed.h"

struct NavigationPicture {
  std::optional<double> courseDegrees;  // the course over ground, at 0.5 knots or more
  std::optional<double> speedKnots;     // the speed over ground
  std::optional<double> bugDegrees;     // the steering target's, else the user's
  bool bugIsTarget = false;             // the bug is a source's steering target
  std::optional<double> rateOfTurn;     // degrees a minute, positive to starboard
  // The tip's lines, in the user's language (context "COrvaneDlg").
  QStringList words;
  bool operator==(const NavigationPicture&) const = default;
};

// The north the card shows for the state's heading.
orvane::live::North CardNorth(const orvane::live::LiveHeadingState& state);

// The picture for state and the user's bug (nullopt while none is set),
// which is turned to the card's north like any other mark.
NavigationPicture PictureOf(const orvane::live::LiveHeadingState& state, std::optional<UserBug> userBug);

// The user's bug turned by steps degrees (any finite number), on the card's
// north: from where it stands on the card, or from the heading when none is
// set or it cannot be shown on the card's north. nullopt, the bug left as
// it was, while no heading has ever been known.
std::optional<UserBug> TurnedBug(std::optional<UserBug> bug, const orvane::live::LiveHeadingState& state, double steps);
