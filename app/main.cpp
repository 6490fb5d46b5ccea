// Orvane: the animated aircraft heading indicator. The program takes no
// arguments but --help and --version, which work without a display; then it
// runs the application object (OrvaneApp.h) over a QApplication. Its exit
// code is the application object's, 1 for a command line it does not take or
// without a display it can reach, and 70 if any drawing object outlived the drawing layer
// (a fault of ours).

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>

#include "app/OrvaneApp.h"
#include "app/Version.h"
#include "platform/graphics/GdiplusBase.h"

namespace {

constexpr int kUsageError = 1;
constexpr int kInternalError = 70;  // EX_SOFTWARE

// Handles the command line before any window exists. Returns the exit code
// when the program is done (help, version or a refused argument), or -1
// when it should go on.
int ReadCommandLine(int argc, char** argv) {
  const QCoreApplication commandLine(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("An animated aircraft heading indicator."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Displays this help and exits."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Displays the version and exits."));
  parser.addOption(help);
  parser.addOption(version);
  if (!parser.parse(QCoreApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
    const QString problem = parser.positionalArguments().isEmpty()
                                ? parser.errorText()
                                : QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
    std::fprintf(stderr, "orvane: %s\nThe program takes no arguments; try 'orvane --help'.\n", qPrintable(problem));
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
  QGuiApplication::setDesktopFileName(QStringLiteral("orvane"));
  const int exitCode = AfxWinMain();
  if (const long alive = Gdiplus::LiveObjectCount(); alive != 0) {
    std::fprintf(stderr, "orvane: %ld drawing objects outlived the drawing layer\n", alive);
    return kInternalError;
  }
  return exitCode;
}
