// The drawing layer's turned-image kernel: within one level per channel of a
// double-precision reference over a table of angles and sizes, the same
// pixels however a draw is cut into spans, nothing drawn for what it cannot
// draw; and beside Qt's own turned draw, the largest difference reported and
// both pictures written for a person to compare.

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "hwy/targets.h"
#include "platform/graphics/private/TurnedDraw.h"
#include "tests/support/TurnCard.h"

namespace orvane::test {
namespace {

using Gdiplus::detail::DrawTurned;
using Gdiplus::detail::DrawTurnedReference;
using Gdiplus::detail::DrawTurnedScalar;
using Gdiplus::detail::Span;
using Gdiplus::detail::SpansOfTurn;
using Gdiplus::detail::Turn;

QImage Card(int width, int height) { return TurnCard(width, height); }

// An opaque background with a gradient, so that source-over shows.
QImage Background(int width, int height) {
  QImage background(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      background.setPixel(x, y, qRgb(x * 255 / std::max(1, width), y * 255 / std::max(1, height), 128));
  return background;
}

std::vector<Span> WholeRows(int width, int height) {
  std::vector<Span> spans;
  for (int y = 0; y < height; ++y) spans.push_back({y, 0, width});
  return spans;
}

int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      for (int shift = 0; shift < 32; shift += 8)
        largest = std::max(largest, std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) - static_cast<int>((rb[x] >> shift) & 0xFF)));
  }
  return largest;
}

struct Size {
  int targetWidth, targetHeight, sourceWidth, sourceHeight;
};

TEST(TurnedDraw, StaysWithinOneLevelOfTheReference) {
  const Size sizes[] = {{282, 244, 282, 244}, {281, 243, 281, 243}, {400, 300, 400, 300}, {800, 800, 800, 800},
                        {1, 1, 1, 1},         {282, 244, 400, 300}};
  const double angles[] = {0, 0.5, 7.2, 45, 90, 133.7, 180, 359.9};
  for (const Size& size : sizes) {
    const QImage card = Card(size.sourceWidth, size.sourceHeight);
    const QImage background = Background(size.targetWidth, size.targetHeight);
    const std::vector<Span> rows = WholeRows(size.targetWidth, size.targetHeight);
    for (const double angle : angles) {
      // Turned about the target's centre, the card centred on it.
      const Turn turn{size.targetWidth / 2.0, size.targetHeight / 2.0, (size.targetWidth - size.sourceWidth) / 2.0,
                      (size.targetHeight - size.sourceHeight) / 2.0, angle};
      QImage drawn = background, expected = background;
      ASSERT_TRUE(DrawTurned(drawn, card, turn, rows));
      ASSERT_TRUE(DrawTurnedReference(expected, card, turn, rows));
      EXPECT_LE(LargestDifference(drawn, expected), 1)
          << size.targetWidth << " x " << size.targetHeight << " from " << size.sourceWidth << " x " << size.sourceHeight
          << " at " << angle << " degrees";
    }
  }
}

// The SIMD rows and the plain scalar arithmetic agree bit for bit, tails of
// rows shorter than the lanes included.
TEST(TurnedDraw, TheLanesGiveTheScalarPixelsBitForBit) {
  const Size sizes[] = {{282, 244, 282, 244}, {281, 243, 281, 243}, {13, 7, 13, 7}, {282, 244, 400, 300}};
  for (const Size& size : sizes) {
    const QImage card = Card(size.sourceWidth, size.sourceHeight);
    const QImage background = Background(size.targetWidth, size.targetHeight);
    for (const double angle : {0.0, 7.2, 90.0, 133.7, 359.9}) {
      const Turn turn{size.targetWidth / 2.0 + 0.3, size.targetHeight / 2.0 - 0.2, (size.targetWidth - size.sourceWidth) / 2.0,
                      (size.targetHeight - size.sourceHeight) / 2.0, angle};
      QImage lanes = background, scalar = background;
      ASSERT_TRUE(DrawTurned(lanes, card, turn, WholeRows(size.targetWidth, size.targetHeight)));
      ASSERT_TRUE(DrawTurnedScalar(scalar, card, turn, WholeRows(size.targetWidth, size.targetHeight)));
      EXPECT_EQ(lanes, scalar) << size.targetWidth << " x " << size.targetHeight << " at " << angle << " degrees";
    }
  }
}

// Every SIMD target this machine runs, for one scope.
class OneTarget {
 public:
  explicit OneTarget(std::int64_t target) { hwy::SetSupportedTargetsForTest(target); }
  ~OneTarget() { hwy::SetSupportedTargetsForTest(0); }
  OneTarget(const OneTarget&) = delete;
  OneTarget& operator=(const OneTarget&) = delete;
};

