// The heading gauge on its real render worker: when frames are drawn, what
// they hold, that no value is lost, and that a turning gauge can be destroyed
// at any moment.

#include <gtest/gtest.h>

#include <QWidget>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "gauge/Face.h"
#include "gauge/Gauge.h"
#include "platform/graphics/FailureInjection.h"
#include "tests/gauge/ProbeGauge.h"
#include "tests/gauge/ReferenceCompose.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;
using std::chrono::milliseconds;

namespace {

constexpr int kWidth = 282, kHeight = 244;

// A heading gauge that counts the frames it begins and completes after the
// splash, and the faces it builds for a new size.
class CountingHeadingClass : public CGauge {
 public:
  std::atomic<int> begun{0}, frames{0};
  std::atomic<int> sizedBuilds{0};     // frames that built the face at a size it did not have
  std::atomic<int> scaledFrames{0};    // frames that showed the face scaled
  std::atomic<bool> faceBuilt{false};  // after the last frame
  std::atomic<bool> settling{false};   // the last frame scaled the face: a build follows its pause
  std::vector<double> angles;          // the card's after each frame; read while the worker sleeps
  std::vector<MarkAngles> marks;       // the moving marks' after each frame, likewise
  GaugeV3::GSurface firstScaled;       // the first scaled frame handed over; read once scaledFrames > 0
  void RenderFrame() override {
    ++begun;
    const SIZE before = FaceSize();
    CGauge::RenderFrame();
    const SIZE after = FaceSize();
    if (after.cx != 0 && (after.cx != before.cx || after.cy != before.cy)) ++sizedBuilds;
    if (faceScaled && scaledFrames == 0) {
      CSingleLock lock(&surfaceLock, TRUE);
      firstScaled = backBuffer;
    }
    scaledFrames += faceScaled;
    faceBuilt = backgroundLayer.bitmap != nullptr;
    settling = faceScaled;
    angles.push_back(currentAngle);
    marks.push_back(marksShown);
    ++frames;
  }
  SIZE FaceSize() const {
    const Gdiplus::Image* face = backgroundLayer.bitmap;
    return face == nullptr ? SIZE{0, 0}
                           : SIZE{static_cast<LONG>(face->GetWidth()), static_cast<LONG>(face->GetHeight())};
  }
};
using CountingHeading = GaugeWindow<CountingHeadingClass>;

class HeadingGaugeFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(900, 600);
    host.show();
    ASSERT_TRUE(hostWindow.Attach(HandleOfWidget(&host)));
  }
  void TearDown() override { hostWindow.Detach(); }

  // Creates the gauge at (10, 10) with a short rest between frames.
  void Create(CGauge& gauge, int width = kWidth, int height = kHeight) {
    gauge.frameInterval = 1;
    ASSERT_TRUE(gauge.Create(&hostWindow, RECT{10, 10, 10 + width, 10 + height}, 12934));
  }

  // True when the worker sleeps: no frame ran while the run event was seen
  // reset, no value waits and no face waits for its size to hold. Angles
  // are read under the state lock, which every frame takes after its last
  // write of them.
  static bool Asleep(CountingHeading& gauge, bool atTarget = true) {
    const int completed = gauge.frames;
    CSingleLock lock(&gauge.stateLock, TRUE);
    const bool resting = gauge.started && !IsSet(gauge.worker.runEvent) && !gauge.settling &&
                         (!atTarget || gauge.currentAngle == gauge.targetAngle);
    return resting && gauge.begun == completed;
  }

  // Waits for the gauge to sleep, checks that no frame follows for a while,
  // and answers the frames drawn after the splash.
  static int FramesUntilRestingFor(CountingHeading& gauge, bool atTarget = true) {
    constexpr milliseconds quiet(150);
    EXPECT_TRUE(WaitFor([&] { return Asleep(gauge, atTarget); }));
    const int frames = gauge.frames;
    WaitFor([] { return false; }, quiet);
    EXPECT_EQ(gauge.begun, frames) << "asleep: no more frames";
    return frames;
  }

  // Whether the last frame shows the flag's red, inside its white rim left
  // of the letters.
  static bool FlagRed(CountingHeading& gauge) {
    CSingleLock lock(&gauge.surfaceLock, TRUE);
    if (gauge.flagLayer.bitmap == nullptr) return false;
    const int middle = gauge.flagPlace.Y + static_cast<int>(gauge.flagLayer.bitmap->GetHeight() / 2);
    const ARGB c = orvane::test::PixelAt(*static_cast<Bitmap*>(gauge.backBuffer.bitmap), gauge.flagPlace.X + 3, middle);
    return ((c >> 16) & 0xFF) > 180 && ((c >> 8) & 0xFF) < 60;
  }

  QWidget host;
  CWnd hostWindow;
};

