// Dialogs made from templates and run modally: the window a template makes,
// what ends a dialog, the system menu, icons and string resources.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <QWidget>
#include <vector>

#include "platform/window/Dialog.h"
#include "platform/window/Icon.h"
#include "platform/window/ResourceHandle.h"
#include "platform/window/private/DialogFont.h"
#include "tests/support/EventLoop.h"

using orvane::test::RunModal;
using orvane::test::WaitFor;

namespace {

constexpr UINT kTestDialog = 900, kPlainDialog = 901, kBrokenDialog = 902;
constexpr UINT kMenuItemId = 0x0020;

// Records what the framework calls.
class TestDialog : public CDialog {
 public:
  explicit TestDialog(UINT id = kTestDialog) : CDialog(id) {}

  int initDialogCalls = 0;
  bool onScreenDuringInit = true;
  RECT resizedDuringInit{};  // the client rectangle of a control sized in OnInitDialog
  bool windowDuringDestroy = false;
  std::vector<UINT> sysCommands;
  bool appendItem = true;

  QWidget* Widget() const { return WidgetOfHandle(m_hWnd); }
  using CDialog::OnSysCommand;

 protected:
  BOOL OnInitDialog() override {
    ++initDialogCalls;
    const QWindow* window = Widget()->windowHandle();
    onScreenDuringInit = window != nullptr && window->isVisible();
    CDialog::OnInitDialog();
    if (CWnd* label = GetDlgItem(1001)) {
      label->MoveWindow(18, 268, 60, 20);
      label->GetClientRect(&resizedDuringInit);
      label->MoveWindow(18, 268, 107, 13);
    }
    if (CMenu* menu = GetSystemMenu(FALSE); menu != nullptr && appendItem) {
      menu->AppendMenu(MF_SEPARATOR);
      menu->AppendMenu(MF_STRING, kMenuItemId, L"Item(&I)");
    }
    return TRUE;
  }
  void OnSysCommand(UINT id, LPARAM lParam) override {
    sysCommands.push_back(id);
    CDialog::OnSysCommand(id, lParam);
  }
  void OnDestroy() override { windowDuringDestroy = m_hWnd != nullptr && Widget() != nullptr; }
};

QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

QStringList MenuTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

void RightClick(QWidget* target, QPoint at) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &event);
}

TEST(Dialog, TheWindowFollowsTheTemplate) {
  TestDialog dialog;
  QWidget* shown = nullptr;
  RunModal(dialog, [&] {
    shown = dialog.Widget();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->isWindow());
    EXPECT_EQ(shown->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("测试 dialog"));
    EXPECT_EQ(shown->size(), QSize(315, 314));  // 210 x 193 dialog units
    EXPECT_EQ(shown->minimumSize(), shown->maximumSize()) << "fixed size";
    EXPECT_FALSE(shown->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(shown->font(), DialogFont(shown));

    CWnd* placeholder = dialog.GetDlgItem(1000);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->IsWindowVisible());
    RECT place;
    placeholder->GetWindowRect(&place);
    dialog.ScreenToClient(&place);
    EXPECT_EQ(place.left, 15);
    EXPECT_EQ(place.top, 7);
    EXPECT_EQ(place.right - place.left, 282);
    EXPECT_EQ(place.bottom - place.top, 244);

    CWnd* label = dialog.GetDlgItem(1001);
    ASSERT_NE(label, nullptr);
    std::wstring text;
    label->GetWindowText(text);
    EXPECT_EQ(text, L"Label");
    EXPECT_TRUE(label->IsWindowVisible());

    auto* ok = qobject_cast<QPushButton*>(WidgetOfHandle(dialog.GetDlgItem(IDOK)->GetSafeHwnd()));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), QRect(150, 276, 75, 23));
    EXPECT_EQ(shown->focusWidget(), ok) << "the first tab stop has the focus";
  });
  EXPECT_EQ(dialog.initDialogCalls, 1);
  EXPECT_FALSE(dialog.onScreenDuringInit) << "OnInitDialog runs before the window shows";
  EXPECT_EQ(dialog.resizedDuringInit.right, 60) << "controls take their sizes at once in OnInitDialog";
  EXPECT_EQ(dialog.resizedDuringInit.bottom, 20);
  EXPECT_TRUE(dialog.windowDuringDestroy) << "OnDestroy runs while the window still exists";
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(Dialog, AMissingOrBrokenTemplateRunsNothing) {
  for (UINT id : {999u, kBrokenDialog}) {
    TestDialog dialog(id);
    EXPECT_EQ(dialog.DoModal(), -1) << id;
    EXPECT_EQ(dialog.initDialogCalls, 0);
  }
}

