// What a CWnd does with the messages and questions a derived class leaves
// alone: nothing, or the least that still answers.

#include "platform/window/Wnd.h"

#include <string>

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
UINT CWnd::AccessibleRole() const { return 0; }
std::wstring CWnd::AccessibleName() const {
  std::wstring text;
  GetWindowText(text);
  return text;
}
std::wstring CWnd::AccessibleDescription() const { return {}; }
BOOL CWnd::AccessibleValue(double*, double*, double*) const { return FALSE; }
BOOL CWnd::AccessibleHasDefaultAction() const { return FALSE; }
void CWnd::AccessibleDoDefaultAction() {}
void CWnd::OnTimer(UINT_PTR) {}
void CWnd::OnMouseMove(UINT, POINT) {}
void CWnd::OnLButtonDown(UINT, POINT) {}
void CWnd::OnLButtonUp(UINT, POINT) {}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
BOOL CWnd::OnEraseBkgnd(CDC*) { return FALSE; }
