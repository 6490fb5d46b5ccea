// A dialog's frame on a real X server: a template's fixed size, a frame made
// resizable by its style (from the template, or set later and applied with
// SWP_FRAMECHANGED) within what OnGetMinMaxInfo answers, the full screen and
// back; and PreTranslateMessage seeing a dialog's keys before the dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <vector>

#include "platform/window/Dialog.h"
#include "tests/support/EventLoop.h"

using orvane::test::RunModal;
using orvane::test::WaitFor;

namespace {

constexpr UINT kPlainDialog = 901, kSizableDialog = 903;
constexpr LONG kSmallestWidth = 240, kSmallestHeight = 180;

class FrameDialog : public CDialog {
 public:
  explicit FrameDialog(UINT id) : CDialog(id) {}
  QWidget* Widget() const { return WidgetOfHandle(m_hWnd); }
  RECT Client() const {
    RECT client{};
    GetClientRect(&client);
    return client;
  }
  RECT Window() const {
    RECT window{};
    GetWindowRect(&window);
    return window;
  }
  std::vector<SIZE> sizesTold;
  bool limited = false;    // answers a smallest size
  int escapesKept = 0;     // Escapes PreTranslateMessage keeps from the dialog
  std::vector<MSG> wheels;  // the wheel messages PreTranslateMessage saw

 protected:
  void OnSize(UINT, int cx, int cy) override { sizesTold.push_back(SIZE{cx, cy}); }
  void OnGetMinMaxInfo(MINMAXINFO* info) override {
    if (limited) info->ptMinTrackSize = POINT{kSmallestWidth, kSmallestHeight};
  }
  BOOL PreTranslateMessage(MSG* message) override {
    if (message->message == WM_MOUSEWHEEL) {
      wheels.push_back(*message);
      return TRUE;
    }
    if (message->message != WM_KEYDOWN || message->wParam != VK_ESCAPE || escapesKept == 0) return FALSE;
    --escapesKept;
    return TRUE;
  }
};

bool SameSize(const RECT& rect, LONG width, LONG height) {
  return rect.right - rect.left == width && rect.bottom - rect.top == height;
}

TEST(DialogFrame, ATemplateWithoutAThickFrameKeepsItsSize) {
  FrameDialog dialog(kPlainDialog);
  RunModal(dialog, [&] {
    const RECT before = dialog.Client();
    dialog.MoveWindow(0, 0, 600, 400);
    EXPECT_TRUE(SameSize(dialog.Client(), before.right, before.bottom));
  });
}

// The user may drag a thick frame to any size down to the smallest one
// OnGetMinMaxInfo answers; each size is told.
TEST(DialogFrame, AThickFrameResizesWithinItsLimits) {
  FrameDialog dialog(kSizableDialog);
  dialog.limited = true;
  RunModal(dialog, [&] {
    dialog.MoveWindow(10, 10, 600, 400);
    EXPECT_TRUE(WaitFor([&] { return SameSize(dialog.Window(), 600, 400); }));
    EXPECT_GE(dialog.Client().right, 500);
    ASSERT_FALSE(dialog.sizesTold.empty());
    EXPECT_EQ(dialog.sizesTold.back().cx, dialog.Client().right);
    dialog.MoveWindow(10, 10, 50, 50);
    QApplication::processEvents();
    EXPECT_GE(dialog.Window().right - dialog.Window().left, kSmallestWidth);
    EXPECT_GE(dialog.Window().bottom - dialog.Window().top, kSmallestHeight);
  });
}

// A fixed dialog made resizable later, as a program does for one mode of
// its own: the style is stored, then applied by SWP_FRAMECHANGED; taking the
// style away fixes the window at its size again.
TEST(DialogFrame, AThickFrameSetLaterTakesEffectWhenTheFrameIsApplied) {
  FrameDialog dialog(kPlainDialog);
  RunModal(dialog, [&] {
    const RECT fixed = dialog.Client();
    dialog.ModifyStyle(0, WS_THICKFRAME);
    dialog.MoveWindow(0, 0, 500, 300);
    EXPECT_TRUE(SameSize(dialog.Client(), fixed.right, fixed.bottom)) << "stored, not yet applied";
    dialog.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    dialog.MoveWindow(0, 0, 500, 300);
    EXPECT_TRUE(WaitFor([&] { return dialog.Client().right > fixed.right; }));
    const RECT grown = dialog.Client();
    dialog.ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    dialog.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    dialog.MoveWindow(0, 0, 700, 500);
    QApplication::processEvents();
    EXPECT_TRUE(SameSize(dialog.Client(), grown.right, grown.bottom));
  });
}

// Over the whole screen and back where and as large as it was; a child
// window has no full screen of its own.
TEST(DialogFrame, FullScreenCoversTheScreenAndComesBack) {
  FrameDialog dialog(kSizableDialog);
  RunModal(dialog, [&] {
    dialog.MoveWindow(30, 40, 400, 300);
    ASSERT_TRUE(WaitFor([&] { return SameSize(dialog.Window(), 400, 300); }));
    const RECT before = dialog.Window();
    const QRect screen = dialog.Widget()->screen()->geometry();
    EXPECT_FALSE(dialog.IsFullScreen());
    EXPECT_TRUE(dialog.SetFullScreen(TRUE));
    EXPECT_TRUE(dialog.IsFullScreen());
    EXPECT_TRUE(WaitFor([&] { return SameSize(dialog.Client(), screen.width(), screen.height()); }))
        << dialog.Client().right << " x " << dialog.Client().bottom;
    EXPECT_EQ(dialog.sizesTold.back().cx, screen.width());
    // Without a window manager to grant it Qt's own state drops back to
    // normal soon after; the window is still full screen, and asking again
    // keeps the place to come back to.
    WaitFor([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(dialog.IsFullScreen());
    EXPECT_TRUE(dialog.SetFullScreen(TRUE));
    EXPECT_TRUE(dialog.SetFullScreen(FALSE));
    EXPECT_FALSE(dialog.IsFullScreen());
    EXPECT_TRUE(WaitFor([&] { return SameSize(dialog.Window(), 400, 300); }));
    EXPECT_EQ(dialog.Window().left, before.left);
    EXPECT_EQ(dialog.Window().top, before.top);
    CWnd child, grandchild;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20}, &dialog, 5));
    ASSERT_TRUE(grandchild.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 5, 5}, &child, 6));
    EXPECT_FALSE(child.SetFullScreen(TRUE));
    EXPECT_FALSE(child.IsFullScreen());
    EXPECT_TRUE(IsChild(dialog.m_hWnd, grandchild.m_hWnd));
    EXPECT_FALSE(IsChild(grandchild.m_hWnd, dialog.m_hWnd));
    EXPECT_FALSE(IsChild(dialog.m_hWnd, dialog.m_hWnd));
  });
}

