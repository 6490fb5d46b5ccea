#include "platform/window/DC.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPaintDevice>
#include <cmath>

#include "platform/window/Font.h"
#include "platform/window/Wnd.h"
#include "platform/window/private/DialogFont.h"
#include "platform/window/private/FontHandle.h"
#include "platform/window/private/WindowWidget.h"

void CDC::Bind(QPainter* painter, const QPaintDevice* paintDevice, std::shared_ptr<const HFONT__> windowFont) {
  context.painter = painter;
  if (paintDevice != nullptr && paintDevice->logicalDpiX() > 0) {
    context.dpiX = paintDevice->logicalDpiX();
    context.dpiY = paintDevice->logicalDpiY();
  }
  m_hDC = painter != nullptr ? &context : nullptr;
  device = paintDevice;
  font = std::move(windowFont);
  selected = nullptr;
}

COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(textColor, color); }

int CDC::SetBkMode(int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return std::exchange(backgroundMode, mode);
}

COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(backgroundColor, color); }

CFont* CDC::SelectObject(CFont* newFont) {
  if (newFont == nullptr || newFont->GetSafeHandle() == nullptr) return nullptr;
  font = FontAccess::Of(*newFont);
  return std::exchange(selected, newFont);
}

SIZE CDC::GetTextExtent(const std::wstring& text) const {
  const QFont qfont = font != nullptr ? QFontFor(*font, device) : DialogFont(device);
  const QFontMetricsF metrics = device != nullptr ? QFontMetricsF(qfont, device) : QFontMetricsF(qfont);
  const double width = metrics.horizontalAdvance(QString::fromStdWString(text));
  return SIZE{static_cast<LONG>(std::ceil(width)), static_cast<LONG>(std::ceil(metrics.height()))};
}

SIZE CDC::GetTextExtent(const WCHAR* text, int count) const {
  if (text == nullptr || count <= 0) return GetTextExtent(std::wstring());
  return GetTextExtent(std::wstring(text, static_cast<std::size_t>(count)));
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  if (context.painter == nullptr || rect == nullptr) return;
  context.painter->fillRect(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)),
                            QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}

CClientDC::CClientDC(CWnd* window) {
  HWND handle = window != nullptr ? window->GetSafeHwnd() : nullptr;
  if (WidgetOfHandle(handle) != nullptr) WindowAccess::BindPaintContext(*this, nullptr, handle);
}
