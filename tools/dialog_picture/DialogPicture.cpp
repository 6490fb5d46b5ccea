// Draws the program's dialogs as the program shows them into PNGs. It runs
// the real dialogs on Qt's off-screen platform and paints their windows:
//
//   dialog_picture OUTPUT.png           the main dialog, with its own timer,
//                                       the card at rest on the first heading
//                                       fed (20, 72 degrees)
//   dialog_picture --about OUTPUT.png   the About box, once it shows
//
// The target `dialog-picture` of the build regenerates docs/main-dialog.png
// and docs/about-box.png.

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "app/AboutDlg.h"
#include "app/InitGDIPlus.h"
#include "app/OrvaneDlg.h"

namespace {

constexpr double kFirstHeading = 72.0;  // the first value fed, 20, as a card angle
constexpr auto kLimit = std::chrono::seconds(30);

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

template <typename Picture>
bool Draw(const char* path) {
  Picture dialog(QString::fromLocal8Bit(path));
  dialog.DoModal();
  return dialog.written;
}

}  // namespace

int main(int argc, char** argv) {
  const bool about = argc == 3 && std::strcmp(argv[1], "--about") == 0;
  if (argc != 2 && !about) {
    std::fprintf(stderr, "usage: dialog_picture [--about] OUTPUT.png\n");
    return 2;
  }
  const char* path = argv[argc - 1];
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  gdiPlus.Acquire();
  const bool written = about ? Draw<AboutBoxPicture>(path) : Draw<MainDialogPicture>(path);
  gdiPlus.Release();
  if (!written) std::fprintf(stderr, "dialog_picture: could not write %s\n", path);
  return written ? 0 : 1;
}