// As on Windows, PreTranslateMessage sees Escape before the dialog takes
// it as Cancel, and may keep it.
TEST(DialogKeys, PreTranslateMessageSeesTheDialogsKeysFirst) {
  FrameDialog dialog(kPlainDialog);
  dialog.escapesKept = 1;
  bool openAfterTheFirst = false;
  const INT_PTR result = RunModal(dialog, [&] {
    QTest::keyClick(dialog.Widget(), Qt::Key_Escape);
    QApplication::processEvents();
    openAfterTheFirst = dialog.m_hWnd != nullptr && dialog.Widget()->isVisible();
    QTest::keyClick(dialog.Widget(), Qt::Key_Escape);
  });
  EXPECT_TRUE(openAfterTheFirst);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dialog.escapesKept, 0);
}

// A wheel over a child window reaches the dialog's PreTranslateMessage
// once, as Windows' WM_MOUSEWHEEL: the turn in the high word, the key state
// in the low, the pointer in screen pixels; a sideways scroll is no message.
TEST(DialogKeys, TheWheelOverAChildReachesPreTranslateMessage) {
  FrameDialog dialog(kPlainDialog);
  RunModal(dialog, [&] {
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 60}, &dialog, 5));
    QWidget* widget = WidgetOfHandle(child.m_hWnd);
    const QPointF inside(20, 30);
    const struct {
      QPoint turn;
      Qt::KeyboardModifiers modifiers;
    } wheels[] = {{QPoint(0, 120), Qt::NoModifier}, {QPoint(0, -40), Qt::ShiftModifier}, {QPoint(120, 0), Qt::NoModifier}};
    quint64 time = 1000;
    for (const auto& wheel : wheels) {
      QWheelEvent event(inside, widget->mapToGlobal(inside), QPoint(), wheel.turn, Qt::NoButton, wheel.modifiers,
                        Qt::NoScrollPhase, false);
      event.setTimestamp(++time);  // as the desktop's events, each its own
      QApplication::sendEvent(widget, &event);
    }
    ASSERT_EQ(dialog.wheels.size(), 2u);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(dialog.wheels[0].wParam), 120);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(dialog.wheels[0].wParam), 0);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(dialog.wheels[1].wParam), -40);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(dialog.wheels[1].wParam), MK_SHIFT);
    EXPECT_EQ(dialog.wheels[0].hwnd, child.m_hWnd);
    const QPoint global = widget->mapToGlobal(inside.toPoint());
    const double scale = widget->devicePixelRatioF();
    EXPECT_NEAR(dialog.wheels[0].pt.x, global.x() * scale, 2);
    EXPECT_NEAR(dialog.wheels[0].pt.y, global.y() * scale, 2);
    EXPECT_EQ(GET_X_LPARAM(static_cast<DWORD>(dialog.wheels[0].lParam)), dialog.wheels[0].pt.x);
    dialog.EndDialog(IDOK);
  });
}

}  // namespace
