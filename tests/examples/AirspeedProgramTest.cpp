// The airspeed example as a user runs it: a real process writing real PNGs,
// decoded and read back pixel by pixel.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "tests/support/Pixels.h"
#include "toolkit/Images.h"

using namespace Gdiplus;
using orvane::test::MaxChannelDifference;
using orvane::test::PixelAt;

namespace {

QString AirspeedProgram() {
  const QString named = qEnvironmentVariable("ORVANE_AIRSPEED_PROGRAM");
  return named.isEmpty() ? QStringLiteral(ORVANE_AIRSPEED_BUILT) : named;
}

struct Finished {
  bool normalExit = false;  // ended by itself, not by a signal or the time-out
  int exitCode = -1;
  QString errors;           // what it wrote to stderr
};

Finished RunAirspeed(const QStringList& arguments) {
  QProcess process;
  process.start(AirspeedProgram(), arguments);
  Finished finished;
  // Generous: a guard against a hang, not a measure of speed.
  if (!process.waitForFinished(120'000)) {
    process.kill();
    process.waitForFinished();
    return finished;
  }
  finished.normalExit = process.exitStatus() == QProcess::NormalExit;
  finished.exitCode = process.exitCode();
  finished.errors = QString::fromLocal8Bit(process.readAllStandardError());
  return finished;
}

std::unique_ptr<Bitmap> ReadPng(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  const QByteArray bytes = file.readAll();
  return GaugeV3::DecodeImage(reinterpret_cast<const BYTE*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
}

// The dial as the program documents it: 0 kt points 30 degrees clockwise
// from straight down, each knot turns the needle 1.5 degrees further.
// Points at `fraction` of half the picture's smaller side from its centre.
Point OnNeedleRay(const Bitmap& picture, double knots, double fraction) {
  const double angle = (30 + 1.5 * knots) * std::numbers::pi / 180;
  const double half = std::min(picture.GetWidth(), picture.GetHeight()) * 0.5;
  const double x = picture.GetWidth() * 0.5 - fraction * half * std::sin(angle);
  const double y = picture.GetHeight() * 0.5 + fraction * half * std::cos(angle);
  return Point(static_cast<INT>(std::lround(x)), static_cast<INT>(std::lround(y)));
}

constexpr ARGB kNeedle = 0xFFF8F8F8;  // the needle's white

TEST(AirspeedProgram, DrawsTheNeedleTowardsTheSpeedAsked) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  struct Case {
    double knots, other;
  };
  for (const Case c : {Case{30, 150}, Case{150, 30}}) {
    SCOPED_TRACE(c.knots);
    const QString path = folder.filePath(QStringLiteral("airspeed-%1.png").arg(c.knots));
    const Finished run = RunAirspeed({QStringLiteral("--png"), path, QStringLiteral("--knots"),
                                      QString::number(c.knots)});
    ASSERT_TRUE(run.normalExit);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const std::unique_ptr<Bitmap> picture = ReadPng(path);
    ASSERT_NE(picture, nullptr) << "no PNG at " << path.toStdString();

    // From outside the hub to half way out, the needle's ray is the needle's
    // white and the other speed's ray is not: there the dark face shows.
    for (const double fraction : {0.25, 0.3, 0.35, 0.4, 0.45, 0.5}) {
      const Point on = OnNeedleRay(*picture, c.knots, fraction);
      const Point off = OnNeedleRay(*picture, c.other, fraction);
      EXPECT_LE(MaxChannelDifference(PixelAt(*picture, on.X, on.Y), kNeedle), 40)
          << "no needle at (" << on.X << ", " << on.Y << "), fraction " << fraction;
      EXPECT_GT(MaxChannelDifference(PixelAt(*picture, off.X, off.Y), kNeedle), 120)
          << "needle at (" << off.X << ", " << off.Y << "), fraction " << fraction;
    }
  }
}

TEST(AirspeedProgram, RefusesABadCommandLineWithExitCode1AndWritesNothing) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("never.png"));
  const QString png = QStringLiteral("--png"), knots = QStringLiteral("--knots");
  for (const QStringList& arguments : {QStringList{png, path, knots, QStringLiteral("fast")},
                                       QStringList{png, path, knots, QStringLiteral("200.5")},
                                       QStringList{png, path, knots, QStringLiteral("nan")},
                                       QStringList{png, path}, QStringList{QStringLiteral("--bogus")}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const Finished run = RunAirspeed(arguments);
    EXPECT_TRUE(run.normalExit);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.startsWith(QStringLiteral("airspeed: "))) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(path));
  }
}

}  // namespace
