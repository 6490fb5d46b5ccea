// Draws the main dialog as the program shows it into a PNG, the card at rest
// on the first heading fed (20, 72 degrees): the picture of the program in
// the README. It runs the real dialog, with its own timer, on Qt's
// off-screen platform and paints its window once the card has settled.
//
//   dialog_picture OUTPUT.png
//
// The target `dialog-picture` of the build regenerates docs/main-dialog.png.

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

#include "app/InitGDIPlus.h"
#include "app/OrvaneDlg.h"

namespace {

constexpr double kFirstHeading = 72.0;  // the first value fed, 20, as a card angle
constexpr auto kLimit = std::chrono::seconds(30);

// The main dialog that paints itself into a file once its card rests on the
// first heading fed.
class PictureDialog : public COrvaneDlg {
 public:
  explicit PictureDialog(QString path) : path(std::move(path)) {}

  bool written = false;

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = COrvaneDlg::OnInitDialog();
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    auto* poll = new QTimer(WidgetOfHandle(m_hWnd));
    QObject::connect(poll, &QTimer::timeout, poll, [this, deadline] {
      if (std::chrono::steady_clock::now() > deadline) {
        EndDialog(IDCANCEL);
        return;
      }
      if (!CardRestsOnTheFirstHeading()) return;
      QWidget* window = WidgetOfHandle(m_hWnd);
      QCoreApplication::processEvents();  // the last frame's repaint
      written = window->grab().save(path);
      EndDialog(IDOK);
    });
    poll->start(10);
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dialog_picture OUTPUT.png\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  gdiPlus.Acquire();
  bool written = false;
  {
    PictureDialog dialog(QString::fromLocal8Bit(argv[1]));
    dialog.DoModal();
    written = dialog.written;
  }
  gdiPlus.Release();
  if (!written) std::fprintf(stderr, "dialog_picture: could not write %s\n", argv[1]);
  return written ? 0 : 1;
}
