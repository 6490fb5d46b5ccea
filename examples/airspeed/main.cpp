// airspeed: an airspeed indicator built on the Orvane gauge toolkit.
//
//   airspeed                          a window with the gauge, the needle
//                                     moving between a few speeds
//   airspeed --png FILE --knots N     the gauge with the needle at N knots
//                                     (0 to 200) written to FILE as a PNG,
//                                     off-screen, without a display
//
// Exit code 0; 1 for a command line it does not take, no display for the
// window, or a picture it could not write.

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "AirspeedDial.h"
#include "AirspeedGauge.h"
#include "platform/graphics/Gdiplus.h"
#include "platform/window/WinApp.h"
#include "platform/window/Wnd.h"

using namespace Gdiplus;

namespace {

constexpr int kFailure = 1;
constexpr int kSide = 300;  // the gauge, in pixels

// The drawing layer, started for the life of this object. It needs the Qt
// application, made before it.
class DrawingLayer {
 public:
  DrawingLayer() {
    const GdiplusStartupInput input;
    started = GdiplusStartup(&token, &input, nullptr) == Ok;
  }
  ~DrawingLayer() {
    if (started) GdiplusShutdown(token);
  }
  DrawingLayer(const DrawingLayer&) = delete;
  DrawingLayer& operator=(const DrawingLayer&) = delete;
  bool Started() const { return started; }

 private:
  ULONG_PTR token = 0;
  bool started = false;
};

// ---- the command line

struct Options {
  QString problem;      // not empty: the command line is refused, for this reason
  bool help = false;
  QString picturePath;  // not empty: write the picture and exit
  double knots = 0;
  QString helpText;
};

// Reads the command line before any window or drawing exists, with a Qt
// core application of its own (the help text names the program through it).
Options ReadCommandLine(int& argc, char** argv) {
  const QCoreApplication commandLine(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("An airspeed indicator built on the Orvane gauge toolkit."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Displays this help and exits."));
  parser.addOption(help);
  const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("Write the gauge to <file> as a PNG and exit."),
                               QStringLiteral("file"));
  const QCommandLineOption knots(QStringLiteral("knots"), QStringLiteral("The needle's speed for --png, 0 to 200."),
                                 QStringLiteral("n"));
  parser.addOption(png);
  parser.addOption(knots);

  Options options;
  options.helpText = parser.helpText();
  if (!parser.parse(QCoreApplication::arguments())) {
    options.problem = parser.errorText();
  } else if (!parser.positionalArguments().isEmpty()) {
    options.problem = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
  } else if (parser.isSet(help)) {
    options.help = true;
  } else if (parser.isSet(png) != parser.isSet(knots)) {
    options.problem = QStringLiteral("--png and --knots go together.");
  } else if (parser.isSet(png)) {
    bool isNumber = false;
    options.knots = parser.value(knots).toDouble(&isNumber);
    options.picturePath = parser.value(png);
    if (!isNumber || !std::isfinite(options.knots) || options.knots < kMinKnots || options.knots > kMaxKnots)
      options.problem = QStringLiteral("--knots takes a number from 0 to 200, not '%1'.").arg(parser.value(knots));
    else if (options.picturePath.isEmpty())
      options.problem = QStringLiteral("--png needs a file name.");
  }
  return options;
}

// ---- the picture

bool WritePicture(const QString& path, double knots) {
  // Never shown: the gauge has no window and no worker, only its drawing.
  GaugeWindow<CAirspeedGauge> gauge;
  GaugeV3::GSurface frame;
  gauge.ComposeFrame(frame, kSide, kSide, knots);
  if (frame.bitmap == nullptr) return false;

  // As the window shows it: the frame over the gauge's background colour.
  Bitmap picture(kSide, kSide);
  {
    Graphics graphics(&picture);
    const SolidBrush background{Color(gauge.backgroundColor)};
    graphics.FillRectangle(&background, Rect(0, 0, kSide, kSide));
    GaugeV3::DrawImageAt(frame, graphics, 0, 0);
  }
  CLSID encoder{};
  return GetEncoderClsid(L"image/png", &encoder) >= 0 &&
         picture.Save(path.toStdWString().c_str(), &encoder) == Ok;
}

int RunPicture(int argc, char** argv, const Options& options) {
  qputenv("QT_QPA_PLATFORM", "offscreen");  // a picture needs no display
  const QGuiApplication application(argc, argv);
  const DrawingLayer layer;
  if (!layer.Started() || !WritePicture(options.picturePath, options.knots)) {
    std::fprintf(stderr, "airspeed: could not write %s\n", qPrintable(options.picturePath));
    return kFailure;
  }
  return 0;
}

// ---- the window

// A top-level window (made without a parent) filled by the gauge, which it
// feeds a new speed every 1.5 seconds.
class AirspeedWindow : public CWnd {
 public:
  BOOL Create() {
    const RECT place{100, 100, 100 + kSide, 100 + kSide};
    if (!CreateEx(0, AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW), L"", WS_CLIPCHILDREN, place, nullptr, 0))
      return FALSE;
    SetWindowText(L"Airspeed");
    // The gauge plays the framework's intro, then shows its own frames.
    if (!gauge.Create(this, RECT{0, 0, kSide, kSide}, kGaugeId)) return FALSE;
    SetTimer(kFeedTimer, 1500, nullptr);
    ShowWindow(SW_SHOW);
    return TRUE;
  }

 protected:
  void OnTimer(UINT_PTR) override {
    next = (next + 1) % kSpeeds.size();
    gauge.SetKnots(kSpeeds[next]);
  }
  // The gauge fills the window; its worker redraws at the new size.
  void OnSize(UINT, int cx, int cy) override { gauge.MoveWindow(0, 0, cx, cy); }

 private:
  static constexpr UINT kGaugeId = 1;
  static constexpr UINT_PTR kFeedTimer = 1;
  static constexpr std::array<double, 8> kSpeeds{0, 65, 120, 95, 150, 185, 140, 40};
  // Destroyed before the window: its worker stops while the window still exists.
  GaugeWindow<CAirspeedGauge> gauge;
  std::size_t next = 0;
};

// The application object: InitInstance makes the window, the event loop
// runs until the window is closed, ExitInstance destroys it.
class AirspeedApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    window = std::make_unique<AirspeedWindow>();
    if (!window->Create()) {
      failed = true;
      return FALSE;
    }
    m_pMainWnd = window.get();
    return TRUE;
  }
  int ExitInstance() override {
    m_pMainWnd = nullptr;
    window.reset();  // every drawing object goes before the drawing layer
    return failed ? kFailure : 0;
  }

 private:
  std::unique_ptr<AirspeedWindow> window;
  bool failed = false;
};

int RunWindow(int argc, char** argv) {
  // Without a display Qt's default platform would abort.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "airspeed: no display to show the window on (--png writes a picture without one)\n");
    return kFailure;
  }
  QApplication application(argc, argv);
  const DrawingLayer layer;
  if (!layer.Started()) return kFailure;
  // A local application object: it is made after Qt's and gone before it.
  AirspeedApp app;
  return AfxWinMain();
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ReadCommandLine(argc, argv);
  if (!options.problem.isEmpty()) {
    std::fprintf(stderr, "airspeed: %s\nTry 'airspeed --help'.\n", qPrintable(options.problem));
    return kFailure;
  }
  if (options.help) {
    std::fputs(qPrintable(options.helpText), stdout);
    return 0;
  }
  return options.picturePath.isEmpty() ? RunWindow(argc, argv) : RunPicture(argc, argv, options);
}
