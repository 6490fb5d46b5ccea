// Orvane: the animated aircraft heading indicator. The program takes
// options only: --help and --version, which work without a display, and a
// live heading's source (--nmea, --gpsd or --signalk) with its settings; then it runs the
// application object (OrvaneApp.h) over a QApplication. Its exit code is the
// application object's, 1 for a command line it does not take, a live
// source it cannot open, or without a display it can reach, and 70 if any
// drawing object outlived the drawing layer (a fault of ours). It speaks
// the desktop's language (app/language, docs/languages.md), --help included.

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/OrvaneApp.h"
#include "app/Version.h"
#include "app/language/ProgramTranslation.h"
#include "live/signalk/AccessToken.h"
#include "platform/graphics/GdiplusBase.h"

namespace {

// The translation context of --help's texts.
struct CommandLine {
  Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

constexpr int kUsageError = 1;
constexpr int kInternalError = 70;  // EX_SOFTWARE
constexpr double kShortestStaleSeconds = 0.1, kLongestStaleSeconds = 3600, kFastestRate = 100000;

int Refuse(const QString& problem) {
  std::fprintf(stderr, "orvane: %s\nTry 'orvane --help'.\n", qPrintable(problem));
  return kUsageError;
}

// A number from a command line the same in every locale; nullopt unless it
// is finite, above above, at least least and at most most.
std::optional<double> NumberIn(const QString& text, double above, double least, double most) {
  bool number = false;
  const double value = text.toDouble(&number);  // QString reads '.' whatever the locale
  if (!number || !std::isfinite(value) || value <= above || value < least || value > most) return std::nullopt;
  return value;
}

// What the parser could not take, in the user's words: an unknown option
// as it was written, dashes and all (the parser names it without them, and
// reads "-bogus" as the short options b, o, g, u and s).
QString ParseProblem(const QCommandLineParser& parser, const QStringList& arguments) {
  const QStringList unknown = parser.unknownOptionNames();
  if (unknown.isEmpty()) return parser.errorText();
  for (const QString& argument : arguments.mid(1)) {
    if (argument == QStringLiteral("--")) break;
    const QString written = argument.section(QLatin1Char('='), 0, 0);
    const bool longOption = written.startsWith(QStringLiteral("--"));
    const QStringView name = QStringView(written).sliced(longOption ? 2 : written.startsWith(QLatin1Char('-')) ? 1 : 0);
    if (written.startsWith(QLatin1Char('-')) && (longOption ? name == unknown.first() : name.contains(unknown.first())))
      return QStringLiteral("Unknown option '%1'.").arg(written);
  }
  return QStringLiteral("Unknown option '%1%2'.").arg(unknown.first().size() == 1 ? "-" : "--", unknown.first());
}

// Handles the command line before any window exists. Returns the exit code
// when the program is done (help, version or a refused argument), or -1
// when it should go on, with the live source the command line chose set on
// the application object.
int ReadCommandLine(int argc, char** argv) {
  const QCoreApplication commandLine(argc, argv);
  const orvane::ProgramTranslation translation;
  QCommandLineParser parser;
  parser.setApplicationDescription(
      CommandLine::tr("An animated aircraft heading indicator.") + QStringLiteral("\n\n") +
      CommandLine::tr("With a live source, the heading bug: Right and Left turn it by a degree (with Shift by ten), B "
                      "sets it to the heading, Delete takes it away, and the wheel over the gauge turns it; a source's "
                      "steering target takes its place while it gives one."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                CommandLine::tr("Displays this help and exits."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   CommandLine::tr("Displays the version and exits."));
  const QCommandLineOption nmea(
      QStringLiteral("nmea"),
      CommandLine::tr("Shows the live heading from NMEA 0183 at SOURCE instead of the demo: udp://[ADDRESS]:PORT "
                      "(listen; usually port 10110), tcp://HOST:PORT, serial:///dev/ttyUSB0?baud=4800, file:PATH "
                      "(replay a log) or - (standard input)."),
      CommandLine::tr("SOURCE"));
  const QCommandLineOption gpsd(
      QStringLiteral("gpsd"),
      CommandLine::tr("Shows the live heading from a gpsd server instead of the demo: the HOST[:PORT] after it, "
                      "localhost:2947 without one."));
  const QCommandLineOption signalk(
      QStringLiteral("signalk"),
      CommandLine::tr("Shows the live heading from a Signal K server instead of the demo: ws://HOST[:PORT] "
                      "(port 3000 unless named) or wss://HOST[:PORT] (3443)."),
      CommandLine::tr("URL"));
  const QCommandLineOption signalkToken(
      QStringLiteral("signalk-token"),
      CommandLine::tr("With --signalk: the access token in FILE, for a server that needs a login."),
      CommandLine::tr("FILE"));
  const QCommandLineOption staleAfter(
      QStringLiteral("stale-after"),
      CommandLine::tr("With a live source: raises the flag after SECONDS without a heading (default 5)."),
      CommandLine::tr("SECONDS"));
  const QCommandLineOption rate(QStringLiteral("rate"),
                                CommandLine::tr("With --nmea file:PATH: replays LINES a second (default 10)."),
                                CommandLine::tr("LINES"));
  const QCommandLineOption fullScreen(QStringLiteral("fullscreen"),
                                      CommandLine::tr("With a live source: starts full screen (F11 goes full screen and "
                                                      "back; Escape leaves it)."));
  const QCommandLineOption paletteOption(
      QStringLiteral("palette"),
      CommandLine::tr("With a live source: the palette, day, dusk, night or auto (the default: by the sun at the "
                      "vessel's place; P goes to the next one, + and - make it brighter and dimmer)."),
      CommandLine::tr("PALETTE"));
  const QCommandLineOption position(
      QStringLiteral("position"),
      CommandLine::tr("With a live source: the place for the automatic palette where no source gives one, in degrees, "
                      "north and east positive, such as 59.91,10.75."),
      CommandLine::tr("LAT,LON"));
  const QCommandLineOption noIntro(QStringLiteral("no-intro"),
                                   CommandLine::tr("With a live source: shows the instrument at once, without the intro."));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(nmea);
  parser.addOption(gpsd);
  parser.addOption(signalk);
  parser.addOption(signalkToken);
  parser.addOption(staleAfter);
  parser.addOption(rate);
  parser.addOption(fullScreen);
  parser.addOption(noIntro);
  parser.addOption(paletteOption);
  parser.addOption(position);
  // gpsd's server, when named, is the one argument besides the options,
  // right after --gpsd.
  const QStringList arguments = QCoreApplication::arguments();
  const qsizetype gpsdAt = arguments.indexOf(QStringLiteral("--gpsd"));
  const bool parsed = parser.parse(arguments);
  const bool gpsdNamed = parsed && parser.isSet(gpsd) && parser.positionalArguments().size() == 1 && gpsdAt >= 0 &&
                         gpsdAt + 1 < arguments.size() && arguments[gpsdAt + 1] == parser.positionalArguments().first();
  if (!parsed) return Refuse(ParseProblem(parser, arguments));
  if (!parser.positionalArguments().isEmpty() && !gpsdNamed) {
    // Past gpsd's server, the argument that is not it.
    const bool serverFirst = parser.isSet(gpsd) && gpsdAt >= 0 && gpsdAt + 1 < arguments.size() &&
                             arguments[gpsdAt + 1] == parser.positionalArguments().first();
    const QString unexpected = parser.positionalArguments().value(serverFirst ? 1 : 0);
    std::fprintf(stderr, "orvane: Unexpected argument '%s'.\n%s\n", qPrintable(unexpected),
                 "The program takes no arguments besides its options; try 'orvane --help'.");
    return kUsageError;
  }
  if (parser.isSet(help)) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                qPrintable(QCoreApplication::applicationVersion()));
    return 0;
  }
  const int sources = int{parser.isSet(nmea)} + int{parser.isSet(gpsd)} + int{parser.isSet(signalk)};
  if (sources > 1) return Refuse(QStringLiteral("--nmea, --gpsd and --signalk are each a source; choose one."));
  const QString rateGoesWith = QStringLiteral("--rate goes with --nmea file:PATH.");
  if (parser.isSet(rate) && !parser.isSet(nmea)) return Refuse(rateGoesWith);
  if (parser.isSet(signalkToken) && !parser.isSet(signalk))
    return Refuse(QStringLiteral("--signalk-token goes with --signalk."));
  if (sources == 0) {
    for (const QCommandLineOption* liveOnly : {&staleAfter, &fullScreen, &noIntro, &paletteOption, &position})
      if (parser.isSet(*liveOnly))
        return Refuse(QStringLiteral("--%1 goes with --nmea, --gpsd or --signalk.").arg(liveOnly->names().first()));
    return -1;
  }
  theApp.liveFullScreen = parser.isSet(fullScreen);
  theApp.liveSkipIntro = parser.isSet(noIntro);
  if (parser.isSet(paletteOption)) {
    theApp.livePalette = ReadLivePalette(parser.value(paletteOption));
    if (!theApp.livePalette) return Refuse(QStringLiteral("--palette is day, dusk, night or auto."));
  }
  if (parser.isSet(position)) {
    const QStringList parts = parser.value(position).split(QLatin1Char(','));
    const std::optional<double> latitude = parts.size() == 2 ? NumberIn(parts[0], -91, -90, 90) : std::nullopt;
    const std::optional<double> longitude = parts.size() == 2 ? NumberIn(parts[1], -181, -180, 180) : std::nullopt;
    if (!latitude || !longitude)
      return Refuse(QStringLiteral("--position takes LAT,LON in degrees, latitude from -90 to 90 and longitude from -180 "
                                   "to 180, such as 59.91,10.75."));
    theApp.livePosition = std::pair{*latitude, *longitude};
  }
  QString problem;
  const std::optional<orvane::live::SourceAddress> source =
      parser.isSet(nmea)      ? orvane::live::ParseSourceAddress(parser.value(nmea), &problem)
      : parser.isSet(signalk) ? orvane::live::ParseSignalkAddress(parser.value(signalk), &problem)
                              : orvane::live::ParseGpsdAddress(
                                    gpsdNamed ? parser.positionalArguments().first() : QString(), &problem);
  if (!source) return Refuse(problem);
  if (parser.isSet(rate) && source->kind != orvane::live::SourceAddress::Kind::File) return Refuse(rateGoesWith);
  theApp.liveSource = source;
  if (parser.isSet(signalkToken)) {
    const std::optional<QByteArray> token = orvane::live::ReadAccessToken(parser.value(signalkToken), &problem);
    if (!token) return Refuse(problem);
    theApp.liveOptions.accessToken = *token;
  }
  if (parser.isSet(staleAfter)) {
    const std::optional<double> seconds =
        NumberIn(parser.value(staleAfter), 0, kShortestStaleSeconds, kLongestStaleSeconds);
    if (!seconds) return Refuse(QStringLiteral("--stale-after takes seconds from 0.1 to 3600."));
    theApp.liveOptions.staleAfter = std::chrono::milliseconds(std::llround(*seconds * 1000));
  }
  if (parser.isSet(rate)) {
    const std::optional<double> lines = NumberIn(parser.value(rate), 0, 0, kFastestRate);
    if (!lines) return Refuse(QStringLiteral("--rate takes lines a second above 0, up to 100000."));
    theApp.liveOptions.linesPerSecond = *lines;
  }
  return -1;
}

// Qt would abort without a display to show the window on: the X11 platform
// (chosen, or the default without a Wayland display) needs DISPLAY.
bool NoDisplay() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty())
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  return platform.startsWith("xcb") && qEnvironmentVariableIsEmpty("DISPLAY");
}

