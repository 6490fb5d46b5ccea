#include "app/OrvaneApp.h"

#include "app/InitGDIPlus.h"
#include "app/OrvaneDlg.h"

// The drawing layer's counter first, so that it outlives the application object.
constinit InitGDIPlus gdiPlus;
COrvaneApp theApp;

BEGIN_MESSAGE_MAP(COrvaneApp, CWinAppEx)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

COrvaneApp::COrvaneApp() : CWinAppEx(TRUE) {}

BOOL COrvaneApp::InitInstance() {
  INITCOMMONCONTROLSEX controls;
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);

  CWinAppEx::InitInstance();
  AfxEnableControlContainer(nullptr);
  gdiPlus.Acquire();
  SetRegistryKey(L"应用程序向导生成的本地应用程序");

  {
    COrvaneDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
  }
  return FALSE;
}

int COrvaneApp::ExitInstance() {
  gdiPlus.Release();
  return CWinAppEx::ExitInstance();
}
