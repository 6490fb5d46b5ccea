// The message box: its text, icon and answer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/window/MessageBox.h"

namespace orvane::test {
namespace {

TEST(AfxMessageBox, ShowsTheTextWithTheIconOfItsTypeAndAnswersTheButton) {
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      text = box->text();
      icon = box->icon();
      box->done(box->icon() == QMessageBox::Question ? QMessageBox::No : QMessageBox::Ok);
    }
  });
  poll.start(10);
  EXPECT_EQ(AfxMessageBox(L"Unable:\n\nline one\nline two ", MB_ICONEXCLAMATION), IDOK);
  EXPECT_EQ(text, QStringLiteral("Unable:\n\nline one\nline two "));
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(AfxMessageBox(L"Sure?", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(AfxMessageBox(nullptr), 0);
}

}  // namespace
}  // namespace orvane::test