// Opaque noise up to the source's edges (copied with a border), and noise
// framed by exactly two transparent pixels (read in place, clamped at the
// frame, where one more would read past the image), placed near and past
// 2,048 pixels (where rows no longer fit the lanes' 32 bits), drawn by
// every SIMD target this machine runs: each equals the scalar arithmetic
// bit for bit.
TEST(TurnedDraw, EveryTargetEqualsTheScalarArithmeticAtTheEdgesAndFarAway) {
  std::mt19937 random(4242);
  QImage noise(2100, 9, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
  QImage framed(noise.width() + 4, noise.height() + 4, QImage::Format_ARGB32_Premultiplied);
  framed.fill(Qt::transparent);
  {
    QPainter painter(&framed);
    painter.drawImage(2, 2, noise);
  }
  const QImage background = Background(97, 83);
  const Turn turns[] = {{48.5, 41.5, 10, 20, 7.2},        {48.5, 41.5, -3, 37, 133.7},
                        {48.5, 41.5, -2040, 37, 0.5},     {48.5, 41.5, -2060, 30, 90},
                        {0, 0, -2095, 40, 359.9}};
  for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    const OneTarget only(target);
    for (const QImage* source : {&noise, &framed})
      for (const Turn& turn : turns) {
        QImage lanes = background, scalar = background;
        ASSERT_TRUE(DrawTurned(lanes, *source, turn, WholeRows(97, 83)));
        ASSERT_TRUE(DrawTurnedScalar(scalar, *source, turn, WholeRows(97, 83)));
        EXPECT_EQ(lanes, scalar) << hwy::TargetName(target) << " at " << turn.angleDegrees << " degrees, origin "
                                 << turn.originX << (source == &framed ? ", framed" : "");
        EXPECT_NE(lanes, background) << "the source is in view";
      }
  }
}

TEST(TurnedDraw, AnySplitIntoSpansGivesThePixelsOfTheWholeDraw) {
  const QImage card = Card(282, 244);
  const QImage background = Background(282, 244);
  std::mt19937 random(20261216);
  for (const double angle : {7.2, 133.7, 359.9}) {
    const Turn turn{141, 122, 0, 0, angle};
    QImage whole = background, pieces = background;
    ASSERT_TRUE(DrawTurned(whole, card, turn, WholeRows(282, 244)));
    // Every row cut at random places, the pieces drawn bottom row first.
    std::vector<Span> spans;
    for (int y = 243; y >= 0; --y)
      for (int x = 0; x < 282;) {
        const int length = std::uniform_int_distribution<int>(1, 37)(random);
        spans.push_back({y, x, std::min(282, x + length)});
        x += length;
      }
    ASSERT_TRUE(DrawTurned(pieces, card, turn, spans));
    EXPECT_EQ(pieces, whole) << angle << " degrees";
  }
}

// Drawn only where SpansOfTurn says the turned source can be seen, a draw
// gives the pixels of the draw over whole rows: sources centred, off centre,
// larger than the target, small and far from the turn's centre (as a tick
// mark is turned about a dial's), at whole and part-pixel places.
TEST(TurnedDraw, TheSpansWhereTheSourceCanBeSeenGiveTheWholeDraw) {
  QImage tick(9, 23, QImage::Format_ARGB32_Premultiplied);
  tick.fill(Qt::transparent);
  {
    QPainter painter(&tick);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(2.3, 1.5, 4.2, 20), Qt::white);
  }
  struct Case {
    QImage source;
    int width, height;
    Turn turn;
  };
  const Case cases[] = {
      {Card(282, 244), 282, 244, {141, 122, 0, 0, 7.2}},
      {Card(282, 244), 282, 244, {141.3, 121.6, 0.4, -0.7, 133.7}},
      {Card(281, 243), 281, 243, {140.5, 121.5, 0, 0, 359.9}},
      {Card(400, 300), 282, 244, {141, 122, -59, -28, 45}},
      {Card(120, 100), 282, 244, {30, 200, -30, 150, 90.5}},
      {tick, 282, 244, {141, 122, 136.5, 10, 33}},
      {tick, 282, 244, {141, 122, 136.5, 10, 212.25}},
      {tick, 40, 30, {-100, -100, 10, 5, 0}},
  };
  for (const Case& c : cases) {
    const Gdiplus::detail::TurnSource source = Gdiplus::detail::PrepareTurnSource(c.source);
    const QImage background = Background(c.width, c.height);
    QImage whole = background, seen = background;
    ASSERT_TRUE(DrawTurned(whole, source, c.turn, WholeRows(c.width, c.height)));
    const std::vector<Span> spans = SpansOfTurn(source, c.turn, QRect(0, 0, c.width, c.height));
    ASSERT_TRUE(DrawTurned(seen, source, c.turn, spans));
    EXPECT_EQ(seen, whole) << c.source.width() << " x " << c.source.height() << " at " << c.turn.angleDegrees;
    std::size_t visited = 0;
    for (const Span& span : spans) {
      EXPECT_TRUE(span.y >= 0 && span.y < c.height && span.x0 >= 0 && span.x1 <= c.width && span.x0 < span.x1);
      visited += span.x1 - span.x0;
    }
    EXPECT_LT(visited, static_cast<std::size_t>(c.width) * c.height) << "the turned source covers only part";
  }
  // Nothing to see: no spans.
  QImage clear(30, 30, QImage::Format_ARGB32_Premultiplied);
  clear.fill(Qt::transparent);
  EXPECT_TRUE(SpansOfTurn(Gdiplus::detail::PrepareTurnSource(clear), Turn{15, 15, 0, 0, 10}, QRect(0, 0, 30, 30)).empty());
  EXPECT_TRUE(SpansOfTurn(Gdiplus::detail::PrepareTurnSource(tick), Turn{15, 15, 1e308, -1e308, 10}, QRect(0, 0, 30, 30))
                  .empty());
}

