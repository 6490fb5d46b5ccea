// The application object: how the program's run calls it and how commands
// find their handlers.

#include <gtest/gtest.h>

#include <QTest>

#include "platform/window/Dialog.h"
#include "platform/window/WinApp.h"
#include "tests/support/EventLoop.h"

namespace {

class RecordingApp : public CWinApp {
 public:
  int initCalls = 0;
  int exitCalls = 0;
  int helpCalls = 0;
  BOOL initResult = FALSE;

  BOOL InitInstance() override {
    ++initCalls;
    return initResult;
  }
  int ExitInstance() override {
    ++exitCalls;
    return 7;
  }
  void OnHelpAsked() { ++helpCalls; }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordingApp, CWinApp)
ON_COMMAND(ID_HELP, &RecordingApp::OnHelpAsked)
END_MESSAGE_MAP()

TEST(WinApp, TheFirstObjectIsTheProgramsAndRunsOnceThroughExitInstance) {
  ASSERT_EQ(AfxGetApp(), nullptr);
  RecordingApp app;
  {
    RecordingApp second;
    EXPECT_EQ(AfxGetApp(), &app);
  }
  EXPECT_EQ(AfxGetApp(), &app);
  // InitInstance FALSE: ExitInstance at once, no event loop; its result is the exit code.
  EXPECT_EQ(AfxWinMain(), 7);
  EXPECT_EQ(app.initCalls, 1);
  EXPECT_EQ(app.exitCalls, 1);
}

TEST(WinApp, CommandsReachTheirHandlerThroughTheMap) {
  RecordingApp app;
  EXPECT_TRUE(app.OnCmdMsg(ID_HELP));
  EXPECT_EQ(app.helpCalls, 1);
  EXPECT_FALSE(app.OnCmdMsg(ID_HELP + 1));
  EXPECT_FALSE(app.OnCmdMsg(0));
  EXPECT_EQ(app.helpCalls, 1);

  // F1 in a dialog asks the application object for help.
  CDialog dialog(900);
  orvane::test::RunModal(dialog, [&] { QTest::keyClick(WidgetOfHandle(dialog.m_hWnd), Qt::Key_F1); });
  EXPECT_EQ(app.helpCalls, 2);
}

TEST(WinApp, StartUpServicesNeedNoWork) {
  INITCOMMONCONTROLSEX controls;
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_WIN95_CLASSES;
  EXPECT_EQ(sizeof(controls), 8u);
  EXPECT_TRUE(InitCommonControlsEx(&controls));
  controls.dwSize = 4;
  EXPECT_FALSE(InitCommonControlsEx(&controls));
  EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

}  // namespace
