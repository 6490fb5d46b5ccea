// Draws the heading gauge as it shows on the screen, the card turned to a
// heading, into a PNG: the pictures of the instrument in the docs.
//
//   gauge_picture OUTPUT.png [VALUE]      the demo: VALUE on the 0 to 100 scale, default 20,
//                                         282 x 244 (the demo's gauge)
//   gauge_picture OUTPUT.png --heading DEGREES [true|mag|cog] [--flag]
//                 [--palette day|dusk|night] [--brightness B]
//                 [--course DEGREES [KNOTS]] [--bug DEGREES] [--rate DEGREES_A_MINUTE]
//                                         a live heading with its readout, 244 x 244 (the
//                                         live window's gauge at its default size); --flag:
//                                         no longer current, the flag up; in a palette
//                                         (day at 1 unless told), over its background; with
//                                         the navigation marks given, at rest
//
// The target `gauge-picture` of the build regenerates docs/heading-gauge.png,
// docs/live-heading.png, docs/live-heading-flag.png, docs/live-marks.png and
// the palettes' pictures docs/palette-dusk.png and docs/palette-night.png.

#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "app/fonts/ProgramFonts.h"
#include "gauge/Gauge.h"
#include "platform/graphics/Gdiplus.h"

using namespace Gdiplus;

namespace {

constexpr int kDemoWidth = 282, kDemoHeight = 244;
constexpr int kLiveSide = 244;

struct LiveHeading {
  double degrees = 0;
  HeadingReference reference = HeadingReference::True;
  bool flag = false;
  PaletteChoice palette;
  NavigationMarks marks;
};

// The picture as the window paints it: the frame over the colour it sits on.
bool WritePicture(const char* path, double value, const std::optional<LiveHeading>& live) {
  const int width = live ? kLiveSide : kDemoWidth, height = live ? kLiveSide : kDemoHeight;
  GaugeWindow<CGauge> gauge;
  if (live) {
    gauge.faceChoice = live->palette;
    gauge.faceKind = FaceKind::Live;
  }
  gauge.BuildFace(width, height);
  gauge.currentAngle = live ? TargetAngleOfHeading(live->degrees) : TargetAngleOfValue(value);
  if (live) {
    gauge.BuildReadout(width, height, FormatHeadingReadout(true, !live->flag, live->degrees, live->reference),
                       FormatNavigationReadout(live->marks));
    const NavigationMarks marks = NormalisedNavigationMarks(live->marks);
    gauge.marksShown = MarkAngles{marks.courseDegrees, marks.bugDegrees, std::nullopt};
    if (marks.rateOfTurn) gauge.marksShown.rate = RatePointerAngle(*marks.rateOfTurn, kDefaultRateFullScale);
    gauge.BuildFlag(width, height);
    gauge.flagShown = live->flag;
  }
  GaugeV3::GSurface frame;
  gauge.ComposeFrame(frame, width, height);
  if (frame.bitmap == nullptr) return false;

  Bitmap picture(width, height);
  {
    Graphics graphics(&picture);
    SolidBrush background{Color(gauge.faceBackground)};
    graphics.FillRectangle(&background, Rect(0, 0, width, height));
    GaugeV3::DrawImageAt(frame, graphics, 0, 0);
  }
  CLSID png{};
  if (GetEncoderClsid(L"image/png", &png) < 0) return false;
  return picture.Save(QString::fromLocal8Bit(path).toStdWString().c_str(), &png) == Ok;
}

std::optional<HeadingReference> ReferenceNamed(const char* name) {
  if (std::strcmp(name, "true") == 0) return HeadingReference::True;
  if (std::strcmp(name, "mag") == 0) return HeadingReference::Magnetic;
  if (std::strcmp(name, "cog") == 0) return HeadingReference::CourseOverGround;
  return std::nullopt;
}

std::optional<PaletteKind> PaletteNamed(const char* name) {
  if (std::strcmp(name, "day") == 0) return PaletteKind::Day;
  if (std::strcmp(name, "dusk") == 0) return PaletteKind::Dusk;
  if (std::strcmp(name, "night") == 0) return PaletteKind::Night;
  return std::nullopt;
}

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s OUTPUT.png [VALUE]\n       %s OUTPUT.png --heading DEGREES [true|mag|cog] [--flag]"
               " [--palette day|dusk|night] [--brightness B] [--course DEGREES [KNOTS]] [--bug DEGREES]"
               " [--rate DEGREES_A_MINUTE]\n",
               program, program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(argv[0]);
  double value = 20;
  std::optional<LiveHeading> live;
  if (argc >= 4 && std::strcmp(argv[2], "--heading") == 0) {
    live.emplace();
    live->degrees = std::strtod(argv[3], nullptr);
    for (int i = 4; i < argc; ++i) {
      if (std::strcmp(argv[i], "--flag") == 0) {
        live->flag = true;
      } else if (std::strcmp(argv[i], "--palette") == 0 && i + 1 < argc && PaletteNamed(argv[i + 1])) {
        live->palette.kind = *PaletteNamed(argv[++i]);
      } else if (std::strcmp(argv[i], "--brightness") == 0 && i + 1 < argc) {
        live->palette.brightness = ClampBrightness(std::strtod(argv[++i], nullptr));
      } else if (std::strcmp(argv[i], "--course") == 0 && i + 1 < argc) {
        live->marks.courseDegrees = std::strtod(argv[++i], nullptr);
        char* end = nullptr;
        if (i + 1 < argc) {
          const double knots = std::strtod(argv[i + 1], &end);
          if (end != argv[i + 1] && *end == '\0') live->marks.speedKnots = knots, ++i;
        }
      } else if (std::strcmp(argv[i], "--bug") == 0 && i + 1 < argc) {
        live->marks.bugDegrees = std::strtod(argv[++i], nullptr);
      } else if (std::strcmp(argv[i], "--rate") == 0 && i + 1 < argc) {
        live->marks.rateOfTurn = std::strtod(argv[++i], nullptr);
      } else if (const std::optional<HeadingReference> reference = ReferenceNamed(argv[i])) {
        live->reference = *reference;
      } else {
        return Usage(argv[0]);
      }
    }
  } else if (argc == 3) {
    value = std::strtod(argv[2], nullptr);
  } else if (argc != 2) {
    return Usage(argv[0]);
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  orvane::RegisterProgramFonts();
  if (GdiplusStartup(&token, &input, nullptr) != Ok) return 1;
  const bool written = WritePicture(argv[1], value, live);
  GdiplusShutdown(token);
  if (!written) {
    std::fprintf(stderr, "gauge_picture: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
