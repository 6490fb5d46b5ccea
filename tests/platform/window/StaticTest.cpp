// Static controls: how they paint (erase, reflected colours, alignment),
// clicks with and without SS_NOTIFY, and PreTranslateMessage.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "tests/platform/window/ControlHost.h"
#include "tests/support/EventLoop.h"

namespace orvane::test {
namespace {

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

int Distance(QColor a, QColor b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// The strongest ink against a background, and where ink lies across.
struct Ink {
  QColor strongest;
  int left = 1 << 30, right = -1;
};
Ink InkOf(const QImage& picture, QColor background) {
  Ink ink;
  int best = 40;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const int distance = Distance(picture.pixelColor(x, y), background);
      if (distance <= 40) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      if (distance > best) {
        best = distance;
        ink.strongest = picture.pixelColor(x, y);
      }
    }
  return ink;
}

// Counts the key presses that reach a widget, Ctrl alone aside.
class KeyCounter : public QObject {
 public:
  explicit KeyCounter(int* count) : count_(count) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Control) ++*count_;
    return false;
  }

 private:
  int* count_;
};

class ColouredStatic : public CStatic {
 public:
  ~ColouredStatic() override { DestroyWindow(); }
  COLORREF text = RGB(0, 160, 0);
  COLORREF erase = RGB(255, 255, 0);
  int clicks = 0;
  int buttonsDown = 0;
  bool eatPresses = false;

  BOOL PreTranslateMessage(MSG* message) override {
    return eatPresses && message->message == WM_LBUTTONDOWN ? TRUE : CStatic::PreTranslateMessage(message);
  }

 protected:
  HBRUSH CtlColor(CDC* dc, UINT) override {
    dc->SetTextColor(text);
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  BOOL OnEraseBkgnd(CDC* dc) override {
    RECT client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, erase);
    return TRUE;
  }
  void OnClicked() override { ++clicks; }
  void OnLButtonDown(UINT, POINT) override { ++buttonsDown; }
};

TEST(StaticControl, PaintsItsTextOnTheFaceColourUnlessItsObjectSaysOtherwise) {
  ControlHost host;
  host.AddStatic(1001, SS_LEFT, L"Heading", RECT{10, 10, 110, 30});
  CWnd* plain = host.window.GetDlgItem(1001);
  const QColor face = ToQColor(GetSysColor(COLOR_3DFACE));
  QImage shown;
  ASSERT_TRUE(WaitFor([&] {
    shown = host.Shown(*plain);
    return InkOf(shown, face).right >= 0;
  }));
  EXPECT_EQ(Distance(shown.pixelColor(shown.width() - 1, shown.height() - 1), face), 0);
  EXPECT_LE(Distance(InkOf(shown, face).strongest, host.widget.palette().color(QPalette::WindowText)), 60);

  ColouredStatic coloured;
  ASSERT_TRUE(coloured.Create(L"Heading", SS_RIGHT | WS_VISIBLE, RECT{10, 40, 110, 60}, &host.window, 1002));
  ASSERT_TRUE(WaitFor([&] {
    shown = host.Shown(coloured);
    return Distance(shown.pixelColor(0, 0), ToQColor(coloured.erase)) == 0;
  })) << "the erase handler's colour, and no brush over it";
  const Ink ink = InkOf(shown, ToQColor(coloured.erase));
  EXPECT_LE(Distance(ink.strongest, ToQColor(coloured.text)), 40);
  EXPECT_GE(ink.right, shown.width() - 3) << "SS_RIGHT puts the text at the right";
  EXPECT_GT(ink.left, 20);
}

