#pragma once
// CToolTipCtrl: the tooltips of windows. Each tool is a window (its owner)
// and an id; the desktop shows the tool's text while the pointer rests over
// the owner window, whatever rectangle was given (a tool covers its whole
// window, one tool per window). RelayEvent is accepted for form: the desktop
// watches the pointer itself. Destroying the control takes its tips away.
// Main thread only.

#include <memory>
#include <string>

#include "platform/window/Wnd.h"

inline constexpr DWORD TTS_ALWAYSTIP = 0x01;
inline constexpr DWORD TTS_NOPREFIX = 0x02;

class CToolTipCtrl {
 public:
  CToolTipCtrl();
  ~CToolTipCtrl();
  CToolTipCtrl(const CToolTipCtrl&) = delete;
  CToolTipCtrl& operator=(const CToolTipCtrl&) = delete;

  // Makes the control for parent's tools. FALSE for a parent without a
  // window or when the control is already made.
  BOOL Create(CWnd* parent, DWORD style = 0);
  BOOL IsCreated() const { return parent != nullptr; }
  // Adds the tool (owner window, id) with its text. FALSE before Create, for
  // an owner without a window, a null text, or a tool that exists.
  BOOL AddTool(CWnd* owner, const WCHAR* text, LPCRECT rect = nullptr, UINT_PTR id = 0);
  // Changes the text of an existing tool; nothing for an unknown tool.
  void UpdateTipText(const WCHAR* text, CWnd* owner, UINT_PTR id = 0);
  // The text of a tool; empty for an unknown one.
  std::wstring GetText(CWnd* owner, UINT_PTR id = 0) const;
  int GetToolCount() const;
  void RelayEvent(MSG* message);
  // Removes every tip this control put on its windows.
  BOOL DestroyWindow();

 private:
  struct Tools;
  HWND parent = nullptr;
  std::unique_ptr<Tools> tools;  // by owner window and id
};
