#include "app/NavigationPicture.h"

#include <QCoreApplication>
#include <cmath>

#include "live/readings/Variation.h"

using orvane::live::LiveHeadingState;
using orvane::live::North;
using orvane::live::Reading;

namespace {

// Each text is marked where it stands, for lupdate to find.
QString Tr(const char* text) { return QCoreApplication::translate("COrvaneDlg", text); }

// A number as instruments give it, to one decimal, in any locale.
QString OneDecimal(double value) { return QString::number(value, 'f', 1); }

QString NorthWords(North north) { return north == North::True ? Tr(QT_TRANSLATE_NOOP("COrvaneDlg", "true")) : Tr(QT_TRANSLATE_NOOP("COrvaneDlg", "magnetic")); }

// An angle reading on the card's north; nullopt, with why in words, when
// it stands on the other north and no variation is known.
std::optional<double> OnCard(const Reading& reading, North card, const LiveHeadingState& state, const QString& what,
                             QStringList& words) {
  const std::optional<double> variation =
      state.variation ? std::optional<double>(state.variation->value) : std::nullopt;
  const std::optional<double> degrees = orvane::live::OnNorth(reading.value, reading.north, card, variation);
  if (!degrees)
    words << Tr(QT_TRANSLATE_NOOP("COrvaneDlg", "%1 %2\u00B0 %3 is not drawn: no magnetic variation is known"))
                 .arg(what, OneDecimal(reading.value), NorthWords(reading.north));
  return degrees;
}

}  // namespace

North CardNorth(const LiveHeadingState& state) {
  return state.reference == orvane::live::HeadingReference::Magnetic ? North::Magnetic : North::True;
}

NavigationPicture PictureOf(const LiveHeadingState& state, std::optional<UserBug> userBug) {
  NavigationPicture picture;
  const North card = CardNorth(state);
  if (state.speed) picture.speedKnots = state.speed->value;
  const bool underWay = !state.speed || state.speed->value >= orvane::live::kSlowestCourseKnots;
  // Each pattern is filled in one pass: a %1 in a server's words stays as sent.
  if (state.course && underWay) {
    picture.courseDegrees = OnCard(*state.course, card, state, Tr(QT_TRANSLATE_NOOP("COrvaneDlg", "Course over ground")), picture.words);
    if (picture.courseDegrees)
      picture.words << (picture.speedKnots ? Tr(QT_TRANSLATE_NOOP("COrvaneDlg", "Course over ground %1\u00B0 %2 at %3 kn from %4"))
                                                 .arg(OneDecimal(state.course->value), NorthWords(state.course->north),
                                                      OneDecimal(*picture.speedKnots),
                                                      QString::fromStdString(state.course->source))
                                           : Tr(QT_TRANSLATE_NOOP("COrvaneDlg", "Course over ground %1\u00B0 %2 from %3"))
                                                 .arg(OneDecimal(state.course->value), NorthWords(state.course->north),
                                                      QString::fromStdString(state.course->source)));
  } else if (picture.speedKnots) {
    picture.words << Tr(QT_TRANSLATE_NOOP("COrvaneDlg", "Speed over ground %1 kn from %2"))
                         .arg(OneDecimal(*picture.speedKnots), QString::fromStdString(state.speed->source));
  }
  if (state.target) {
    picture.bugDegrees = OnCard(*state.target, card, state, Tr(QT_TRANSLATE_NOOP("COrvaneDlg", "Steering target")), picture.words);
    picture.bugIsTarget = picture.bugDegrees.has_value();
    if (picture.bugIsTarget)
      picture.words << Tr(QT_TRANSLATE_NOOP("COrvaneDlg", "Bug: steering target %1\u00B0 %2 from %3"))
                           .arg(OneDecimal(state.target->value), NorthWords(state.target->north),
                                QString::fromStdString(state.target->source));
  }
  if (!picture.bugIsTarget && userBug) {
    Reading bug = orvane::live::SteeringTargetOf(userBug->degrees, userBug->north, "");
    picture.bugDegrees = OnCard(bug, card, state, Tr(QT_TRANSLATE_NOOP("COrvaneDlg", "Your bug")), picture.words);
    if (picture.bugDegrees)
      picture.words << Tr(QT_TRANSLATE_NOOP("COrvaneDlg", "Bug: %1\u00B0, set by you")).arg(OneDecimal(*picture.bugDegrees));
  }
  if (state.rateOfTurn) {
    picture.rateOfTurn = state.rateOfTurn->value;
    // Judged as said, to a tenth: 0.04 a minute is no turn.
    const double rate = std::round(state.rateOfTurn->value * 10) / 10;
    const QString pattern = rate > 0   ? Tr(QT_TRANSLATE_NOOP("COrvaneDlg", "Turning to starboard %1\u00B0 a minute (%2)"))
                            : rate < 0 ? Tr(QT_TRANSLATE_NOOP("COrvaneDlg", "Turning to port %1\u00B0 a minute (%2)"))
                                       : Tr(QT_TRANSLATE_NOOP("COrvaneDlg", "Not turning: %1\u00B0 a minute (%2)"));
    picture.words << pattern.arg(OneDecimal(std::fabs(rate)), QString::fromStdString(state.rateOfTurn->source));
  }
  return picture;
}

std::optional<UserBug> TurnedBug(std::optional<UserBug> bug, const LiveHeadingState& state, double steps) {
  if (!state.known) return bug;
  const North card = CardNorth(state);
  const std::optional<double> variation =
      state.variation ? std::optional<double>(state.variation->value) : std::nullopt;
  std::optional<double> from;
  if (bug) from = orvane::live::OnNorth(bug->degrees, bug->north, card, variation);
  return UserBug{orvane::live::WrapDegrees(from.value_or(state.degrees) + steps), card};
}
