// The live face's navigation marks without drawing: the values the gauge
// keeps, the readout's texts and the description's words, the rate
// pointer's place on its scale, the marks' easing, and where the readout's
// secondary texts go in the strip.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "gauge/Gauge.h"
#include "gauge/NavigationMarks.h"
#include "gauge/ReadoutLayout.h"

using namespace Gdiplus;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
using Marks = NavigationMarks;
using std::nullopt;

TEST(NavigationMarksKept, NonFiniteIsNotSetAndDegreesAreTakenModulo360) {
  const struct {
    Marks given, kept;
  } table[] = {
      {{-10.0, 6.2, 725.0, -12.5}, {350.0, 6.2, 5.0, -12.5}},
      {{360.0, 0.0, -360.0, 0.0}, {0.0, 0.0, 0.0, 0.0}},
      {{kNaN, kInfinity, -kInfinity, kNaN}, {}},
      {{1e-17 - 360, -0.1, 1e9, kInfinity}, {0.0, nullopt, 280.0, nullopt}},  // a negative speed is no speed
      {{123.0, 100000.0, nullopt, 1e9}, {123.0, nullopt, nullopt, 1e9}},       // nor one no vessel makes
  };
  for (const auto& row : table) {
    const Marks kept = NormalisedNavigationMarks(row.given);
    EXPECT_EQ(kept, row.kept) << (row.given.courseDegrees ? *row.given.courseDegrees : -1);
    if (kept.courseDegrees) {
      EXPECT_LT(*kept.courseDegrees, 360);
    }
  }
}

TEST(NavigationReadoutTexts, EachTextWhileItsQuantityIsSet) {
  const struct {
    Marks marks;
    const wchar_t *course, *bug, *rate;
  } table[] = {
      {{123.0, 6.24, 120.0, 12.0}, L"COG 123\u00B0 6.2 kn", L"BUG 120\u00B0", L"ROT +12\u00B0/min"},
      {{359.6, 0.0, 0.4, -12.4}, L"COG 000\u00B0 0.0 kn", L"BUG 000\u00B0", L"ROT -12\u00B0/min"},
      {{7.0, nullopt, nullopt, 0.4}, L"COG 007\u00B0", L"", L"ROT 0\u00B0/min"},
      {{nullopt, 12.35, nullopt, -0.4}, L"SOG 12.3 kn", L"", L"ROT 0\u00B0/min"},  // 12.35 is 12.3499... in binary
      {{nullopt, nullopt, 45.5, 5000.0}, L"", L"BUG 046\u00B0", L"ROT +999\u00B0/min"},
      {{kNaN, kNaN, kNaN, -1e300}, L"", L"", L"ROT -999\u00B0/min"},
      {{}, L"", L"", L""},
  };
  for (const auto& row : table) {
    const NavigationReadout readout = FormatNavigationReadout(row.marks);
    EXPECT_EQ(readout.course, row.course);
    EXPECT_EQ(readout.bug, row.bug);
    EXPECT_EQ(readout.rate, row.rate);
  }
}

TEST(NavigationMarksDescribed, InWordsRoundedAsTheReadoutIs) {
  const struct {
    Marks marks;
    const wchar_t* words;
  } table[] = {
      {{123.0, 6.2, 120.0, 12.0},
       L"course over ground 123 degrees at 6.2 knots, bug 120 degrees, turning to starboard 12 degrees a minute"},
      {{359.7, nullopt, nullopt, -3.6}, L"course over ground 0 degrees, turning to port 4 degrees a minute"},
      {{nullopt, 4.0, 8.0, 0.2}, L"speed over ground 4.0 knots, bug 8 degrees, not turning"},
      {{kNaN, nullopt, nullopt, nullopt}, L""},
  };
  for (const auto& row : table) EXPECT_EQ(DescribeNavigationMarks(row.marks), row.words);
}

TEST(RatePointer, StandsInProportionUpToFullScaleEitherSide) {
  const struct {
    double rate, fullScale, angle;
  } table[] = {
      {0, 30, 0},      {10, 30, 12},       {-20, 30, -24},   {30, 30, 36},          {45, 30, 36},
      {-1e300, 30, -36}, {90, 180, 18},    {-180, 180, -36}, {kNaN, 30, 0},         {10, 0, 0},
      {10, -30, 0},    {10, kNaN, 0},      {10, kInfinity, 0}, {kInfinity, 30, 36},
  };
  for (const auto& row : table)
    EXPECT_DOUBLE_EQ(RatePointerAngle(row.rate, row.fullScale), row.angle) << row.rate << " of " << row.fullScale;
}

