#include "platform/window/WinApp.h"

#include <QApplication>

namespace {
CWinApp* programApp = nullptr;  // the program's application object
}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CObject)
IMPLEMENT_DYNAMIC(CWinAppEx, CWinApp)

namespace {
const AFX_MSGMAP_ENTRY noCommands[] = {{0, nullptr}};
}  // namespace

const AFX_MSGMAP CWinApp::messageMap = {nullptr, noCommands};

const AFX_MSGMAP* CWinApp::GetMessageMap() const { return &messageMap; }

CWinApp::CWinApp(const WCHAR* appName) : m_pszAppName(appName) {
  if (programApp == nullptr) programApp = this;
}

CWinApp::~CWinApp() {
  if (programApp == this) programApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  QApplication::exec();
  return ExitInstance();
}

int CWinApp::ExitInstance() { return 0; }

void CWinApp::SetRegistryKey(const WCHAR* key) { m_pszRegistryKey = key; }

void CWinApp::OnHelp() {}

BOOL CWinApp::OnCmdMsg(UINT id) {
  if (id == 0) return FALSE;
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr; map = map->pBaseMap) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nID != 0; ++entry) {
      if (entry->nID == id) {
        (this->*entry->pfn)();
        return TRUE;
      }
    }
  }
  return FALSE;
}

CWinAppEx::CWinAppEx(BOOL resourceSmartUpdate) : m_bResourceSmartUpdate(resourceSmartUpdate) {}

CWinApp* AfxGetApp() { return programApp; }

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return -1;
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  return init != nullptr && init->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}

void AfxEnableControlContainer(COccManager*) {}
