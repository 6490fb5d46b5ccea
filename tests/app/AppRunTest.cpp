// The program's run: the application object starts the drawing layer, runs
// the main dialog and shuts the layer down once, after every drawing object
// is gone, however the dialog ends.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "app/InitGDIPlus.h"
#include "app/OrvaneApp.h"
#include "app/OrvaneDlg.h"
#include "platform/graphics/GdiplusBase.h"

// Takes the program's own resources away; Qt's macro wants the global namespace.
void UnloadProgramResources() { Q_CLEANUP_RESOURCE(orvane); }

namespace {

// What a run must leave behind: ExitInstance ran exactly once (the one
// Acquire matched by one Release), the drawing layer is down with nothing
// alive, and no main window dangles.
void ExpectCleanEnd(int exitCode) {
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(gdiPlus.useCount, 0);
  EXPECT_FALSE(gdiPlus.started);
  EXPECT_FALSE(Gdiplus::IsGdiplusRunning());
  EXPECT_EQ(Gdiplus::LiveObjectCount(), 0);
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  ASSERT_NE(theApp.m_pszRegistryKey, nullptr);
  EXPECT_EQ(std::wstring(theApp.m_pszRegistryKey), L"应用程序向导生成的本地应用程序");
}

// How the user ends the main dialog.
struct Ending {
  const char* name;
  std::function<void(QWidget* dialog)> act;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class ProgramRun : public ::testing::TestWithParam<Ending> {};

TEST_P(ProgramRun, ShutsTheDrawingLayerDownOnceWithNothingAlive) {
  ASSERT_EQ(AfxGetApp(), &theApp);
  ASSERT_EQ(gdiPlus.useCount, 0);
  bool sawDialog = false;
  QObject run;  // nothing queued here outlives the test
  QTimer::singleShot(0, &run, [&] {
    auto* dialog = dynamic_cast<COrvaneDlg*>(theApp.m_pMainWnd);
    ASSERT_NE(dialog, nullptr) << "the main dialog is the main window while it runs";
    sawDialog = true;
    EXPECT_TRUE(gdiPlus.started) << "the drawing layer runs before the dialog";
    EXPECT_TRUE(Gdiplus::IsGdiplusRunning());
    GetParam().act(WidgetOfHandle(dialog->GetSafeHwnd()));
  });
  const int exitCode = AfxWinMain();
  EXPECT_TRUE(sawDialog);
  ExpectCleanEnd(exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    App, ProgramRun,
    ::testing::Values(Ending{"Escape", [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }},
                      Ending{"Enter", [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); }},
                      Ending{"TheCloseBox", [](QWidget* dialog) { dialog->close(); }}),
    [](const ::testing::TestParamInfo<Ending>& ending) { return std::string(ending.param.name); });

// Resources once found stay found, so the program is run afresh in a
// process of its own whose dialog templates are gone: DoModal fails at once.
TEST(App, WithoutItsDialogTemplateTheRunStillEndsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        UnloadProgramResources();
        ExpectCleanEnd(AfxWinMain());
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(App, InitInstanceRunsTheDialogAndAnswersFalse) {
  QObject run;
  QTimer::singleShot(0, &run, [] { QTest::keyClick(WidgetOfHandle(theApp.m_pMainWnd->GetSafeHwnd()), Qt::Key_Escape); });
  EXPECT_FALSE(theApp.InitInstance());
  EXPECT_EQ(gdiPlus.useCount, 1);
  EXPECT_EQ(Gdiplus::LiveObjectCount(), 0) << "the dialog and its gauge are gone before the layer stops";
  EXPECT_EQ(theApp.ExitInstance(), 0);
  EXPECT_FALSE(Gdiplus::IsGdiplusRunning());
}

}  // namespace
