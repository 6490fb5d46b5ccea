// Painting a window: the widget that CWnd::CreateEx makes, which paints
// through OnPaint in device pixels; UpdateWindow, which paints at once; and
// CPaintDC, the context OnPaint draws through.

#include "platform/window/private/WindowWidget.h"

#include <QImage>
#include <QPainter>

#include "platform/window/private/DevicePixels.h"
#include "platform/window/private/FontHandle.h"

WindowWidget::WindowWidget(QWidget* parent) : QWidget(parent) { HandleOfWidget(this); }

WindowWidget::~WindowWidget() { WindowAccess::Going(ExistingHandle(this)); }

void WindowWidget::paintEvent(QPaintEvent*) {
  HWND handle = ExistingHandle(this);
  CWnd* owner = handle != nullptr ? handle->owner : nullptr;
  if (owner == nullptr) return;
  QPainter painter(this);
  const double scale = DeviceScale(this);
  if (scale == 1.0) {
    PaintThrough(painter, *owner);
    return;
  }
  // The handlers paint in device pixels: into a picture of the client area's
  // device size, laid on the screen one pixel to one device pixel.
  const RECT client = DeviceClientSize(this);
  QImage picture(client.right, client.bottom, QImage::Format_ARGB32_Premultiplied);
  if (picture.isNull()) return;
  picture.fill(Qt::transparent);
  {
    QPainter devicePainter(&picture);
    PaintThrough(devicePainter, *owner);
  }
  picture.setDevicePixelRatio(scale);
  painter.drawImage(ClientOrigin(this), picture);
}

void WindowWidget::PaintThrough(QPainter& painter, CWnd& owner) {
  HWND handle = ExistingHandle(this);
  {
    CDC eraser;
    WindowAccess::BindPaintContext(eraser, &painter, 1.0, handle);
    WindowAccess::EraseBackground(owner, eraser);
  }
  owner.paintContext = Gdiplus::PainterDeviceContext(painter);
  owner.painting = true;
  owner.OnPaint();
  owner.painting = false;
}

void WindowAccess::BindPaintContext(CDC& dc, QPainter* painter, double painterScale, HWND window) {
  dc.Bind(painter, painterScale, window->widget, window->font.lock());
}

void CWnd::UpdateWindow() {
  if (QWidget* widget = WidgetOfHandle(m_hWnd)) widget->repaint();
}

CPaintDC::CPaintDC(CWnd* window) {
  if (window == nullptr || !window->painting) return;
  WindowAccess::BindPaintContext(*this, window->paintContext.painter, 1.0, window->m_hWnd);
  m_hDC = &window->paintContext;
}