TEST_F(HeadingGaugeFrameTest, StartsAfterTheSplashBuildsAndDrawsOnceThenSleeps) {
  CountingHeading gauge;
  gauge.SetValue(0);  // target 0 == current: the first frame must draw anyway
  Create(gauge);
  while (gauge.splashFrame < 60) {
    ASSERT_FALSE(gauge.started) << "not during the splash";
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(WaitFor([&] { return gauge.started == TRUE; }));
  // The build frame draws and sets the run event; the frame after it finds nothing to do.
  EXPECT_EQ(FramesUntilRestingFor(gauge), 2);
  CSingleLock lock(&gauge.surfaceLock, TRUE);
  ASSERT_NE(gauge.backBuffer.bitmap, nullptr);
  EXPECT_EQ(gauge.backBuffer.bitmap->GetWidth(), static_cast<UINT>(kWidth));
  EXPECT_EQ(orvane::test::PixelAt(*static_cast<Bitmap*>(gauge.backBuffer.bitmap), kWidth / 2, 12) >> 24, 0xFFu)
      << "the bezel is drawn";
}

TEST_F(HeadingGaugeFrameTest, AChangeTakesItsEasingFramesAndOneEmptyTick) {
  CountingHeading gauge;
  Create(gauge);
  const int rested = FramesUntilRestingFor(gauge);
  gauge.SetValue(20);  // 0 -> 72: 18 frames
  EXPECT_EQ(FramesUntilRestingFor(gauge), rested + 18 + 1);
  gauge.SetValue(20);  // no change: one empty tick
  EXPECT_EQ(FramesUntilRestingFor(gauge), rested + 18 + 1 + 1);
  gauge.SetValue(100);  // 72 -> 360
  WaitFor([&] { return Asleep(gauge); });
  CSingleLock lock(&gauge.stateLock, TRUE);
  EXPECT_EQ(gauge.currentAngle, 360.0);
}

// 350 to 10 turns 20 degrees through north in 6 frames (3 a frame, and the
// last step snaps onto it from within 3); the flag rises and falls with one frame each, then the worker
// sleeps again.
TEST_F(HeadingGaugeFrameTest, ALiveHeadingTurnsTheShortWayAndTheFlagDrawsOnce) {
  CountingHeading gauge;
  Create(gauge);
  gauge.SetHeading(350);
  const int rested = FramesUntilRestingFor(gauge);
  gauge.angles.clear();
  gauge.SetHeading(10);  // card 10 -> 350
  EXPECT_EQ(FramesUntilRestingFor(gauge), rested + 6 + 1);
  EXPECT_EQ(gauge.angles, (std::vector<double>{7, 4, 1, 358, 355, 350, 350}));

  const int before = gauge.frames;
  gauge.SetHeadingValid(false);
  EXPECT_EQ(FramesUntilRestingFor(gauge), before + 1 + 1) << "one frame, then one empty tick";
  EXPECT_TRUE(FlagRed(gauge));
  gauge.SetHeadingValid(false);  // again: nothing to draw
  EXPECT_EQ(FramesUntilRestingFor(gauge), before + 2);
  EXPECT_EQ(gauge.currentAngle, 350) << "the card stays";
  gauge.SetHeadingValid(true);
  EXPECT_EQ(FramesUntilRestingFor(gauge), before + 4);
  EXPECT_FALSE(FlagRed(gauge));
}

// Marks set come in with the frame that finds them; at rest with every mark
// shown nothing is drawn. A mark moved eases frame by frame until it rests:
// the bug 10 to 19 in threes, the rate pointer 0 to 12 screen degrees (10 a
// minute of 30 at full scale, 36 degrees) in four. The same marks again
// wake nothing; a readout's text alone draws one frame, as does a mark gone;
// another full scale moves the pointer.
TEST_F(HeadingGaugeFrameTest, MarksEaseUntilTheyRestThenTheWorkerSleeps) {
  CountingHeading gauge;
  Create(gauge);
  gauge.SetHeading(90);
  NavigationMarks marks{100.0, 6.2, 10.0, 0.0};
  gauge.SetNavigationMarks(marks);
  int frames = FramesUntilRestingFor(gauge);
  EXPECT_EQ(gauge.marks.back(), (MarkAngles{100.0, 10.0, 0.0}));

  gauge.marks.clear();
  marks.bugDegrees = 19.0, marks.rateOfTurn = 10.0;
  gauge.SetNavigationMarks(marks);
  frames += 4 + 1;
  EXPECT_EQ(FramesUntilRestingFor(gauge), frames) << "four steps and one empty tick";
  std::vector<double> bugs, rates;
  for (const MarkAngles& shown : gauge.marks) {
    bugs.push_back(shown.bug.value_or(-1));
    rates.push_back(shown.rate.value_or(-1));
  }
  EXPECT_EQ(bugs, (std::vector<double>{13, 16, 19, 19, 19}));
  EXPECT_EQ(rates, (std::vector<double>{3, 6, 9, 12, 12}));
  EXPECT_EQ(gauge.marksReadoutShown.rate, L"ROT +10\u00B0/min");

  gauge.SetNavigationMarks(NavigationMarks{460.0, 6.2, 19.0, 10.0});  // the same, 460 being 100
  EXPECT_EQ(FramesUntilRestingFor(gauge), frames) << "nothing wakes";
  marks.speedKnots = 6.3;
  gauge.SetNavigationMarks(marks);
  frames += 2;
  EXPECT_EQ(FramesUntilRestingFor(gauge), frames) << "one frame for the text, one empty tick";
  EXPECT_EQ(gauge.marksReadoutShown.course, L"COG 100\u00B0 6.3 kn");
  // An aircraft's scale: 10 a minute of 60 stands at 6 screen degrees, in two steps.
  gauge.SetRateFullScale(60);
  frames += 2 + 1;
  EXPECT_EQ(FramesUntilRestingFor(gauge), frames);
  EXPECT_EQ(gauge.marks.back().rate, 6.0);
  for (const double bad : {0.0, -30.0, std::nan(""), HUGE_VAL, 60.0}) gauge.SetRateFullScale(bad);
  EXPECT_EQ(FramesUntilRestingFor(gauge), frames) << "no scale, or the same: nothing wakes";
  gauge.SetNavigationMarks(NavigationMarks{});
  frames += 2;
  EXPECT_EQ(FramesUntilRestingFor(gauge), frames) << "the marks go in one frame";
  EXPECT_EQ(gauge.marks.back(), MarkAngles{});
  EXPECT_EQ(gauge.NavigationMarksSet(), NavigationMarks{});
}

// Any live setter before the first heading brings in the live face with
// the flag raised: no heading is known, whatever the source says of it.
TEST_F(HeadingGaugeFrameTest, BeforeAnyHeadingTheLiveFaceShowsTheFlag) {
  const struct {
    const char* name;
    void (*set)(CGauge&);
  } table[] = {
      {"SetHeadingValid(true)", [](CGauge& gauge) { gauge.SetHeadingValid(true); }},
      {"SetHeadingValid(false)", [](CGauge& gauge) { gauge.SetHeadingValid(false); }},
      {"SetHeadingReference(True)", [](CGauge& gauge) { gauge.SetHeadingReference(HeadingReference::True); }},
  };
  for (const auto& row : table) {
    CountingHeading gauge;
    Create(gauge);
    row.set(gauge);
    FramesUntilRestingFor(gauge);
    EXPECT_TRUE(FlagRed(gauge)) << row.name;
    EXPECT_EQ(gauge.AccessibleDescription(), L"degrees; HDG flag: no valid heading") << row.name;
  }
}

// The demo's card turns through the plain difference: the value 60 after 0
// is 216 degrees clockwise, a tenth of it in the first frame, never the 144
// degrees back; after a live heading too.
TEST_F(HeadingGaugeFrameTest, TheDemoTurnsThroughThePlainDifference) {
  for (const bool afterLiveHeading : {false, true}) {
    CountingHeading gauge;
    Create(gauge);
    if (afterLiveHeading) gauge.SetHeading(0);
    gauge.SetValue(0);
    FramesUntilRestingFor(gauge);
    gauge.angles.clear();
    gauge.SetValue(60);
    FramesUntilRestingFor(gauge);
    ASSERT_FALSE(gauge.angles.empty());
    EXPECT_NEAR(gauge.angles.front(), 21.6, 1e-4) << afterLiveHeading;
    for (std::size_t i = 1; i < gauge.angles.size(); ++i)
      EXPECT_TRUE(gauge.angles[i] >= gauge.angles[i - 1] && gauge.angles[i] <= 216)
          << "frame " << i << ": " << gauge.angles[i] << (afterLiveHeading ? " after a live heading" : "");
    EXPECT_EQ(gauge.angles.back(), 216.0);
  }
}

// A flag drawn for one size, lowered, then raised again after a resize is
// drawn for the new size, where the new face puts it.
TEST_F(HeadingGaugeFrameTest, ARaisedFlagFitsTheFaceAfterAResize) {
  CountingHeading gauge;
  Create(gauge);
  gauge.SetHeading(90);
  gauge.SetHeadingValid(false);
  FramesUntilRestingFor(gauge);
  gauge.SetHeadingValid(true);
  FramesUntilRestingFor(gauge);
  WidgetOfHandle(gauge.m_hWnd)->resize(2 * kWidth, 2 * kHeight);
  FramesUntilRestingFor(gauge);
  gauge.SetHeadingValid(false);
  FramesUntilRestingFor(gauge);
  const RectF flag = ComputeFaceLayout(2 * kWidth, 2 * kHeight, FaceKind::Live).headingFlag;
  EXPECT_EQ(gauge.flagPlace.X, static_cast<INT>(std::floor(flag.X)));
  EXPECT_EQ(gauge.flagPlace.Y, static_cast<INT>(std::floor(flag.Y)));
  ASSERT_NE(gauge.flagLayer.bitmap, nullptr);
  EXPECT_GE(gauge.flagLayer.bitmap->GetWidth(), static_cast<UINT>(flag.Width));
}

TEST_F(HeadingGaugeFrameTest, AComposedFrameIsTheThreeLayersLaidByHand) {
  for (const auto& [width, height] : {std::pair{kWidth, kHeight}, std::pair{283, 245}}) {
    CountingHeading gauge;
    Create(gauge, width, height);
    gauge.SetValue(13);  // 46.8 degrees
    ASSERT_TRUE(WaitFor([&] { return Asleep(gauge); }));
    gauge.worker.Stop();  // the layers are still for the comparison

    const auto expected =
        orvane::test::StraightforwardCompose(gauge, width, height, static_cast<float>(gauge.currentAngle));
    ASSERT_NE(gauge.backBuffer.bitmap, nullptr);
    EXPECT_LE(orvane::test::MaxImageDifference(*static_cast<Bitmap*>(gauge.backBuffer.bitmap), *expected), 1)
        << width << " x " << height;
    EXPECT_NEAR(gauge.currentAngle, 46.8, 1e-5);
  }
}

TEST_F(HeadingGaugeFrameTest, WithoutRoomItSleepsUntilANewSizeArrives) {
  CountingHeading gauge;
  Create(gauge, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return gauge.frames >= 1; }));
  gauge.SetValue(5);  // a value wakes it: the card takes one step, but nothing can be drawn
  const int frames = FramesUntilRestingFor(gauge, false);
  {
    CSingleLock lock(&gauge.stateLock, TRUE);
    EXPECT_EQ(gauge.currentAngle, 3.0);
    EXPECT_EQ(gauge.backgroundLayer.bitmap, nullptr);
  }
  WidgetOfHandle(gauge.m_hWnd)->resize(200, 150);
  EXPECT_EQ(FramesUntilRestingFor(gauge), frames + 6) << "the build frame, four more steps to 18, an empty tick";
  {
    CSingleLock lock(&gauge.stateLock, TRUE);
    EXPECT_NE(gauge.backgroundLayer.bitmap, nullptr);
  }
  CSingleLock lock(&gauge.surfaceLock, TRUE);
  ASSERT_NE(gauge.backBuffer.bitmap, nullptr);
  EXPECT_EQ(gauge.backBuffer.bitmap->GetWidth(), 200u);
}