TEST(TurnedDraw, DrawsNothingItCannotDraw) {
  const QImage card = Card(40, 30);
  const QImage background = Background(40, 30);
  const std::vector<Span> rows = WholeRows(40, 30);
  const Turn turn{20, 15, 0, 0, 30};
  QImage target = background;
  QImage rgb = background.convertToFormat(QImage::Format_RGB32);
  EXPECT_FALSE(DrawTurned(rgb, card, turn, rows));
  EXPECT_FALSE(DrawTurned(target, QImage(), turn, rows));
  for (const double bad : {std::nan(""), HUGE_VAL}) {
    EXPECT_FALSE(DrawTurned(target, card, Turn{20, 15, 0, 0, bad}, rows));
    EXPECT_FALSE(DrawTurned(target, card, Turn{bad, 15, 0, 0, 30}, rows));
  }
  EXPECT_EQ(target, background);
  // Spans outside the target, reversed or empty: cut away, nothing else.
  const Span outside[] = {{-1, 0, 40}, {30, 0, 40}, {5, 50, 60}, {5, 30, 10}, {6, -20, -1}, {7, 12, 12}};
  EXPECT_TRUE(DrawTurned(target, card, turn, outside));
  EXPECT_EQ(target, background);
  // A source point far outside the source: transparent.
  EXPECT_TRUE(DrawTurned(target, card, Turn{20, 15, 1e6, -1e6, 30}, rows));
  EXPECT_EQ(target, background);
}

// A source of another format is read as premultiplied ARGB32, and an image
// drawn onto itself reads the copy made before the draw.
TEST(TurnedDraw, ReadsAnyFormatAndItselfFromACopy) {
  const QImage card = Card(40, 30);
  const Turn turn{20, 15, 0, 0, 30};
  const std::vector<Span> rows = WholeRows(40, 30);
  QImage fromStraight = Background(40, 30), expected = Background(40, 30);
  ASSERT_TRUE(DrawTurned(fromStraight, card.convertToFormat(QImage::Format_ARGB32), turn, rows));
  ASSERT_TRUE(DrawTurned(expected, card.convertToFormat(QImage::Format_ARGB32).convertToFormat(
                                       QImage::Format_ARGB32_Premultiplied),
                         turn, rows));
  EXPECT_EQ(fromStraight, expected);
  QImage itself = card, fromCopy = card;
  ASSERT_TRUE(DrawTurned(itself, itself, turn, rows));
  ASSERT_TRUE(DrawTurned(fromCopy, QImage(card), turn, rows));
  EXPECT_EQ(itself, fromCopy);
}

// Qt's own turned draw of the same card differs by a few levels at the
// edges; the largest difference is reported, and both pictures are written
// side by side for a person to look at.
TEST(TurnedDraw, BesideQtsTurnedDraw) {
  const QImage card = Card(282, 244);
  const QImage background = Background(282, 244);
  const double angle = 133.7;
  QImage ours = background;
  ASSERT_TRUE(DrawTurned(ours, card, Turn{141, 122, 0, 0, angle}, WholeRows(282, 244)));
  QImage qts = background;
  {
    QPainter painter(&qts);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(141, 122);
    painter.rotate(angle);
    painter.translate(-141, -122);
    painter.drawImage(0, 0, card);
  }
  const int largest = LargestDifference(ours, qts);
  RecordProperty("largest_difference_from_qt", largest);
  EXPECT_LE(largest, 32) << "far from Qt's own draw";
  QImage sideBySide(282 * 2 + 10, 244, QImage::Format_ARGB32_Premultiplied);
  sideBySide.fill(Qt::white);
  {
    QPainter painter(&sideBySide);
    painter.drawImage(0, 0, ours);
    painter.drawImage(292, 0, qts);
  }
  const QString folder = qEnvironmentVariable("ORVANE_TEST_OUTPUT", QStringLiteral("."));
  QDir().mkpath(folder);
  EXPECT_TRUE(sideBySide.save(QDir(folder).filePath(QStringLiteral("turned-card-kernel-and-qt.png"))));
}

}  // namespace
}  // namespace orvane::test
