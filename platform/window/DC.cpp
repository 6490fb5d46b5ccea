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

void CDC::Bind(QPainter* painter, double painterScale, const QPaintDevice* paintDevice,
               std::shared_ptr<const HFONT__> windowFont) {
  context.painter = painter;
  painterPixels = painterScale > 0 ? painterScale : 1.0;
  // The resolution stays the logical one at any scale, so that a bitmap
  // (made at it) is drawn at its size in the painter's units, never
  // enlarged by a ratio of resolutions: in OnPaint those units are device
  // pixels.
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
  // The font is measured in the device's logical pixels; callers get device pixels.
  const double scale = device != nullptr ? device->devicePixelRatioF() : 1.0;
  const double width = metrics.horizontalAdvance(QString::fromStdWString(text)) * scale;
  return SIZE{static_cast<LONG>(std::ceil(width)), static_cast<LONG>(std::ceil(metrics.height() * scale))};
}

SIZE CDC::GetTextExtent(const WCHAR* text, int count) const {
  if (text == nullptr || count <= 0) return GetTextExtent(std::wstring());
  return GetTextExtent(std::wstring(text, static_cast<std::size_t>(count)));
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  if (context.painter == nullptr || rect == nullptr) return;
  const QColor fill(GetRValue(color), GetGValue(color), GetBValue(color));
  if (painterPixels == 1.0) {
    context.painter->fillRect(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)), fill);
    return;
  }
  // A painter in logical pixels: the device rectangle scaled down to them.
  const QRectF area(rect->left / painterPixels, rect->top / painterPixels, (rect->right - rect->left) / painterPixels,
                    (rect->bottom - rect->top) / painterPixels);
  context.painter->fillRect(area, fill);
}

CClientDC::CClientDC(CWnd* window) {
  HWND handle = window != nullptr ? window->GetSafeHwnd() : nullptr;
  if (WidgetOfHandle(handle) != nullptr) WindowAccess::BindPaintContext(*this, nullptr, 1.0, handle);
}