// A resized gauge at rest shows its face scaled, builds it for the new size
// once that size has held and shows the card turned about the new centre,
// then sleeps again: both sides changed, then the height alone, then the
// width alone.
TEST_F(HeadingGaugeFrameTest, AResizedGaugeBuildsItsFaceForTheNewSize) {
  CountingHeading gauge;
  Create(gauge);
  gauge.SetValue(20);
  int frames = FramesUntilRestingFor(gauge);
  for (const auto& [width, height] : {std::pair{360, 200}, std::pair{360, 260}, std::pair{300, 260}}) {
    WidgetOfHandle(gauge.m_hWnd)->resize(width, height);
    frames += 3;
    EXPECT_EQ(FramesUntilRestingFor(gauge), frames) << "the scaled frame, the rebuilt frame and an empty tick";
    CSingleLock state(&gauge.stateLock, TRUE);
    ASSERT_NE(gauge.backgroundLayer.bitmap, nullptr);
    EXPECT_EQ(gauge.backgroundLayer.bitmap->GetWidth(), static_cast<UINT>(width));
    EXPECT_EQ(gauge.cardLayer.bitmap->GetHeight(), static_cast<UINT>(height));
    const auto expected =
        orvane::test::StraightforwardCompose(gauge, width, height, static_cast<float>(gauge.currentAngle));
    CSingleLock surface(&gauge.surfaceLock, TRUE);
    ASSERT_NE(gauge.backBuffer.bitmap, nullptr);
    EXPECT_LE(orvane::test::MaxImageDifference(*static_cast<Bitmap*>(gauge.backBuffer.bitmap), *expected), 1)
        << width << " x " << height;
  }
}

