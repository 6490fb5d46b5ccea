#include "platform/window/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

constexpr UINT kIconMask = 0x000000F0;
constexpr UINT kButtonMask = 0x0000000F;

QMessageBox::Icon IconOf(UINT type) {
  switch (type & kIconMask) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

QMessageBox::StandardButtons ButtonsOf(UINT type) {
  switch (type & kButtonMask) {
    case MB_OKCANCEL: return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

int AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDOK;
  }
}

}  // namespace

int AfxMessageBox(const WCHAR* text, UINT type, UINT) {
  if (text == nullptr || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return 0;
  QMessageBox box(IconOf(type), QGuiApplication::applicationDisplayName(), QString::fromWCharArray(text),
                  ButtonsOf(type), QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  return AnswerOf(box.exec());
}
