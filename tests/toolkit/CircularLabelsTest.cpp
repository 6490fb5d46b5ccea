// The circular label painter and the comma list.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/Pixels.h"
#include "toolkit/CircularLabels.h"
#include "toolkit/Surface.h"

using namespace Gdiplus;
using namespace GaugeV3;

namespace {

// Checks the circular label code, from its pure helpers to whole paints on a bitmap.
// SplitCommaList builds label lists, LabelTurn and LabelDistance work out each label's rotation
// and its distance from the centre, and LabelCentre turns that distance into a point.
// GPaintStringCircular::Paint then pairs labels with angles by index and draws them. The painting
// tests read results back from pixels with FindInk against a white background at tolerance 60, and
// several of them check that Paint leaves font.gdiplusFont null afterwards, whatever it drew.
TEST(SplitCommaList, KeepsSpacesAndEmptyItems) {
  struct Case {
    std::wstring text;
    std::vector<std::wstring> items;
  } cases[] = {
      {L"x,,y", {L"x", L"", L"y"}},
      {L" x , y ", {L" x ", L" y "}},
      {L"", {L""}},
      {L"x,", {L"x", L""}},
      {L",", {L"", L""}},
      {L"S,21,24,W,30,33,N,3,6,E,12,15", {L"S", L"21", L"24", L"W", L"30", L"33", L"N", L"3", L"6", L"E", L"12", L"15"}},
  };
  for (const Case& c : cases) {
    // The list starts with one item so each case proves SplitCommaList appends behind existing
    // items instead of clearing them; an empty text still yields one empty item, as the third case
    // shows.
    std::vector<std::wstring> list{L"kept"};
    SplitCommaList(c.text, list);
    ASSERT_EQ(list.size(), c.items.size() + 1);
    EXPECT_EQ(list.front(), L"kept") << "appended, not cleared";
    for (size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(list[i + 1], c.items[i]);
  }
}

// Traced from the cases: Horizontal always gives 0, Inward keeps the angle, and Outward adds 180
// (90 gives 270). Readable adds 180 for 100, 180 and 269.5 but keeps 45, 270 and -100. The unknown
// orientation 7 gives 0.
TEST(LabelTurn, EveryOrientation) {
  struct Case {
    int orientation;
    float angle, turn;
  } cases[] = {
      {Horizontal, 123, 0},  {Outward, 180, 360},  {Outward, 0, 180},      {Outward, 90, 270},
      {Inward, 33, 33},      {Readable, 45, 45},   {Readable, 100, 280},   {Readable, 269.5f, 449.5f},
      {Readable, 270, 270},  {Readable, 180, 360}, {Readable, -100, -100}, {7, 45, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(LabelTurn(c.orientation, c.angle), c.turn) << c.orientation << " " << c.angle;
}

TEST(LabelDistance, TurnedAndLevelLabels) {
  GPaintStringCircular painter;
  painter.orientation = Outward;
  // The expected value is sqrt(r² - (w/2)²) - h/2: sqrt(100² - 10²) ≈ 99.50, less half the height
  // 12, gives about 87.50.
  const float inside = painter.LabelDistance(Inside, 180, 100, 20, 24);
  EXPECT_NEAR(inside, std::sqrt(100.0 * 100 - 10 * 10) - 12, 1e-4);
  // OnCircle puts the centre on the radius itself, and Outside adds half the height: 100 + 20 / 2
  // = 110.
  EXPECT_FLOAT_EQ(painter.LabelDistance(OnCircle, 0, 100, 20, 24), 100);
  EXPECT_FLOAT_EQ(painter.LabelDistance(Outside, 0, 100, 30, 20), 110);
  // An unknown placement gives 0 for a turned label. A half-width of 125 against radius 100 leaves
  // a negative square root, so the result is NaN, which later tests show Paint skips.
  EXPECT_FLOAT_EQ(painter.LabelDistance(9, 0, 100, 30, 20), 0);
  EXPECT_TRUE(std::isnan(painter.LabelDistance(Inside, 0, 100, 250, 20))) << "wider than the circle";

  painter.orientation = Horizontal;
  // For a level label the expected Inside distance is sqrt(10000 + 125 - 1000), about 95.52, which
  // is less than the radius.
  EXPECT_NEAR(painter.LabelDistance(Inside, 0, 100, 20, 10), std::sqrt(100.0 * 100 + 125 - 1000), 0.01);
  EXPECT_FLOAT_EQ(painter.LabelDistance(OnCircle, 45, 100, 20, 10), 100);
  // Outside puts the corner facing the centre on the circle: farther out.
  EXPECT_GT(painter.LabelDistance(Outside, 0, 100, 20, 10), 100);
  // The fraction of a degree counts in both cases.
  EXPECT_NE(painter.LabelDistance(Inside, 30, 100, 20, 10), painter.LabelDistance(Inside, 30.5f, 100, 20, 10));

  // An unknown orientation gives 0 here, which puts the label on the centre.
  painter.orientation = 7;
  EXPECT_EQ(painter.LabelDistance(Inside, 0, 100, 20, 10), 0);

  // Level labels take an unknown placement as Outside.
  painter.orientation = Horizontal;
  // For Horizontal, placement 9 must match Outside exactly, unlike the turned case where it gives
  // 0.
  EXPECT_EQ(painter.LabelDistance(9, 30, 100, 20, 10), painter.LabelDistance(Outside, 30, 100, 20, 10));
}

TEST(LabelCentre, LiesOnTheRayOfTheAngle) {
  // This is the same Inside distance as the turned case above, so each expected point lies 87.5
  // from (100, 100).
  const float d = std::sqrt(100.0f * 100 - 10 * 10) - 12;  // about 87.5
  struct Case {
    float angle, x, y;
  } cases[] = {{180, 100, 12.5f}, {0, 100, 187.5f}, {90, 12.5f, 100}, {270, 187.5f, 100}};
  // Angle 0 points down (y grows), 180 up, 90 left and 270 right, so each point is the centre
  // moved by d along (-sin, cos) of the angle.
  for (const Case& c : cases) {
    const PointF at = LabelCentre(100, 100, c.angle, d);
    EXPECT_NEAR(at.X, c.x, 0.01) << c.angle;
    EXPECT_NEAR(at.Y, c.y, 0.01) << c.angle;
  }
}

// Fixture with a 300 x 200 surface cleared to white and a Tahoma font of size 20 and weight 700;
// each test paints through graphics and reads ink back from the surface's bitmap.
class LabelPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface.Create(300, 200);
    graphics.reset(surface.GetGraphics(SmoothingModeHighQuality));
    graphics->Clear(Color::White);
    font.faceName = L"Tahoma";
    font.size = 20;
    font.weight = 700;
  }
  Bitmap& Pixels() { return *static_cast<Bitmap*>(surface.bitmap); }
  // Returns the box of pixels that count as ink against white at tolerance 60, searched only
  // within the given rectangle of the surface.
  orvane::test::InkBox InkIn(int x, int y, int w, int h) {
    return orvane::test::FindInk(Pixels(), Color::White, 60, Rect(x, y, w, h));
  }

  GSurface surface;
  std::unique_ptr<Graphics> graphics;
  GFont font;
};

TEST_F(LabelPaintTest, TurnedLabelsSitInsideTheCircleAtTheirAngles) {
  GPaintStringCircular painter;
  painter.bounds = Position(0, 0, 300, 200);  // radius 100 about (150, 100)
  painter.placement = Inside;
  painter.orientation = Outward;
  painter.angles = {0, 90, 180, 270};
  // S, W, N and E pair by index with 0, 90, 180 and 270, so S goes to the bottom, W to the left, N
  // to the top and E to the right.
  SplitCommaList(L"S,W,N,E", painter.labels);
  painter.Paint(*graphics, font);
  EXPECT_EQ(font.gdiplusFont, nullptr) << "the font's objects are gone after the call";
  // N at the top, S at the bottom, W on the left, E on the right, all inside the circle.
  const orvane::test::InkBox north = InkIn(120, 0, 60, 40), south = InkIn(120, 160, 60, 40);
  const orvane::test::InkBox west = InkIn(50, 70, 40, 60), east = InkIn(210, 70, 40, 60);
  // Each box must hold ink before its edges are compared. The top and bottom limits keep N and S
  // within the 200-pixel height, and the left and right limits keep W and E within the circle's
  // span of 50 to 250.
  for (const auto* box : {&north, &south, &west, &east}) ASSERT_FALSE(box->Empty());
  EXPECT_NEAR(north.CenterX(), 150, 2);
  EXPECT_GE(north.top, 1);
  EXPECT_LE(south.bottom, 199);
  EXPECT_NEAR(west.CenterY(), 100, 2);
  EXPECT_GE(west.left, 50);
  EXPECT_LE(east.right, 250);
  EXPECT_TRUE(InkIn(100, 60, 100, 80).Empty()) << "nothing near the centre";
}

TEST_F(LabelPaintTest, MissingLabelsBadAnglesAndOddOrientationsBehave) {
  GPaintStringCircular painter;
  painter.bounds = Position(50, 0, 200, 200);
  // Only 180 has a label, N, so the top region holds ink while the bottom region, where 0 would
  // draw, stays empty; the NaN angle has no partner.
  painter.angles = {180, 0, std::numeric_limits<double>::quiet_NaN()};
  painter.labels = {L"N"};  // fewer labels than angles: the rest draw nothing
  painter.orientation = Outward;
  painter.Paint(*graphics, font);
  EXPECT_FALSE(InkIn(120, 0, 60, 40).Empty());
  EXPECT_TRUE(InkIn(120, 160, 60, 40).Empty());

  graphics->Clear(Color::White);
  // Now every angle has a label, but none of them can be drawn: the 60-W label at 180 is too wide
  // to sit Inside, the empty label at 0 draws nothing, and x sits at the NaN angle.
  painter.labels = {std::wstring(60, L'W'), L"", L"x"};  // far wider than the circle
  painter.placement = Inside;
  painter.Paint(*graphics, font);
  EXPECT_TRUE(orvane::test::FindInk(Pixels(), Color::White, 60).Empty()) << "no position: skipped";

  graphics->Clear(Color::White);
  // Orientation 7 gives distance 0, so all three labels land level on the centre (150, 100); Y
  // gets a looser tolerance of 6.
  painter.orientation = 7;
  painter.angles = {0, 120, 240};
  painter.labels = {L"I", L"I", L"I"};
  painter.Paint(*graphics, font);
  const orvane::test::InkBox all = orvane::test::FindInk(Pixels(), Color::White, 60);
  ASSERT_FALSE(all.Empty());
  EXPECT_NEAR(all.CenterX(), 150, 2) << "every label level at the centre";
  EXPECT_NEAR(all.CenterY(), 100, 6);

  // With no angles nothing is drawn, yet the font must still be released.
  painter.angles.clear();
  painter.Paint(*graphics, font);
  EXPECT_EQ(font.gdiplusFont, nullptr);
}

// Labels and angles pair up by index; whatever has no partner, and every
// empty label, draws nothing. Each case must draw exactly the pairs alone.
TEST_F(LabelPaintTest, LabelsPairWithAnglesByIndexAndTheRestDrawNothing) {
  // Paints one pair of lists on a cleared surface with a fresh Outward painter and returns a copy
  // of the pixels, so cases can be compared image to image.
  const auto drawn = [&](const std::vector<double>& angles, const std::vector<std::wstring>& labels) {
    graphics->Clear(Color::White);
    GPaintStringCircular painter;
    painter.bounds = Position(50, 0, 200, 200);
    painter.orientation = Outward;
    painter.angles = angles;
    painter.labels = labels;
    painter.Paint(*graphics, font);
    return std::unique_ptr<Bitmap>(static_cast<Bitmap*>(Pixels().Clone()));
  };
  std::vector<std::wstring> withEmptyItems;
  // This gives N, empty, S, empty; against the angles 180, 90, 0 and 270, only N at 180 and S at 0
  // remain as pairs.
  SplitCommaList(L"N,,S,", withEmptyItems);
  struct Case {
    const char* name;
    std::vector<double> angles;
    std::vector<std::wstring> labels;
    std::vector<double> pairedAngles;
    std::vector<std::wstring> pairedLabels;
  } const cases[] = {
      {"more angles than labels", {180, 90, 0, 270}, {L"N", L"W"}, {180, 90}, {L"N", L"W"}},
      {"more labels than angles", {180, 90}, {L"N", L"W", L"S", L"E"}, {180, 90}, {L"N", L"W"}},
      {"the default angle only", {0.0}, {L"S", L"N", L"E"}, {0}, {L"S"}},
      {"empty items", {180, 90, 0, 270}, withEmptyItems, {180, 0}, {L"N", L"S"}},
      {"no angles", {}, {L"N", L"S"}, {}, {}},
      {"no labels", {0, 90, 180}, {}, {}, {}},
  };
  // This reference image has nothing drawn. It must itself be blank, or the comparison with blank
  // below proves nothing.
  const std::unique_ptr<Bitmap> blank = drawn({}, {});
  ASSERT_TRUE(orvane::test::FindInk(*blank, Color::White, 60).Empty());
  for (const Case& c : cases) {
    const std::unique_ptr<Bitmap> expected = drawn(c.pairedAngles, c.pairedLabels);
    const std::unique_ptr<Bitmap> actual = drawn(c.angles, c.labels);
    // The full lists must draw exactly what the paired items draw alone, and must match the blank
    // image just when no pair remains.
    EXPECT_EQ(orvane::test::MaxImageDifference(*actual, *expected), 0) << c.name;
    EXPECT_EQ(orvane::test::MaxImageDifference(*actual, *blank) == 0, c.pairedLabels.empty()) << c.name;
  }
  EXPECT_EQ(font.gdiplusFont, nullptr);
}

// A label wider than the circle: turned and Inside it has no position, so
// it alone is skipped; every other orientation and placement draws it.
TEST_F(LabelPaintTest, ALabelWiderThanTheCircleIsSkippedOnlyWhenTurnedInside) {
  const std::wstring wide(14, L'W');  // about 250 pixels against a circle 200 across
  struct Case {
    int orientation, placement;
    bool drawn;
  } const cases[] = {
      {Outward, Inside, false},  {Inward, Inside, false},    {Readable, Inside, false},
      {Outward, OnCircle, true}, {Readable, Outside, true},  {Horizontal, Inside, true},
      {Horizontal, OnCircle, true}, {Horizontal, Outside, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "orientation " << c.orientation << ", placement " << c.placement);
    GPaintStringCircular painter;
    painter.bounds = Position(50, 0, 200, 200);
    painter.orientation = c.orientation;
    painter.placement = c.placement;
    // Angle 90 puts the narrow E in the left half and 270 puts the wide label in the right half,
    // so the regions 0..140 and 160..300 tell them apart.
    painter.angles = {90, 270};
    painter.labels = {L"E", wide};  // the narrow one always has its place
    graphics->Clear(Color::White);
    painter.Paint(*graphics, font);
    EXPECT_FALSE(InkIn(0, 0, 140, 200).Empty()) << "the narrow label on the left";
    // Ink in the right region shows whether the wide label was drawn; the three turned
    // orientations placed Inside expect none.
    EXPECT_EQ(!InkIn(160, 0, 140, 200).Empty(), c.drawn) << "the wide one reaching the right";
  }
}

// A circle that is not a finite rectangle puts every label nowhere: nothing
// is drawn and the font's objects still go.
TEST_F(LabelPaintTest, ACircleThatIsNotFiniteDrawsNothing) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Each bounds makes exactly one of x, y, width or height NaN or infinite.
  for (const Position& bounds : {Position(nan, 0, 200, 200), Position(50, 0, 200, nan), Position(50, -inf, 200, 200),
                                 Position(50, 0, inf, 200)}) {
    // One level and one turned orientation, because LabelDistance computes their distances
    // differently.
    for (int orientation : {int{Horizontal}, int{Outward}}) {
      GPaintStringCircular painter;
      painter.bounds = bounds;
      painter.orientation = orientation;
      painter.angles = {0, 90, 180, 270};
      SplitCommaList(L"S,W,N,E", painter.labels);
      painter.Paint(*graphics, font);
      EXPECT_EQ(font.gdiplusFont, nullptr);
    }
  }
  // This is checked once after all eight paints, so ink from any of them fails.
  EXPECT_TRUE(orvane::test::FindInk(Pixels(), Color::White, 60).Empty());
}

}  // namespace