// The frame of a live heading's face built directly at width x height: the
// heading true and current, its readout, no flag.
std::unique_ptr<Bitmap> LiveFaceBuiltAt(int width, int height, double heading) {
  GaugeWindow<CGauge> reference;
  reference.faceKind = FaceKind::Live;
  reference.BuildFace(width, height);
  reference.BuildReadout(width, height, FormatHeadingReadout(true, true, heading, HeadingReference::True));
  reference.currentAngle = TargetAngleOfHeading(heading);
  GaugeV3::GSurface frame;
  reference.ComposeFrame(frame, width, height);
  return std::unique_ptr<Bitmap>(static_cast<Bitmap*>(std::exchange(frame.bitmap, nullptr)));
}

// A drag of the window's edge: 30 new sizes 10 ms apart. The frames scale
// the face last built meanwhile; the face is built for a new size a few
// times at most (once the last size has held, and when the main thread was
// held up for longer than the pause), the screen ends on the face built
// fresh at the last size, to the bit, and the worker sleeps.
TEST_F(HeadingGaugeFrameTest, ABurstOfSizesBuildsTheFaceOnceTheSizeHolds) {
  CountingHeading gauge;
  Create(gauge, 244, 244);
  gauge.SetHeading(231);
  FramesUntilRestingFor(gauge);
  const int builds = gauge.sizedBuilds;
  int side = 244;
  for (int step = 0; step < 30; ++step) {
    side += 8;
    WidgetOfHandle(gauge.m_hWnd)->resize(side, side);
    WaitFor([] { return false; }, milliseconds(10));  // the drag's pace, events handled meanwhile
  }
  FramesUntilRestingFor(gauge);
  const int built = gauge.sizedBuilds - builds;
  RecordProperty("faces_built", built);
  EXPECT_GE(built, 1);
  EXPECT_LE(built, 3) << "a face per size while the sizes kept changing";
  EXPECT_GT(gauge.scaledFrames, 0) << "the face shown scaled meanwhile";
  EXPECT_EQ(gauge.FaceSize().cx, side);
  CSingleLock lock(&gauge.surfaceLock, TRUE);
  ASSERT_NE(gauge.backBuffer.bitmap, nullptr);
  EXPECT_EQ(orvane::test::MaxImageDifference(*static_cast<Bitmap*>(gauge.backBuffer.bitmap),
                                             *LiveFaceBuiltAt(side, side, 231)),
            0);
}

