#pragma once
// A small dialog built for link tests: a host window in the dialog face
// colour with one static text control (id 1001) that a CHyperLink is bound to
// by dialog data exchange, as the main dialog binds its links. Also reads the
// label back: its ink colour and whether the ink is underlined.

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <string>

#include "hyperlink/HyperLink.h"
#include "platform/window/DataExchange.h"
#include "tests/hyperlink/RecordingHandler.h"
#include "tests/platform/window/ControlHost.h"

namespace orvane::test {

inline constexpr UINT kLinkId = 1001;

struct LabelSetup {
  std::wstring text = L"www.orvane.example";
  DWORD style = SS_LEFT | WS_VISIBLE;
  RECT rect{20, 20, 220, 40};
  std::wstring presetUrl;  // the link's url before it is bound
  BOOL adjustToFit = TRUE;  // the link's adjustToFit before it is bound
};

class LinkDialog {
 public:
  explicit LinkDialog(const LabelSetup& setup = LabelSetup()) {
    host.AddStatic(kLinkId, setup.style, setup.text.c_str(), setup.rect);
    link.url = setup.presetUrl;
    link.adjustToFit = setup.adjustToFit;
    CDataExchange exchange{FALSE, &host.window};
    DDX_Control(&exchange, static_cast<int>(kLinkId), link);
  }
  ~LinkDialog() { link.DestroyWindow(); }

  QWidget* Label() const { return WidgetOfHandle(link.GetSafeHwnd()); }
  // The centre of the label, and a point well outside it, on the screen.
  QPoint LabelCentre() const { return Label()->mapToGlobal(Label()->rect().center()); }
  QPoint Outside() const { return host.widget.mapToGlobal(QPoint(5, host.widget.height() - 5)); }

  // The pointer comes over the label from outside it (a pointer already
  // resting there would send no move).
  void PointAtLabel() const {
    QCursor::setPos(Outside());
    QCoreApplication::processEvents();
    QCursor::setPos(LabelCentre());
  }

  // The label's client area as the screen shows it.
  QImage Shown() { return host.Shown(link); }

  ControlHost host;  // the dialog
  CHyperLink link;
};

inline QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

inline int ChannelDistance(QColor a, QColor b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// What a picture of the label shows: the colour of its strongest ink and
// whether a row of ink runs along nearly the whole text (an underline).
struct LabelLook {
  bool inked = false;
  QColor ink;
  bool underlined = false;
};

inline LabelLook Look(const QImage& picture) {
  const QColor face = ToQColor(GetSysColor(COLOR_3DFACE));
  LabelLook look;
  int strongest = 40;  // less differs too little from the face to count as ink
  int left = picture.width(), right = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const int distance = ChannelDistance(picture.pixelColor(x, y), face);
      if (distance <= 40) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      if (distance > strongest) {
        strongest = distance;
        look.ink = picture.pixelColor(x, y);
        look.inked = true;
      }
    }
  if (!look.inked) return look;
  const int inkWidth = right - left + 1;
  for (int y = 0; y < picture.height() && !look.underlined; ++y) {
    int run = 0;
    for (int x = left; x <= right; ++x) {
      run = ChannelDistance(picture.pixelColor(x, y), face) > 40 ? run + 1 : 0;
      if (run >= inkWidth * 9 / 10) look.underlined = true;
    }
  }
  return look;
}

// Waits until the screen shows the label's ink in the colour, underlined or not.
inline bool ShowsUntil(LinkDialog& dialog, COLORREF color, bool underlined,
                       std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  return WaitFor(
      [&] {
        const LabelLook look = Look(dialog.Shown());
        return look.inked && ChannelDistance(look.ink, ToQColor(color)) <= 40 && look.underlined == underlined;
      },
      limit);
}


// Closes the next message box that opens and keeps its text and icon.
class MessageBoxCatcher {
 public:
  MessageBoxCatcher() {
    QObject::connect(&poll, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      text = box->text().toStdWString();
      icon = box->icon();
      ++boxes;
      box->done(QMessageBox::Ok);
    });
    poll.start(10);
  }
  std::wstring text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int boxes = 0;

 private:
  QTimer poll;
};

}  // namespace orvane::test
