// A window's text, style and font: a control's text or a top-level window's
// title, the style bits, and WM_SETFONT's font.

#include "platform/window/Wnd.h"

#include <QAbstractButton>
#include <QLabel>
#include <algorithm>
#include <memory>

#include "platform/window/Font.h"
#include "platform/window/private/DialogFont.h"
#include "platform/window/private/FontHandle.h"
#include "platform/window/private/WindowWidget.h"

void CWnd::SetWindowText(const WCHAR* text) {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (widget == nullptr) return;
  const QString value = text != nullptr ? QString::fromWCharArray(text) : QString();
  if (auto* label = qobject_cast<QLabel*>(widget))
    label->setText(value);
  else if (auto* button = qobject_cast<QAbstractButton*>(widget))
    button->setText(value);
  else
    widget->setWindowTitle(value);
}

void CWnd::GetWindowText(std::wstring& text) const {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  QString value;
  if (widget == nullptr)
    value.clear();
  else if (auto* label = qobject_cast<QLabel*>(widget))
    value = label->text();
  else if (auto* button = qobject_cast<QAbstractButton*>(widget))
    value = button->text();
  else
    value = widget->windowTitle();
  text = value.toStdWString();
}

int CWnd::GetWindowText(WCHAR* buffer, int size) const {
  if (buffer == nullptr || size <= 0) return 0;
  std::wstring text;
  GetWindowText(text);
  const int count = static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1)));
  std::copy_n(text.begin(), count, buffer);
  buffer[count] = 0;
  return count;
}

int CWnd::GetWindowTextLength() const {
  std::wstring text;
  GetWindowText(text);
  return static_cast<int>(text.size());
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  if (WidgetOfHandle(m_hWnd) == nullptr) return FALSE;
  SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>((GetStyle() & ~remove) | add));
  return TRUE;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (widget == nullptr) return;
  const std::shared_ptr<HFONT__> handle = font != nullptr ? FontAccess::Of(*font) : nullptr;
  m_hWnd->font = handle;
  widget->setFont(handle != nullptr ? QFontFor(*handle, widget) : DialogFont(widget));
  if (redraw) widget->update();
}

CFont* CWnd::GetFont() const {
  if (m_hWnd == nullptr) return nullptr;
  const std::shared_ptr<HFONT__> handle = m_hWnd->font.lock();
  return handle != nullptr ? handle->object : nullptr;
}