// A scaled frame is the face last built, scaled: a gauge that doubles its
// size shows, until the size holds, its old frame at twice the size.
TEST_F(HeadingGaugeFrameTest, WhileTheSizeChangesTheFrameIsTheLastFaceScaled) {
  CountingHeading gauge;
  Create(gauge, 122, 122);
  gauge.SetHeading(72);
  FramesUntilRestingFor(gauge);
  const std::unique_ptr<Bitmap> small = LiveFaceBuiltAt(122, 122, 72);
  WidgetOfHandle(gauge.m_hWnd)->resize(244, 244);
  ASSERT_TRUE(WaitFor([&] { return gauge.scaledFrames > 0; }));
  ASSERT_NE(gauge.firstScaled.bitmap, nullptr);
  const Bitmap& shown = *static_cast<Bitmap*>(gauge.firstScaled.bitmap);
  ASSERT_EQ(shown.GetWidth(), 244u);
  // Where the small face is opaque and flat over a 2 x 2 block, the scaled frame shows its colour.
  int compared = 0, off = 0;
  for (int y = 1; y + 1 < 122; y += 3)
    for (int x = 1; x + 1 < 122; x += 3) {
      const ARGB c = orvane::test::PixelAt(*small, x, y);
      bool flat = (c >> 24) == 0xFF;
      for (int dy = -1; dy <= 1 && flat; ++dy)
        for (int dx = -1; dx <= 1 && flat; ++dx)
          flat = orvane::test::MaxChannelDifference(orvane::test::PixelAt(*small, x + dx, y + dy), c) <= 2;
      if (!flat) continue;
      ++compared;
      off += orvane::test::MaxChannelDifference(orvane::test::PixelAt(shown, 2 * x + 1, 2 * y + 1), c) > 8;
    }
  EXPECT_GT(compared, 200);
  EXPECT_EQ(off, 0);
}

// The live face comes in built anew at once when the first heading arrives,
// and the demo's SetValue brings the demo's face back, built anew at once:
// exactly the face of a gauge that was never live.
TEST_F(HeadingGaugeFrameTest, TheLiveFaceAndTheDemosEachComeInAtOnce) {
  CountingHeading gauge, demo;
  Create(gauge);
  Create(demo);
  gauge.SetValue(20);
  demo.SetValue(20);
  FramesUntilRestingFor(gauge);
  FramesUntilRestingFor(demo);
  gauge.SetHeading(288);  // the card stays at 72 degrees
  FramesUntilRestingFor(gauge);
  {
    CSingleLock lock(&gauge.surfaceLock, TRUE);
    EXPECT_EQ(orvane::test::MaxImageDifference(*static_cast<Bitmap*>(gauge.backBuffer.bitmap),
                                               *LiveFaceBuiltAt(kWidth, kHeight, 288)),
              0);
  }
  gauge.SetValue(20);
  FramesUntilRestingFor(gauge);
  EXPECT_EQ(gauge.scaledFrames, 0);
  CSingleLock one(&gauge.surfaceLock, TRUE);
  CSingleLock other(&demo.surfaceLock, TRUE);
  EXPECT_EQ(orvane::test::MaxImageDifference(*static_cast<Bitmap*>(gauge.backBuffer.bitmap),
                                             *static_cast<Bitmap*>(demo.backBuffer.bitmap)),
            0);
}