TEST(StaticControl, ReportsPressesOnlyWithSsNotifyAndNotDoubleClicks) {
  ControlHost host;
  ColouredStatic control;
  ASSERT_TRUE(control.Create(L"Press", SS_LEFT | WS_VISIBLE, RECT{10, 10, 110, 30}, &host.window, 1001));
  QWidget* widget = WidgetOfHandle(control.GetSafeHwnd());
  QTest::mouseClick(widget, Qt::LeftButton);
  EXPECT_EQ(control.clicks, 0);
  EXPECT_EQ(control.buttonsDown, 1);

  control.ModifyStyle(0, SS_NOTIFY);
  QTest::mouseClick(widget, Qt::LeftButton);
  EXPECT_EQ(control.clicks, 1);
  // A double click: its first press is a click, its second arrives as a
  // double click and is not.
  QTest::mouseClick(widget, Qt::LeftButton);
  QTest::mouseDClick(widget, Qt::LeftButton);
  EXPECT_EQ(control.clicks, 2);

  control.eatPresses = TRUE;
  QTest::mouseClick(widget, Qt::LeftButton);
  EXPECT_EQ(control.clicks, 2) << "PreTranslateMessage ate the press";
  EXPECT_EQ(control.buttonsDown, 3);
}

// A tab stop is reached by Tab and shows a focus rectangle; Return, Enter
// and Space on it are one click each with SS_NOTIFY and stay with it, and go
// on to the parent (a dialog's default button) without.
TEST(StaticControl, ATabStopIsReachedByTabAndClickedByItsKeys) {
  ControlHost host;
  ColouredStatic control;
  ASSERT_TRUE(control.Create(L"Press", SS_LEFT | SS_NOTIFY | WS_VISIBLE, RECT{10, 10, 110, 30}, &host.window, 1001));
  QWidget* widget = WidgetOfHandle(control.GetSafeHwnd());
  EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
  control.ModifyStyle(0, WS_TABSTOP);
  EXPECT_EQ(widget->focusPolicy(), Qt::TabFocus);
  host.widget.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host.widget));
  const QImage unfocused = host.Shown(control);
  QTest::keyClick(&host.widget, Qt::Key_Tab);
  ASSERT_TRUE(WaitFor([&] { return widget->hasFocus(); }));
  EXPECT_TRUE(WaitFor([&] { return host.Shown(control) != unfocused; })) << "no focus rectangle";

  int reachedParent = 0;
  KeyCounter counter(&reachedParent);
  host.widget.installEventFilter(&counter);
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(widget, key);
  EXPECT_EQ(control.clicks, 3);
  QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), /*autorep=*/true);
  QApplication::sendEvent(widget, &repeated);
  EXPECT_EQ(control.clicks, 3) << "a held key clicks once";
  QTest::keyClick(widget, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(control.clicks, 3);
  EXPECT_EQ(reachedParent, 1) << "only Ctrl+Return goes on to the parent";

  control.ModifyStyle(SS_NOTIFY, 0);
  QTest::keyClick(widget, Qt::Key_Return);
  EXPECT_EQ(control.clicks, 3);
  EXPECT_EQ(reachedParent, 2);
  control.ModifyStyle(WS_TABSTOP, 0);
  EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
}

class CountingWnd : public CWnd {
 public:
  int pretranslated = 0;
  BOOL PreTranslateMessage(MSG* message) override {
    if (message->message == WM_LBUTTONDOWN) ++pretranslated;
    return FALSE;
  }
};

TEST(StaticControl, AMessageIsPreTranslatedOnceOnItsWayUpTheParents) {
  QWidget widget;
  widget.resize(200, 100);
  CountingWnd parent;
  ASSERT_TRUE(parent.Attach(HandleOfWidget(&widget)));
  ColouredStatic control;  // without SS_NOTIFY the control leaves the press to its parent
  ASSERT_TRUE(control.Create(L"Press", SS_LEFT | WS_VISIBLE, RECT{10, 10, 110, 30}, &parent, 1001));
  widget.show();
  QTest::mouseClick(WidgetOfHandle(control.GetSafeHwnd()), Qt::LeftButton);
  QTest::mouseClick(WidgetOfHandle(control.GetSafeHwnd()), Qt::LeftButton);
  EXPECT_EQ(parent.pretranslated, 2);
  EXPECT_EQ(control.buttonsDown, 2);
  control.DestroyWindow();
  parent.Detach();
}

}  // namespace
}  // namespace orvane::test
