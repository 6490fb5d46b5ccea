// The main dialog: the heading feed with its timer driven by the test, the
// places of the gauge and the links, the About box from the system command.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "app/InitGDIPlus.h"
#include "app/OrvaneDlg.h"
#include "gauge/Vendor.h"
#include "platform/graphics/GdiplusBase.h"
#include "platform/window/private/DialogFont.h"
#include "tests/support/EventLoop.h"

using orvane::test::RunModal;
using orvane::test::WaitFor;

namespace {

// The main dialog with its timer and system-command handlers in the test's hands.
class DrivenDialog : public COrvaneDlg {
 public:
  using COrvaneDlg::OnSysCommand;
  using COrvaneDlg::OnTimer;
  QWidget* Widget() const { return WidgetOfHandle(m_hWnd); }

  double TargetAngle() {
    CSingleLock lock(&gauge.stateLock, TRUE);
    return gauge.targetAngle;
  }
  bool WaitUntilStarted() {
    return WaitFor([&] { return gauge.started.load() != FALSE; }, std::chrono::seconds(15));
  }
};

// The program starts the drawing layer before any dialog and stops it after.
class MainDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { gdiPlus.Acquire(); }
  void TearDown() override {
    gdiPlus.Release();
    EXPECT_EQ(Gdiplus::LiveObjectCount(), 0);
  }
};

TEST_F(MainDialogTest, FeedsTheListOnceTheGaugeHasStartedAndGoesOnInTheNextDialog) {
  ASSERT_EQ(COrvaneDlg::feedIndex, 0u);
  // Gauge values fed by the first fourteen ticks after the start.
  const double fed[] = {20, 0, 60, 30, 70, 100, 90, 60, 50, 70, 30, 0, 50, 20};
  {
    DrivenDialog dialog;
    RunModal(dialog, [&] {
      // The test's ticks are the only ones: the real timer could tick too
      // while a slow run waits for the gauge.
      dialog.KillTimer(kFeedTimer);
      ASSERT_EQ(dialog.values.size(), 13u);
      dialog.OnTimer(kFeedTimer);  // still in the intro
      EXPECT_EQ(COrvaneDlg::feedIndex, 0u);
      EXPECT_EQ(dialog.TargetAngle(), 0.0);
      ASSERT_TRUE(dialog.WaitUntilStarted());
      dialog.OnTimer(kFeedTimer + 1);  // another timer feeds nothing
      EXPECT_EQ(COrvaneDlg::feedIndex, 0u);
      for (std::size_t tick = 0; tick < std::size(fed); ++tick) {
        dialog.OnTimer(kFeedTimer);
        EXPECT_EQ(dialog.TargetAngle(), static_cast<double>(static_cast<float>(fed[tick] * 3.6))) << "tick " << tick + 1;
      }
      EXPECT_EQ(COrvaneDlg::feedIndex, 1u);
    });
  }
  {
    DrivenDialog second;
    RunModal(second, [&] {
      second.KillTimer(kFeedTimer);
      second.OnTimer(kFeedTimer);  // its gauge is still in the intro
      EXPECT_EQ(COrvaneDlg::feedIndex, 1u);
      ASSERT_TRUE(second.WaitUntilStarted());
      second.OnTimer(kFeedTimer);
      second.OnTimer(kFeedTimer);
      EXPECT_EQ(COrvaneDlg::feedIndex, 3u);
      EXPECT_EQ(second.TargetAngle(), static_cast<double>(60 * 3.6f));
    });
  }
  COrvaneDlg::feedIndex = 0;
}