// The way to a heading leaves no trace: 72 then 231 ends on the frame of
// 231 set alone, its readout included.
TEST_F(HeadingGaugeFrameTest, AHeadingsFrameIsTheSameWhateverCameBefore) {
  CountingHeading direct, afterAnother;
  Create(direct);
  Create(afterAnother);
  direct.SetHeading(231);
  afterAnother.SetHeading(72);
  FramesUntilRestingFor(afterAnother);
  afterAnother.SetHeading(231);
  FramesUntilRestingFor(direct);
  FramesUntilRestingFor(afterAnother);
  CSingleLock one(&direct.surfaceLock, TRUE);
  CSingleLock other(&afterAnother.surfaceLock, TRUE);
  ASSERT_NE(direct.backBuffer.bitmap, nullptr);
  ASSERT_NE(afterAnother.backBuffer.bitmap, nullptr);
  EXPECT_EQ(orvane::test::MaxImageDifference(*static_cast<Bitmap*>(direct.backBuffer.bitmap),
                                             *static_cast<Bitmap*>(afterAnother.backBuffer.bitmap)),
            0);
}

// The frame a face built directly in a palette composes for a stale
// heading (the flag up, the readout "---°" MAG), laid over the colour the
// face sits on.
std::unique_ptr<Bitmap> StaleHeadingIn(PaletteChoice palette, double heading) {
  GaugeWindow<CGauge> reference;
  reference.faceChoice = palette;
  reference.faceKind = FaceKind::Live;
  reference.BuildFace(kWidth, kHeight);
  reference.BuildFlag(kWidth, kHeight);
  reference.BuildReadout(kWidth, kHeight, FormatHeadingReadout(true, false, heading, HeadingReference::Magnetic));
  reference.flagShown = true;
  reference.currentAngle = TargetAngleOfHeading(heading);
  GaugeV3::GSurface frame;
  reference.ComposeFrame(frame, kWidth, kHeight);
  auto shown = std::make_unique<Bitmap>(kWidth, kHeight);
  Graphics graphics(shown.get());
  graphics.Clear(Color(reference.faceBackground));
  GaugeV3::DrawImageAt(frame, graphics, 0, 0);
  return shown;
}

// What the gauge's window paints: its back buffer over its colour.
std::unique_ptr<Bitmap> AsPainted(CGauge& gauge) {
  CSingleLock lock(&gauge.surfaceLock, TRUE);
  auto shown = std::make_unique<Bitmap>(kWidth, kHeight);
  Graphics graphics(shown.get());
  graphics.Clear(Color(gauge.backBufferColor));
  GaugeV3::DrawImageAt(gauge.backBuffer, graphics, 0, 0);
  return shown;
}

// Each new palette builds the face (flag and readout too) once: one frame
// that draws and one empty tick, then sleep. The same palette again, or one
// that clamps to it, and bad input wake nothing. Day at full brightness
// comes back to the face the gauge had before any palette, to the bit.
TEST_F(HeadingGaugeFrameTest, APaletteChangeBuildsTheFaceOnceThenSleeps) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  CountingHeading gauge;
  Create(gauge);
  gauge.SetHeading(72);
  gauge.SetHeadingReference(HeadingReference::Magnetic);
  gauge.SetHeadingValid(false);
  int frames = FramesUntilRestingFor(gauge);
  const std::unique_ptr<Bitmap> plain = AsPainted(gauge);
  const struct {
    PaletteKind kind;
    double brightness;
    int frames;             // the frames it takes: 2 to build, 0 for nothing
    PaletteChoice shown;    // the palette then on the screen
  } table[] = {
      {PaletteKind::Night, 1.0, 2, {PaletteKind::Night, 1.0}},
      {PaletteKind::Night, 1.0, 0, {PaletteKind::Night, 1.0}},
      {PaletteKind::Night, kNaN, 0, {PaletteKind::Night, 1.0}},
      {static_cast<PaletteKind>(7), 0.5, 0, {PaletteKind::Night, 1.0}},
      {PaletteKind::Night, 0.01, 2, {PaletteKind::Night, kDimmestBrightness}},
      {PaletteKind::Night, 0.0, 0, {PaletteKind::Night, kDimmestBrightness}},
      {PaletteKind::Dusk, 0.5, 2, {PaletteKind::Dusk, 0.5}},
      {PaletteKind::Day, 2.0, 2, {PaletteKind::Day, 1.0}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(::testing::Message() << "palette " << static_cast<int>(row.kind) << " at " << row.brightness);
    gauge.SetPalette(row.kind, row.brightness);
    frames += row.frames;
    EXPECT_EQ(FramesUntilRestingFor(gauge), frames);
    EXPECT_EQ(gauge.PaletteSet(), row.shown);
    EXPECT_EQ(orvane::test::MaxImageDifference(*AsPainted(gauge), *StaleHeadingIn(row.shown, 72)), 0);
  }
  EXPECT_EQ(orvane::test::MaxImageDifference(*AsPainted(gauge), *plain), 0) << "day is the face before any palette";
}

