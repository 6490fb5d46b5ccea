#include "gauge/NavigationMarks.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <initializer_list>

#include "platform/resources/Translation.h"

namespace {

constexpr double kFullTurn = 360;
constexpr double kFastestKnots = 100000;
constexpr long kLargestRateShown = 999;

std::optional<double> Finite(const std::optional<double>& value) {
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<double> Degrees(const std::optional<double>& value) {
  const std::optional<double> finite = Finite(value);
  if (!finite) return std::nullopt;
  double degrees = std::fmod(*finite, kFullTurn);
  if (degrees < 0) degrees += kFullTurn;
  // A hair below zero comes back as 360 itself.
  return degrees >= kFullTurn ? 0.0 : degrees;
}

// The pattern with %1, %2 ... replaced by the arguments in one pass: a "%"
// in an argument stays as it is.
std::wstring FilledIn(const std::wstring& pattern, std::initializer_list<std::wstring> arguments) {
  std::wstring text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::size_t index = i + 1 < pattern.size() ? static_cast<std::size_t>(pattern[i + 1] - L'1') : 0;
    if (pattern[i] == L'%' && i + 1 < pattern.size() && index < arguments.size()) {
      text += *(arguments.begin() + index);
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

// Whole degrees of a heading-like angle, 359.6 being 0.
long WholeDegrees(double degrees) { return std::lround(degrees) % 360; }

std::wstring ThreeDigits(double degrees) {
  wchar_t text[8];
  std::swprintf(text, 8, L"%03ld", WholeDegrees(degrees));
  return text;
}

std::wstring Number(long value) { return std::to_wstring(value); }

std::wstring Tenths(double value) {
  wchar_t text[16];
  std::swprintf(text, 16, L"%.1f", value);
  return text;
}

long WholeRate(double rate) {
  return std::lround(std::clamp(rate, -static_cast<double>(kLargestRateShown), static_cast<double>(kLargestRateShown)));
}

}  // namespace

NavigationMarks NormalisedNavigationMarks(const NavigationMarks& marks) {
  NavigationMarks normal;
  normal.courseDegrees = Degrees(marks.courseDegrees);
  normal.bugDegrees = Degrees(marks.bugDegrees);
  normal.rateOfTurn = Finite(marks.rateOfTurn);
  if (const std::optional<double> speed = Finite(marks.speedKnots); speed && *speed >= 0 && *speed < kFastestKnots)
    normal.speedKnots = speed;
  return normal;
}

double RatePointerAngle(double rateOfTurn, double fullScale) {
  if (std::isnan(rateOfTurn) || !std::isfinite(fullScale) || fullScale <= 0) return 0;
  return std::clamp(rateOfTurn / fullScale, -1.0, 1.0) * kRateScaleArc;
}

NavigationReadout FormatNavigationReadout(const NavigationMarks& marks) {
  const NavigationMarks m = NormalisedNavigationMarks(marks);
  NavigationReadout readout;
  if (m.courseDegrees && m.speedKnots)
    readout.course = FilledIn(Translated("CGauge", "COG %1\u00B0 %2 kn"), {ThreeDigits(*m.courseDegrees), Tenths(*m.speedKnots)});
  else if (m.courseDegrees)
    readout.course = FilledIn(Translated("CGauge", "COG %1\u00B0"), {ThreeDigits(*m.courseDegrees)});
  else if (m.speedKnots)
    readout.course = FilledIn(Translated("CGauge", "SOG %1 kn"), {Tenths(*m.speedKnots)});
  if (m.bugDegrees) readout.bug = FilledIn(Translated("CGauge", "BUG %1\u00B0"), {ThreeDigits(*m.bugDegrees)});
  if (m.rateOfTurn) {
    const long rate = WholeRate(*m.rateOfTurn);
    readout.rate = FilledIn(Translated("CGauge", "ROT %1\u00B0/min"), {(rate > 0 ? L"+" : L"") + Number(rate)});
  }
  return readout;
}

std::wstring DescribeNavigationMarks(const NavigationMarks& marks) {
  const NavigationMarks m = NormalisedNavigationMarks(marks);
  std::wstring words;
  const auto add = [&words](const std::wstring& part) { words += (words.empty() ? L"" : L", ") + part; };
  if (m.courseDegrees && m.speedKnots)
    add(FilledIn(Translated("CGauge", "course over ground %1 degrees at %2 knots"),
                 {Number(WholeDegrees(*m.courseDegrees)), Tenths(*m.speedKnots)}));
  else if (m.courseDegrees)
    add(FilledIn(Translated("CGauge", "course over ground %1 degrees"), {Number(WholeDegrees(*m.courseDegrees))}));
  else if (m.speedKnots)
    add(FilledIn(Translated("CGauge", "speed over ground %1 knots"), {Tenths(*m.speedKnots)}));
  if (m.bugDegrees) add(FilledIn(Translated("CGauge", "bug %1 degrees"), {Number(WholeDegrees(*m.bugDegrees))}));
  if (m.rateOfTurn) {
    const long rate = WholeRate(*m.rateOfTurn);
    if (rate > 0)
      add(FilledIn(Translated("CGauge", "turning to starboard %1 degrees a minute"), {Number(rate)}));
    else if (rate < 0)
      add(FilledIn(Translated("CGauge", "turning to port %1 degrees a minute"), {Number(-rate)}));
    else
      add(Translated("CGauge", "not turning"));
  }
  return words;
}