// A mark newly set stands at once where it must; one no longer set goes at
// once; one moved eases: the course and the bug the shorter way round the
// card, the rate pointer along its scale.
TEST(MarkEasing, AppearsAtOnceAndEasesAsTheCardDoes) {
  const MarkAngles none;
  const MarkAngles set{350.0, 10.0, -30.0};
  EXPECT_EQ(NextMarkAngles(none, set), set);
  EXPECT_EQ(NextMarkAngles(set, none), none);
  EXPECT_EQ(NextMarkAngles(set, set), set);

  // Course 350 to 10 through north, bug 10 to 19, pointer -30 to -18.
  MarkAngles marks = set;
  const MarkAngles target{10.0, 19.0, -18.0};
  std::vector<double> courses, bugs, rates;
  for (int frame = 0; frame < 100 && !(marks == target); ++frame) {
    marks = NextMarkAngles(marks, target);
    courses.push_back(*marks.course), bugs.push_back(*marks.bug), rates.push_back(*marks.rate);
  }
  EXPECT_EQ(courses, (std::vector<double>{353, 356, 359, 2, 5, 10}));
  EXPECT_EQ(bugs, (std::vector<double>{13, 16, 19, 19, 19, 19}));
  EXPECT_EQ(rates, (std::vector<double>{-27, -24, -21, -18, -18, -18}));
  // Each mark on its own: one set while the others stay away.
  EXPECT_EQ(NextMarkAngles(MarkAngles{100.0, nullopt, nullopt}, MarkAngles{100.0, 40.0, nullopt}),
            (MarkAngles{100.0, 40.0, nullopt}));
}

// Texts half a cell wide a character: the layout from widths alone.
float FakeWidth(const std::wstring& text, int size) { return static_cast<float>(text.size()) * size * 0.5f; }

TEST(SecondaryReadoutLayout, FitsTheLargestSizeShrinksThenGivesUpTheLastText) {
  const std::vector<std::wstring> three{L"COG 123 6.2 kn", L"BUG 120", L"ROT +12/min"};  // 14, 7 and 11 characters
  const struct {
    const char* name;
    RectF area;
    std::vector<std::wstring> texts;
    int size;                       // the size they all come in, 0 for none placed
    std::vector<std::size_t> shown; // their indices, in order
    int lines;
  } table[] = {
      {"one line at the largest", RectF(100, 0, 400, 40), three, 20, {0, 1, 2}, 1},
      {"two lines at the largest", RectF(100, 0, 200, 40), three, 20, {0, 1, 2}, 2},
      {"one line, smaller", RectF(100, 0, 250, 18), three, 14, {0, 1, 2}, 1},
      {"two lines, smaller", RectF(100, 0, 130, 40), three, 13, {0, 1, 2}, 2},
      {"three lines, smaller still", RectF(100, 0, 120, 40), three, 13, {0, 1, 2}, 3},
      {"the rate given up", RectF(100, 0, 120, 12), three, 10, {0, 1}, 1},
      {"the course alone", RectF(100, 0, 90, 12), three, 12, {0}, 1},
      {"no room at all", RectF(100, 0, 40, 40), three, 0, {}, 0},
      {"too low for any line", RectF(100, 0, 400, 9), three, 0, {}, 0},
      {"empty texts left out", RectF(100, 0, 400, 40), {L"", L"BUG 120", L""}, 20, {1}, 1},
  };
  for (const auto& row : table) {
    const std::vector<PlacedText> placed = LayOutSecondaryTexts(row.area, 20, 10, row.texts, FakeWidth);
    std::vector<std::size_t> shown;
    std::vector<float> lineTops;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const PlacedText& text = placed[i];
      shown.push_back(text.index);
      EXPECT_EQ(text.fontSize, row.size) << row.name;
      EXPECT_FLOAT_EQ(text.box.Width, FakeWidth(row.texts[text.index], text.fontSize)) << row.name;
      EXPECT_FLOAT_EQ(text.box.Height, static_cast<float>(text.fontSize)) << row.name;
      EXPECT_GE(text.box.X, row.area.X) << row.name;
      EXPECT_LE(text.box.X + text.box.Width, row.area.X + row.area.Width) << row.name;
      EXPECT_GE(text.box.Y, row.area.Y) << row.name;
      EXPECT_LE(text.box.Y + text.box.Height, row.area.Y + row.area.Height) << row.name;
      for (std::size_t j = 0; j < i; ++j) {
        const RectF& a = placed[j].box;
        const bool apart = a.X + a.Width <= text.box.X || text.box.X + text.box.Width <= a.X ||
                           a.Y + a.Height <= text.box.Y || text.box.Y + text.box.Height <= a.Y;
        EXPECT_TRUE(apart) << row.name << ": text " << i << " over text " << j;
      }
      if (lineTops.empty() || lineTops.back() != text.box.Y) lineTops.push_back(text.box.Y);
    }
    EXPECT_EQ(shown, row.shown) << row.name;
    EXPECT_EQ(static_cast<int>(lineTops.size()), row.lines) << row.name;
    if (!placed.empty()) {  // the block of lines centred in the area's height
      const float top = placed.front().box.Y, bottom = placed.back().box.Y + placed.back().box.Height;
      EXPECT_NEAR(top - row.area.Y, row.area.Y + row.area.Height - bottom, 1e-4) << row.name;
    }
  }
}

}  // namespace