// A palette set before Create is the face's first: built once, after the splash.
TEST_F(HeadingGaugeFrameTest, APaletteSetBeforeCreateIsTheFirstFace) {
  CountingHeading gauge;
  gauge.SetPalette(PaletteKind::Dusk, 0.5);
  gauge.SetHeading(0);  // where the card starts: no turn
  gauge.SetHeadingReference(HeadingReference::Magnetic);
  gauge.SetHeadingValid(false);
  Create(gauge);
  EXPECT_EQ(FramesUntilRestingFor(gauge), 2);
  EXPECT_EQ(orvane::test::MaxImageDifference(*AsPainted(gauge), *StaleHeadingIn({PaletteKind::Dusk, 0.5}, 0)), 0);
  CSingleLock lock(&gauge.surfaceLock, TRUE);
  EXPECT_EQ(gauge.backBufferColor, 0xFF000000) << "the window around the dial is painted black";
}

TEST_F(HeadingGaugeFrameTest, AFaceLargerThanAnyBitmapSleepsUntilANewSize) {
  CountingHeading gauge;
  // More pixels than any bitmap the drawing layer makes: no build can work.
  Create(gauge, 20000, 20000);
  EXPECT_LE(FramesUntilRestingFor(gauge), 1) << "tried again without a new size";
  EXPECT_EQ(gauge.backgroundLayer.bitmap, nullptr);
  WidgetOfHandle(gauge.m_hWnd)->resize(kWidth, kHeight);
  ASSERT_TRUE(WaitFor([&] { return gauge.faceBuilt.load(); }));
  FramesUntilRestingFor(gauge);
  EXPECT_EQ(gauge.backgroundLayer.bitmap->GetWidth(), static_cast<UINT>(kWidth));
}

// While memory stays short the face is tried again after pauses that grow,
// not frame after frame; once memory is back it is built with nothing else
// waking the worker.
TEST_F(HeadingGaugeFrameTest, AFaceThatRanOutOfMemoryIsTriedAgainAfterGrowingPauses) {
  CountingHeading gauge;
  Create(gauge);
  ASSERT_TRUE(WaitFor([&] { return gauge.started == TRUE; }));
  ASSERT_TRUE(WaitFor([&] { return Asleep(gauge); }));
  Gdiplus::injection::FailEveryObject();
  const int before = gauge.begun;
  WidgetOfHandle(gauge.m_hWnd)->resize(kWidth + 2, kHeight);  // a new size: the face is built again
  WaitFor([] { return false; }, milliseconds(1000));
  const int tries = gauge.begun - before;
  Gdiplus::injection::StopFailing();
  // The frame that scales the face, then after the size has held 150 ms
  // tries with pauses of 100, 200 and 400 ms between them: five frames at
  // most in a second.
  EXPECT_GE(tries, 2) << "never tried again";
  EXPECT_LE(tries, 5) << "tried again frame after frame";
  ASSERT_TRUE(WaitFor([&] { return gauge.faceBuilt.load(); }, milliseconds(10000))) << "memory is back, yet no face";
  FramesUntilRestingFor(gauge);
  EXPECT_EQ(gauge.backgroundLayer.bitmap->GetWidth(), static_cast<UINT>(kWidth + 2));
  EXPECT_EQ(gauge.faceRetryPause, 0u);
}

TEST(FaceRetryPause, GrowsFromATenthOfASecondToFiveSeconds) {
  const std::pair<DWORD, DWORD> table[] = {{0, 100}, {100, 200}, {200, 400}, {1600, 3200}, {3200, 5000}, {5000, 5000}};
  for (const auto& [previous, next] : table) EXPECT_EQ(NextFaceRetryPause(previous), next) << previous;
}

