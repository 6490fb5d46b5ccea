#pragma once
// The application object: one object of a CWinApp-derived class per program,
// defined at namespace scope. The program's main makes the QApplication and
// calls AfxWinMain, which runs the object: InitInstance, then, when that
// returns FALSE (a dialog program whose modal dialog has already ended), at
// once ExitInstance; otherwise the event loop, then ExitInstance. The
// program's exit code is what ExitInstance returns.
//
// The application object's command map routes command ids (ID_HELP, sent
// when the user presses F1 in a dialog) to its member functions.
// Main thread only.

#include "platform/window/RuntimeClass.h"
#include "platform/window/WinUser.h"

class CWnd;
class CWinApp;

inline constexpr UINT ID_HELP = 0xE146;  // 57670

// ---- command maps (application objects only)

using AFX_PMSG = void (CWinApp::*)();
struct AFX_MSGMAP_ENTRY {
  UINT nID;       // 0 ends a map
  AFX_PMSG pfn;
};
struct AFX_MSGMAP {
  const AFX_MSGMAP* pBaseMap;  // null for CWinApp's own
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// In the class body of an application class.
#define DECLARE_MESSAGE_MAP()                          \
 protected:                                            \
  static const AFX_MSGMAP_ENTRY messageEntries[];      \
                                                       \
 public:                                               \
  static const AFX_MSGMAP messageMap;                  \
  const AFX_MSGMAP* GetMessageMap() const override;

// In one source file: BEGIN_MESSAGE_MAP, ON_COMMAND entries, END_MESSAGE_MAP.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return &theClass::messageMap; } \
  const AFX_MSGMAP theClass::messageMap = {&baseClass::messageMap, &theClass::messageEntries[0]}; \
  const AFX_MSGMAP_ENTRY theClass::messageEntries[] = {
#define ON_COMMAND(id, memberFxn) {id, static_cast<AFX_PMSG>(memberFxn)},
#define END_MESSAGE_MAP() \
  { 0, nullptr }          \
  }                       \
  ;

// ---- the application object

class CWinApp : public CObject {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // The first application object made becomes the program's (AfxGetApp).
  explicit CWinApp(const WCHAR* appName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // Here: TRUE.
  virtual BOOL InitInstance();
  // Here: runs the event loop until the program quits, then ExitInstance.
  virtual int Run();
  // Here: 0, the program's exit code.
  virtual int ExitInstance();

  // The program's main window while it exists; cleared when it is destroyed.
  CWnd* m_pMainWnd = nullptr;
  const WCHAR* m_pszAppName = nullptr;
  // The registry key name given to SetRegistryKey; the program keeps no
  // settings, so nothing is read or written under it.
  const WCHAR* m_pszRegistryKey = nullptr;

  void SetRegistryKey(const WCHAR* key);

  // Help for the program: it ships no help file, so there is nothing to show.
  void OnHelp();

  // Routes a command to the handler its map names (the most derived class's
  // map first, then its bases'). TRUE when a handler ran.
  BOOL OnCmdMsg(UINT id);

  static const AFX_MSGMAP messageMap;  // empty
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The resource-smart-update switch is kept for form: resources are compiled
// into the program and never change while it runs.
class CWinAppEx : public CWinApp {
  DECLARE_DYNAMIC(CWinAppEx)

 public:
  explicit CWinAppEx(BOOL resourceSmartUpdate = FALSE);

  BOOL m_bResourceSmartUpdate;
};

// The program's application object, or null.
CWinApp* AfxGetApp();

// Runs the application object as the file comment says and returns the exit
// code; -1 without an application object or a QApplication.
int AfxWinMain();

// ---- start-up services that the widget toolkit provides by itself

struct INITCOMMONCONTROLSEX {
  DWORD dwSize = 0;  // 8
  DWORD dwICC = 0;
};
inline constexpr DWORD ICC_WIN95_CLASSES = 0xFF;
// TRUE for a record of the right size: the controls need no start-up here.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

class COccManager;
// Controls are widgets; there is no control container to enable.
void AfxEnableControlContainer(COccManager* manager = nullptr);