// Each way of ending a dialog and the result DoModal gives.
struct Ending {
  const char* name;
  std::function<void(TestDialog&)> act;
  INT_PTR result;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class DialogEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(DialogEnding, EndsTheModalRun) {
  TestDialog dialog;
  const INT_PTR result = RunModal(dialog, [&] { GetParam().act(dialog); });
  EXPECT_EQ(result, GetParam().result);
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, DialogEnding,
    ::testing::Values(
        Ending{"EnterPressesTheFocusedDefaultButton",
               [](TestDialog& d) { QTest::keyClick(d.Widget(), Qt::Key_Return); }, IDOK},
        Ending{"EnterOnTheCancelButtonPressesIt",
               [](TestDialog& d) {
                 QWidget* cancel = WidgetOfHandle(d.GetDlgItem(IDCANCEL)->GetSafeHwnd());
                 cancel->setFocus();
                 QTest::keyClick(cancel, Qt::Key_Enter, Qt::KeypadModifier);
               },
               IDCANCEL},
        Ending{"Escape", [](TestDialog& d) { QTest::keyClick(d.Widget(), Qt::Key_Escape); }, IDCANCEL},
        Ending{"TheCloseBox", [](TestDialog& d) { d.Widget()->close(); }, IDCANCEL},
        Ending{"TheSystemMenusClose",
               [](TestDialog& d) {
                 RightClick(d.Widget(), QPoint(100, 100));
                 QMenu* menu = OpenMenu();
                 ASSERT_NE(menu, nullptr);
                 menu->actions().first()->trigger();
                 menu->close();
                 WaitFor([&] { return !d.sysCommands.empty(); });
               },
               IDCANCEL},
        Ending{"EndDialogWithAnyValue", [](TestDialog& d) { d.EndDialog(42); }, 42}),
    [](const ::testing::TestParamInfo<Ending>& ending) { return std::string(ending.param.name); });

TEST(Dialog, EnterWithoutAPushButtonIsOk) {
  TestDialog dialog(kPlainDialog);
  EXPECT_EQ(RunModal(dialog, [&] { QTest::keyClick(dialog.Widget(), Qt::Key_Return); }), IDOK);
}

// How the system menu opens: where the pointer is, or at the client area's corner.
struct MenuOpening {
  const char* name;
  std::function<void(TestDialog&)> open;
  bool atPointer;
};

void PrintTo(const MenuOpening& opening, std::ostream* out) { *out << opening.name; }

class SystemMenu : public ::testing::TestWithParam<MenuOpening> {};

TEST_P(SystemMenu, OpensWithCloseAndTheAppendedItems) {
  TestDialog dialog;
  RunModal(dialog, [&] {
    GetParam().open(dialog);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << "no menu open";
    EXPECT_EQ(MenuTexts(*menu), (QStringList{QStringLiteral("关闭(&C)\tAlt+F4"), QStringLiteral("-"),
                                             QStringLiteral("Item(&I)")}));
    const QPoint corner = dialog.Widget()->mapToGlobal(QPoint(0, 0));
    const QPoint expected = GetParam().atPointer ? dialog.Widget()->mapToGlobal(QPoint(100, 100)) : corner;
    EXPECT_LE((menu->pos() - expected).manhattanLength(), 1);
    // The mnemonic chooses the item; the command arrives after the menu has closed.
    QTest::keyClick(menu, Qt::Key_I);
    EXPECT_TRUE(dialog.sysCommands.empty());
    ASSERT_TRUE(WaitFor([&] { return !dialog.sysCommands.empty(); }));
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(dialog.sysCommands, std::vector<UINT>{kMenuItemId});
    EXPECT_NE(dialog.m_hWnd, nullptr) << "the item's command does not end the dialog";
  });
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, SystemMenu,
    ::testing::Values(
        MenuOpening{"RightClickOnTheDialog", [](TestDialog& d) { RightClick(d.Widget(), QPoint(100, 100)); }, true},
        MenuOpening{"RightClickOnAControl",
                    [](TestDialog& d) {
                      QWidget* label = WidgetOfHandle(d.GetDlgItem(1001)->GetSafeHwnd());
                      RightClick(label, label->mapFrom(d.Widget(), QPoint(100, 100)));
                    },
                    true},
        MenuOpening{"ContextMenuKey", [](TestDialog& d) { QTest::keyClick(d.Widget(), Qt::Key_Menu); }, false},
        MenuOpening{"ShiftF10OnTheFocusedButton",
                    [](TestDialog& d) { QTest::keyClick(d.Widget()->focusWidget(), Qt::Key_F10, Qt::ShiftModifier); },
                    false}),
    [](const ::testing::TestParamInfo<MenuOpening>& opening) { return std::string(opening.param.name); });

TEST(Dialog, WithoutWsSysmenuThereIsNoSystemMenu) {
  TestDialog dialog(kPlainDialog);
  RunModal(dialog, [&] {
    EXPECT_EQ(dialog.GetSystemMenu(FALSE), nullptr);
    RightClick(dialog.Widget(), QPoint(10, 10));
    QTest::keyClick(dialog.Widget(), Qt::Key_Menu);
    EXPECT_EQ(OpenMenu(), nullptr);
  });
}

TEST(Dialog, RevertingTheSystemMenuLeavesCloseAlone) {
  TestDialog dialog;
  RunModal(dialog, [&] {
    EXPECT_EQ(dialog.GetSystemMenu(FALSE)->GetMenuItemCount(), 3u);
    EXPECT_EQ(dialog.GetSystemMenu(TRUE), nullptr);
    EXPECT_EQ(dialog.GetSystemMenu(FALSE)->GetMenuItemCount(), 1u);
    EXPECT_FALSE(dialog.GetSystemMenu(FALSE)->AppendMenu(MF_STRING, 5, L""));
  });
}

TEST(Dialog, IconsGoToTheWindow) {
  HICON icon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(960));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(960)), icon) << "one handle per resource";
  EXPECT_EQ(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(961)), nullptr);
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(960)), nullptr) << "not a desktop icon";

  TestDialog dialog;
  RunModal(dialog, [&] {
    EXPECT_EQ(dialog.SetIcon(icon, FALSE), nullptr);
    EXPECT_EQ(dialog.GetIcon(FALSE), icon);
    EXPECT_EQ(dialog.GetIcon(TRUE), nullptr);
    const QIcon shown = dialog.Widget()->windowIcon();
    EXPECT_EQ(shown.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    EXPECT_EQ(dialog.SetIcon(icon, TRUE), nullptr);
    EXPECT_EQ(dialog.SetIcon(nullptr, TRUE), icon);
  });
}

TEST(StringResource, LoadsWithoutTheFinalLineBreak) {
  std::wstring text = L"old";
  EXPECT_TRUE(LoadString(AfxGetResourceHandle(), 950, text));
  EXPECT_EQ(text, L"Menu item(&M)...");
  EXPECT_FALSE(LoadString(AfxGetResourceHandle(), 951, text));
  EXPECT_EQ(text, L"");
  EXPECT_FALSE(LoadString(nullptr, 950, text));
}

}  // namespace
