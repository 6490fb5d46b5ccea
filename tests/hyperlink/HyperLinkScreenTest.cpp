// The link label on a real X server (Xvfb): the pointer is moved and clicks
// are made with xdotool, what the label shows is read back from the screen,
// and the bell is heard through the X keyboard extension.

#include <gtest/gtest.h>

#include <QDir>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <memory>

#include "tests/hyperlink/BellListener.h"
#include "tests/hyperlink/LinkDialog.h"

namespace orvane::test {
namespace {

using namespace std::chrono_literals;

void XdoTool(const QStringList& arguments) {
  ASSERT_EQ(RunAndWait(QStringList{QStringLiteral("xdotool")} + arguments), 0)
      << "xdotool " << arguments.join(' ').toStdString();
}

void MovePointer(QPoint screen) {
  XdoTool({QStringLiteral("mousemove"), QString::number(screen.x()), QString::number(screen.y())});
}

void Click() { XdoTool({QStringLiteral("click"), QStringLiteral("1")}); }

// A dialog mapped on the X server, the pointer resting outside its label.
std::unique_ptr<LinkDialog> ShownDialog() {
  auto dialog = std::make_unique<LinkDialog>();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog->host.widget));
  MovePointer(dialog->Outside());
  return dialog;
}

// On the X server, with the given handlers.
template <const HandlerSetup& setup>
class OnScreen : public WithHandlers<setup> {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on an X server";
    WithHandlers<setup>::SetUp();
  }
};
using LinkOnScreen = OnScreen<kSchemeHandlers>;
using LinkWithoutHandlersOnScreen = OnScreen<kNoHandlers>;

TEST_F(LinkOnScreen, HoverTurnsItRedAndUnderlinedAndLeavingRestoresIt) {
  const auto dialog = ShownDialog();
  ASSERT_TRUE(ShowsUntil(*dialog, dialog->link.linkColor, false));

  MovePointer(dialog->LabelCentre());
  EXPECT_TRUE(ShowsUntil(*dialog, dialog->link.hoverColor, true)) << "red and underlined";
  EXPECT_EQ(dialog->Label()->cursor().shape(), Qt::PointingHandCursor);
  // For a person to look at.
  QWidget& host = dialog->host.widget;
  host.screen()->grabWindow(host.winId()).save(QDir(qEnvironmentVariable("ORVANE_TEST_OUTPUT")).filePath(
      QStringLiteral("hyperlink-hovered.png")));

  MovePointer(dialog->Outside());
  EXPECT_TRUE(ShowsUntil(*dialog, dialog->link.linkColor, false)) << "blue without underline again";
}

TEST_F(LinkOnScreen, AClickWhileHoveringOpensTheTargetAndShowsItVisitedUntilThePointerMovesOrLeaves) {
  const auto dialog = ShownDialog();
  dialog->link.SetURL(L"http://www.orvane.example/a b", L"tip");
  MovePointer(dialog->LabelCentre());
  ASSERT_TRUE(ShowsUntil(*dialog, dialog->link.hoverColor, true));

  Click();
  EXPECT_EQ(NextRecordedCall(), std::vector<std::wstring>{L"http://www.orvane.example/a b"});
  EXPECT_TRUE(ShowsUntil(*dialog, dialog->link.visitedColor, true)) << "purple, still underlined";

  MovePointer(dialog->LabelCentre() + QPoint(2, 0));
  EXPECT_TRUE(ShowsUntil(*dialog, dialog->link.hoverColor, true)) << "hovering again";
  MovePointer(dialog->Outside());
  EXPECT_TRUE(ShowsUntil(*dialog, dialog->link.visitedColor, false));
}

TEST_F(LinkWithoutHandlersOnScreen, AClickBeepsAndShowsTheErrorBox) {
  BellListener bell;
  ASSERT_TRUE(bell.Listening());
  const auto dialog = ShownDialog();
  dialog->link.SetURL(L"http://www.orvane.example/", L"tip");
  MovePointer(dialog->LabelCentre());
  ASSERT_TRUE(ShowsUntil(*dialog, dialog->link.hoverColor, true));

  MessageBoxCatcher boxes;
  bool rang = false;
  Click();
  EXPECT_TRUE(WaitFor([&] {
    rang = rang || bell.Rang();
    return rang && boxes.boxes == 1;
  })) << "bell " << rang << ", boxes " << boxes.boxes;
  EXPECT_EQ(boxes.text, L"Unable to open hyperlink:\n\n"
                        L"There is no application associated\nwith the given filename extension.");
  EXPECT_FALSE(dialog->link.visited);
}

}  // namespace
}  // namespace orvane::test
