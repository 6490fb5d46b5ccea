// Draws the program's dialogs as the program shows them into PNGs. It runs
// the real dialogs on Qt's off-screen platform and paints their windows:
//
//   dialog_picture OUTPUT.png           the main dialog, with its own timer,
//                                       the card at rest on the first heading
//                                       fed (20, 72 degrees)
//   dialog_picture --about OUTPUT.png   the About box, once it shows
//   dialog_picture --palettes OUTPUT.png
//                                       the live instrument in the day, dusk
//                                       and night palettes side by side, the
//                                       card at rest on a true heading of 231.1
//   dialog_picture --fullscreen OUTPUT.png
//                                       the live instrument full screen, at night
//
// The target `dialog-picture` of the build regenerates docs/main-dialog.png,
// docs/about-box.png, docs/palettes.png and docs/full-screen.png.

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "app/AboutDlg.h"
#include "app/InitGDIPlus.h"
#include "app/OrvaneDlg.h"
#include "live/LiveHeadingFeed.h"

namespace {

constexpr double kFirstHeading = 72.0;  // the first value fed, 20, as a card angle
constexpr auto kLimit = std::chrono::seconds(30);
constexpr double kLiveHeading = 231.1;  // the live pictures' true heading

// Calls ready every 10 ms while the dialog runs; once it answers true,
// paints the dialog's window into path and ends the dialog. Past kLimit the
// dialog ends with nothing written.
template <typename Ready>
void PaintWhenReady(CDialog& dialog, HWND window, const QString& path, bool& written, Ready ready) {
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  auto* poll = new QTimer(WidgetOfHandle(window));
  QObject::connect(poll, &QTimer::timeout, poll, [&dialog, window, path, &written, deadline, ready] {
    if (std::chrono::steady_clock::now() > deadline) {
      dialog.EndDialog(IDCANCEL);
      return;
    }
    if (!ready()) return;
    QCoreApplication::processEvents();  // the last repaint
    written = WidgetOfHandle(window)->grab().save(path);
    dialog.EndDialog(IDOK);
  });
  poll->start(10);
}

// The main dialog that paints itself into a file once its card rests on the
// first heading fed.
class MainDialogPicture : public COrvaneDlg {
 public:
  explicit MainDialogPicture(QString path) : path(std::move(path)) {}

  bool written = false;

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = COrvaneDlg::OnInitDialog();
    PaintWhenReady(*this, m_hWnd, path, written, [this] { return CardRestsOnTheFirstHeading(); });
    return result;
  }

 private:
  // The worker sleeps only once the card has reached its target.
  bool CardRestsOnTheFirstHeading() {
    if (!gauge.started) return false;
    CSingleLock lock(&gauge.stateLock, TRUE);
    return gauge.targetAngle == kFirstHeading && WaitForSingleObject(gauge.worker.runEvent, 0) == WAIT_TIMEOUT;
  }

  QString path;
};

// The About box that paints itself into a file once it shows.
class AboutBoxPicture : public CAboutDlg {
 public:
  explicit AboutBoxPicture(QString path) : path(std::move(path)) {}

  bool written = false;

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = CAboutDlg::OnInitDialog();
    const HWND window = m_hWnd;
    PaintWhenReady(*this, window, path, written, [window] { return WidgetOfHandle(window)->isVisible(); });
    return result;
  }

 private:
  QString path;
};

// The live instrument that paints itself into a file once its card rests
// on the heading its feed gives, in the palette asked for.
class LiveDialogPicture : public COrvaneDlg {
 public:
  explicit LiveDialogPicture(QString path) : path(std::move(path)) {}

  bool written = false;

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = COrvaneDlg::OnInitDialog();
    PaintWhenReady(*this, m_hWnd, path, written, [this] { return CardRestsOnTheHeading(); });
    return result;
  }

 private:
  // The worker lets its event go at the start of each frame and sets it
  // again at the end of one that moved: the card rests once the worker has
  // slept for a while with the card and every mark where they are going.
  bool CardRestsOnTheHeading() {
    if (!gauge.started) return false;
    const NavigationMarks marks = gauge.NavigationMarksSet();
    CSingleLock lock(&gauge.stateLock, TRUE);
    const bool resting = gauge.headingValid && gauge.targetAngle == TargetAngleOfHeading(kLiveHeading) &&
                         gauge.shownAngle.load() == gauge.targetAngle && marks.courseDegrees && marks.bugDegrees &&
                         marks.rateOfTurn && WaitForSingleObject(gauge.worker.runEvent, 0) == WAIT_TIMEOUT;
    const auto now = std::chrono::steady_clock::now();
    if (!resting) restingSince.reset();
    else if (!restingSince) restingSince = now;
    return restingSince && now - *restingSince >= std::chrono::milliseconds(300);
  }

  std::optional<std::chrono::steady_clock::time_point> restingSince;

  QString path;
};

