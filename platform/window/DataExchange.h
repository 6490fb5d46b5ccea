#pragma once
// Dialog data exchange: binding the controls of a dialog to objects.

#include "platform/window/Wnd.h"

struct CDataExchange {
  BOOL m_bSaveAndValidate = FALSE;  // TRUE: from the controls to the data
  CWnd* m_pDlgWnd = nullptr;        // the dialog
};

// Binds control to the dialog's child with the id (SubclassDlgItem, so its
// PreSubclassWindow runs) unless it is bound already. Without such a child
// the control stays unbound. Main thread only.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
