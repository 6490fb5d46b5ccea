#include "platform/window/DataExchange.h"

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
  if (exchange == nullptr || exchange->m_pDlgWnd == nullptr || control.GetSafeHwnd() != nullptr) return;
  control.SubclassDlgItem(static_cast<UINT>(id), exchange->m_pDlgWnd);
}