// A live feed replaying one true heading from a log of its own, with a
// course over ground of 218 at 6.2 knots, a rate of turn of 8 degrees a
// minute to starboard and a steering target of 250 beside it.
struct OneHeadingFeed {
  QTemporaryDir folder;
  std::unique_ptr<orvane::live::LiveHeadingFeed> feed;
  COrvaneDlg* shownIn = nullptr;

  bool Open() {
    const QString log = folder.filePath(QStringLiteral("heading.log"));
    QFile file(log);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly)) return false;
    file.write("$HEHDT,231.1,T*2E\r\n"
               "$GPVTG,218.0,T,,M,6.2,N,11.5,K,A*37\r\n"
               "$HEROT,8.0,A*23\r\n"
               "$APHSC,250.0,T,,M*79\r\n");
    file.close();
    QString problem;
    const auto source = orvane::live::ParseSourceAddress(QStringLiteral("file:") + log, &problem);
    orvane::live::LiveHeadingFeed::Options options;
    options.staleAfter = std::chrono::minutes(10);  // the flag stays down while the picture is taken
    feed = std::make_unique<orvane::live::LiveHeadingFeed>(*source, options, [this](const orvane::live::LiveHeadingState& state) {
      if (shownIn != nullptr) shownIn->ShowLiveHeading(state);
    });
    return feed->Open(&problem);
  }
};

// The live instrument in the palette, full screen or not, into path.
bool DrawLive(const QString& path, LivePalette palette, bool fullScreen) {
  OneHeadingFeed source;
  if (!source.Open()) return false;
  LiveDialogPicture dialog(path);
  dialog.liveFeed = source.feed.get();
  dialog.skipIntro = true;
  dialog.startPalette = palette;
  dialog.startFullScreen = fullScreen;
  source.shownIn = &dialog;
  dialog.DoModal();
  source.shownIn = nullptr;
  return dialog.written;
}

// The three palettes side by side, into path.
bool DrawPalettes(const char* path) {
  QTemporaryDir folder;
  std::vector<QImage> shots;
  for (const LivePalette palette : {LivePalette::Day, LivePalette::Dusk, LivePalette::Night}) {
    const QString shot = folder.filePath(QStringLiteral("%1.png").arg(static_cast<int>(palette)));
    if (!folder.isValid() || !DrawLive(shot, palette, false)) return false;
    shots.emplace_back(shot);
  }
  QImage row(shots[0].width() * 3, shots[0].height(), QImage::Format_ARGB32);
  row.fill(Qt::transparent);
  {
    QPainter painter(&row);
    for (int i = 0; i < 3; ++i) painter.drawImage(shots[0].width() * i, 0, shots[i]);
  }
  return row.save(QString::fromLocal8Bit(path));
}

template <typename Picture>
bool Draw(const char* path) {
  Picture dialog(QString::fromLocal8Bit(path));
  dialog.DoModal();
  return dialog.written;
}

}  // namespace

int main(int argc, char** argv) {
  const char* what = argc == 3 ? argv[1] : "";
  const bool about = std::strcmp(what, "--about") == 0, palettes = std::strcmp(what, "--palettes") == 0,
             fullScreen = std::strcmp(what, "--fullscreen") == 0;
  if (argc != 2 && !about && !palettes && !fullScreen) {
    std::fprintf(stderr, "usage: dialog_picture [--about | --palettes | --fullscreen] OUTPUT.png\n");
    return 2;
  }
  const char* path = argv[argc - 1];
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  gdiPlus.Acquire();
  const bool written = about       ? Draw<AboutBoxPicture>(path)
                       : palettes   ? DrawPalettes(path)
                       : fullScreen ? DrawLive(QString::fromLocal8Bit(path), LivePalette::Night, true)
                                    : Draw<MainDialogPicture>(path);
  gdiPlus.Release();
  if (!written) std::fprintf(stderr, "dialog_picture: could not write %s\n", path);
  return written ? 0 : 1;
}
