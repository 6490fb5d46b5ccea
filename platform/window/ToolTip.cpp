#include "platform/window/ToolTip.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <utility>

struct CToolTipCtrl::Tools {
  struct Tool {
    std::wstring text;
    QPointer<QWidget> widget;  // the owner window's widget; null once it is gone
  };
  std::map<std::pair<HWND, UINT_PTR>, Tool> byOwner;

  // The tool of a live window; null when unknown or when its window has gone
  // (a new window may since have the same handle value).
  Tool* Find(CWnd* owner, UINT_PTR id) {
    if (owner == nullptr) return nullptr;
    const auto found = byOwner.find({owner->GetSafeHwnd(), id});
    if (found == byOwner.end()) return nullptr;
    if (found->second.widget == nullptr || found->second.widget != WidgetOfHandle(found->first.first)) {
      byOwner.erase(found);
      return nullptr;
    }
    return &found->second;
  }
};

namespace {
void ShowTip(QWidget* widget, const std::wstring& text) {
  if (widget != nullptr) widget->setToolTip(QString::fromStdWString(text));
}
}  // namespace

CToolTipCtrl::CToolTipCtrl() : tools(std::make_unique<Tools>()) {}

CToolTipCtrl::~CToolTipCtrl() { DestroyWindow(); }

BOOL CToolTipCtrl::Create(CWnd* parentWindow, DWORD) {
  if (parent != nullptr || parentWindow == nullptr || WidgetOfHandle(parentWindow->GetSafeHwnd()) == nullptr)
    return FALSE;
  parent = parentWindow->GetSafeHwnd();
  return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* owner, const WCHAR* text, LPCRECT, UINT_PTR id) {
  if (parent == nullptr || owner == nullptr || text == nullptr) return FALSE;
  QWidget* widget = WidgetOfHandle(owner->GetSafeHwnd());
  if (widget == nullptr || tools->Find(owner, id) != nullptr) return FALSE;
  Tools::Tool& tool = tools->byOwner[{owner->GetSafeHwnd(), id}];
  tool = Tools::Tool{text, widget};
  ShowTip(widget, tool.text);
  return TRUE;
}

void CToolTipCtrl::UpdateTipText(const WCHAR* text, CWnd* owner, UINT_PTR id) {
  Tools::Tool* tool = tools->Find(owner, id);
  if (tool == nullptr) return;
  tool->text = text != nullptr ? text : L"";
  ShowTip(tool->widget, tool->text);
}

std::wstring CToolTipCtrl::GetText(CWnd* owner, UINT_PTR id) const {
  const Tools::Tool* tool = tools->Find(owner, id);
  return tool != nullptr ? tool->text : std::wstring();
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(tools->byOwner.size()); }

void CToolTipCtrl::RelayEvent(MSG*) {}

BOOL CToolTipCtrl::DestroyWindow() {
  if (parent == nullptr) return FALSE;
  for (auto& [key, tool] : tools->byOwner) ShowTip(tool.widget, std::wstring());
  tools->byOwner.clear();
  parent = nullptr;
  return TRUE;
}