TEST_F(MainDialogTest, TheGaugeCoversThePlaceholderAndTheLinksFitTheirTexts) {
  DrivenDialog dialog;
  RunModal(dialog, [&] {
    QWidget* window = dialog.Widget();
    EXPECT_EQ(window->size(), QSize(315, 314));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("航向陀螺仪"));

    CWnd* placeholder = dialog.GetDlgItem(IDC_GAUGE_PLACE);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->IsWindowVisible());
    RECT place, gauge;
    placeholder->GetWindowRect(&place);
    dialog.ScreenToClient(&place);
    dialog.gauge.GetWindowRect(&gauge);
    dialog.ScreenToClient(&gauge);
    EXPECT_EQ((std::array{gauge.left, gauge.top, gauge.right, gauge.bottom}),
              (std::array{place.left, place.top, place.right, place.bottom}));
    EXPECT_EQ((std::array{place.left, place.top, place.right - place.left, place.bottom - place.top}),
              (std::array<LONG, 4>{15, 7, 282, 244}));
    EXPECT_EQ(dialog.gauge.GetDlgCtrlID(), IDC_GAUGE);
    EXPECT_EQ(dialog.GetDlgItem(IDC_GAUGE), &dialog.gauge);
    EXPECT_TRUE(dialog.gauge.IsWindowVisible());

    // Each link keeps its template corner and takes the size of its text.
    const QFontMetrics metrics(DialogFont(window));
    struct {
      CHyperLink& link;
      UINT id;
      POINT corner;
      const wchar_t* text;
    } const links[] = {{dialog.webLink, IDC_WEB_LINK, {18, 268}, kVendorWebAddress},
                       {dialog.mailLink, IDC_MAIL_LINK, {18, 288}, kVendorMailAddress}};
    for (const auto& expected : links) {
      SCOPED_TRACE(expected.id);
      EXPECT_EQ(dialog.GetDlgItem(static_cast<int>(expected.id)), &expected.link);
      std::wstring text;
      expected.link.GetWindowText(text);
      EXPECT_EQ(text, expected.text);
      RECT box;
      expected.link.GetWindowRect(&box);
      dialog.ScreenToClient(&box);
      EXPECT_EQ(box.left, expected.corner.x);
      EXPECT_EQ(box.top, expected.corner.y);
      EXPECT_NEAR(box.right - box.left, metrics.horizontalAdvance(QString::fromWCharArray(expected.text)), 1);
      EXPECT_NEAR(box.bottom - box.top, metrics.height(), 1);
    }
    EXPECT_EQ(dialog.webLink.url, kVendorWebUrl);
    EXPECT_EQ(dialog.mailLink.url, kVendorMailUrl);
  });
}

// The About box as it shows while it runs.
struct AboutSeen {
  QString title;
  QStringList texts;
  bool icon = false;
};

TEST_F(MainDialogTest, TheAboutCommandOpensTheAboutBoxWhateverItsLowBits) {
  DrivenDialog dialog;
  RunModal(dialog, [&] {
    for (UINT command : {0x10u, 0x11u, 0x1Fu, 0x20u}) {
      SCOPED_TRACE(command);
      std::vector<AboutSeen> seen;
      QObject watch;
      QTimer::singleShot(0, &watch, [&] {
        QWidget* about = QApplication::activeModalWidget();
        if (about == nullptr || about == dialog.Widget()) return;
        AboutSeen box{about->windowTitle(), {}, false};
        for (const QLabel* label : about->findChildren<QLabel*>()) {
          if (!label->text().isEmpty()) box.texts << label->text();
          box.icon = box.icon || !label->pixmap().isNull();
        }
        for (const QPushButton* button : about->findChildren<QPushButton*>()) box.texts << button->text();
        seen.push_back(box);
        QTest::keyClick(about, Qt::Key_Escape);
      });
      dialog.OnSysCommand(command, 0);  // returns once the About box has closed
      if (command < 0x20) {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, QStringLiteral("关于 Orvane"));
        EXPECT_EQ(seen[0].texts, (QStringList{QStringLiteral("Orvane，1.0 版"), QStringLiteral("版权所有 (C) 2026"),
                                               QStringLiteral("确定")}));
        EXPECT_TRUE(seen[0].icon);
      } else {
        EXPECT_TRUE(seen.empty()) << "32 is not the About command";
      }
      EXPECT_NE(dialog.m_hWnd, nullptr) << "the main dialog goes on";
    }
  });
}

}  // namespace