TEST_F(HeadingGaugeFrameTest, NoValueIsLostWhileFramesDecideToPause) {
  CountingHeading gauge;
  Create(gauge, 60, 50);  // small frames: many pause decisions
  ASSERT_TRUE(WaitFor([&] { return gauge.started == TRUE; }));
  std::mt19937 random(12934);
  std::uniform_real_distribution<double> values(-20, 120);
  double last = 0;
  for (int i = 0; i < 3000; ++i) {
    last = values(random);
    gauge.SetValue(last);
    if (i % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
    if (i % 50 == 0) QCoreApplication::processEvents();
  }
  ASSERT_TRUE(WaitFor([&] { return Asleep(gauge); }, milliseconds(10000)));
  CSingleLock lock(&gauge.stateLock, TRUE);
  EXPECT_EQ(gauge.currentAngle, TargetAngleOfValue(last));
}

// A small gauge of another kind: it keeps drawing, reading its own members.
class SpinnerClass : public CGaugeWnd {
 public:
  std::vector<double> marks = std::vector<double>(64, 1.0);
  GaugeV3::GSurface frame;
  void RenderFrame() override {
    double sum = 0;
    for (double mark : marks) sum += mark;
    frame.Create(16 + static_cast<int>(sum) % 4, 16);
  }
};

TEST_F(HeadingGaugeFrameTest, DestroyingTurningGaugesWithTheirWindowsOpenIsClean) {
  for (int round = 0; round < 5; ++round) {
    {
      GaugeWindow<CGauge> gauge;
      Create(gauge);
      ASSERT_TRUE(WaitFor([&] { return gauge.started == TRUE; }));
      gauge.SetValue(100);
      std::this_thread::sleep_for(milliseconds(round * 3));
    }  // the window is still open here: the gauge stops its worker first
    {
      GaugeWindow<SpinnerClass> spinner;
      spinner.frameInterval = 0;
      ASSERT_TRUE(spinner.Create(&hostWindow, RECT{0, 0, 40, 40}, 1));
      ASSERT_TRUE(WaitFor([&] { return spinner.splashFrame >= 60; }));
      std::this_thread::sleep_for(milliseconds(round));
    }
  }
  EXPECT_TRUE(host.findChildren<QWidget*>().isEmpty()) << "the windows went with their gauges";
}

// An inverted rectangle is a window without room: the gauge is made, plays
// its splash without a picture and sleeps, drawing nothing, until it is given
// a size.
TEST_F(HeadingGaugeFrameTest, AnInvertedRectangleIsAWindowWithoutRoom) {
  CountingHeading gauge;
  gauge.frameInterval = 1;
  ASSERT_TRUE(gauge.Create(&hostWindow, RECT{10 + kWidth, 10 + kHeight, 10, 10}, 12934));
  RECT client;
  gauge.GetClientRect(&client);
  EXPECT_EQ(client.right - client.left, 0);
  EXPECT_EQ(client.bottom - client.top, 0);
  FramesUntilRestingFor(gauge);
  {
    CSingleLock lock(&gauge.surfaceLock, TRUE);
    EXPECT_EQ(gauge.backBuffer.bitmap, nullptr);
  }
  {
    CSingleLock lock(&gauge.stateLock, TRUE);
    EXPECT_EQ(gauge.backgroundLayer.bitmap, nullptr);
  }
  WidgetOfHandle(gauge.m_hWnd)->resize(kWidth, kHeight);
  FramesUntilRestingFor(gauge);
  CSingleLock lock(&gauge.surfaceLock, TRUE);
  ASSERT_NE(gauge.backBuffer.bitmap, nullptr);
  EXPECT_EQ(gauge.backBuffer.bitmap->GetWidth(), static_cast<UINT>(kWidth));
}

// Values that are not finite numbers, or far beyond the scale, each end with
// the worker asleep at a defined angle: NaN is ignored without a single
// frame, the rest clamp to 360 as TargetAngleOfValue says.
TEST_F(HeadingGaugeFrameTest, NonFiniteAndHugeValuesLeaveTheWorkerAsleep) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  CountingHeading gauge;
  Create(gauge, 60, 50);
  gauge.SetValue(20);
  FramesUntilRestingFor(gauge);
  struct Case {
    double value, angle;
  } const cases[] = {
      {kNaN, 72},
      {kInfinity, 360},
      {kNaN, 360},
      {-kInfinity, 360},
      {std::numeric_limits<double>::max(), 360},
      {std::numeric_limits<double>::lowest(), 360},
      {std::numeric_limits<double>::denorm_min(), 0},
      {-0.0, 0},
  };
  for (const Case& c : cases) {
    const int before = gauge.frames;
    gauge.SetValue(c.value);
    const int after = FramesUntilRestingFor(gauge);
    CSingleLock lock(&gauge.stateLock, TRUE);
    EXPECT_EQ(gauge.currentAngle, c.angle) << "value " << c.value;
    if (std::isnan(c.value)) {
      EXPECT_EQ(after, before) << "NaN does not even wake the worker";
    }
  }
}

}  // namespace