// Qt ends the process when its platform cannot reach the display (an X
// server that is not there, say): the program then ends as without one.
void EndWhenTheDisplayFails(QtMsgType type, const QMessageLogContext&, const QString& message) {
  std::fprintf(stderr, "%s\n", qPrintable(message));
  if (type != QtFatalMsg) return;
  std::fprintf(stderr, "orvane: no display to show the window on\n");
  std::_Exit(kUsageError);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("orvane"));
  QCoreApplication::setApplicationVersion(QString::fromStdWString(VersionField("ProductVersion")));
  if (const int done = ReadCommandLine(argc, argv); done >= 0) return done;

  if (NoDisplay()) {
    std::fprintf(stderr, "orvane: no display to show the window on (DISPLAY is not set)\n");
    return kUsageError;
  }
  const QtMessageHandler usualHandler = qInstallMessageHandler(EndWhenTheDisplayFails);
  QApplication application(argc, argv);
  qInstallMessageHandler(usualHandler);
  // A translator belongs to one application object: the command line's is gone.
  const orvane::ProgramTranslation translation;
  QGuiApplication::setDesktopFileName(QStringLiteral("orvane"));
  const int exitCode = AfxWinMain();
  if (const long alive = Gdiplus::LiveObjectCount(); alive != 0) {
    std::fprintf(stderr, "orvane: %ld drawing objects outlived the drawing layer\n", alive);
    return kInternalError;
  }
  return exitCode;
}
