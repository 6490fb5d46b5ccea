#pragma once
// CAboutDlg: the About box (template 100): the icon, the name and version,
// a notice line and OK. It keeps the dialog's own OK, Cancel, Enter, Escape
// and close-box handling and exchanges no data.

#include "app/Resource.h"
#include "platform/window/Dialog.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};
