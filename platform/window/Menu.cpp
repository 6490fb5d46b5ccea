#include "platform/window/Menu.h"

#include <QAction>
#include <QMenu>

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::CMenu(QMenu* menu) : menu(menu) {}

CMenu::~CMenu() = default;

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const WCHAR* text) {
  if (menu == nullptr) return FALSE;
  if (flags == MF_SEPARATOR) {
    menu->addSeparator();
    return TRUE;
  }
  if (flags != MF_STRING || text == nullptr || *text == L'\0') return FALSE;
  QAction* item = menu->addAction(QString::fromWCharArray(text));
  item->setData(QVariant::fromValue<qulonglong>(id));
  return TRUE;
}

UINT CMenu::GetMenuItemCount() const { return menu != nullptr ? static_cast<UINT>(menu->actions().size()) : 0; }
