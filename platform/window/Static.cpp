#include "platform/window/Static.h"

#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QPainter>

#include "platform/window/private/DevicePixels.h"
#include "platform/window/private/DialogFont.h"
#include "platform/window/private/WindowWidget.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

// The widget of a static control.
class StaticWidget : public QLabel {
 public:
  explicit StaticWidget(QWidget* parent) : QLabel(parent) {}
  ~StaticWidget() override { WindowAccess::Going(ExistingHandle(this)); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override {
    QLabel::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLabel::focusOutEvent(event);
    update();
  }

 private:
  CStatic* Control() const {
    HWND handle = ExistingHandle(this);
    CWnd* owner = handle != nullptr ? handle->owner : nullptr;
    return owner != nullptr && owner->IsKindOf(RUNTIME_CLASS(CStatic)) ? static_cast<CStatic*>(owner) : nullptr;
  }
};

namespace {

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

COLORREF ToColorRef(const QColor& color) {
  return RGB(static_cast<BYTE>(color.red()), static_cast<BYTE>(color.green()), static_cast<BYTE>(color.blue()));
}

int TextFlags(DWORD style) {
  if (style & SS_CENTERIMAGE) {
    const int horizontal = (style & SS_TYPEMASK) == SS_CENTER  ? Qt::AlignHCenter
                           : (style & SS_TYPEMASK) == SS_RIGHT ? Qt::AlignRight
                                                               : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter | Qt::TextSingleLine;
  }
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: return Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    case SS_RIGHT: return Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;
    case SS_LEFTNOWORDWRAP: return Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    default: return Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  }
}

}  // namespace

void StaticWidget::paintEvent(QPaintEvent*) {
  HWND handle = ExistingHandle(this);
  if (handle == nullptr) return;
  QPainter painter(this);
  drawFrame(&painter);
  const QRect client(QPoint(0, 0), contentsRect().size());
  painter.translate(ClientOrigin(this));
  painter.setClipRect(client);

  // The painter is in logical pixels; the handlers' rectangles are device pixels.
  CDC dc;
  WindowAccess::BindPaintContext(dc, &painter, DeviceScale(this), handle);
  if (handle->owner != nullptr) WindowAccess::EraseBackground(*handle->owner, dc);

  const COLORREF face = GetSysColor(COLOR_3DFACE);
  dc.SetTextColor(ToColorRef(palette().color(QPalette::WindowText)));
  dc.SetBkColor(face);
  dc.SetBkMode(OPAQUE);
  HBRUSH brush = nullptr;
  if (CStatic* control = Control()) brush = control->CtlColor(&dc, CTLCOLOR_STATIC);
  if (brush == nullptr) painter.fillRect(client, ToQColor(face));

  painter.setFont(font());
  painter.setPen(ToQColor(dc.GetTextColor()));
  if (dc.GetBkMode() == OPAQUE) {
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(ToQColor(dc.GetBkColor()));
  }
  painter.drawText(client, TextFlags(handle->style), text());

  // A control with the keyboard focus shows where it is (DrawFocusRect).
  if (hasFocus()) {
    QStyleOptionFocusRect focusFrame;
    focusFrame.initFrom(this);
    focusFrame.rect = client;
    focusFrame.backgroundColor = ToQColor(face);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focusFrame, &painter, this);
  }
}

void StaticWidget::keyPressEvent(QKeyEvent* event) {
  HWND handle = ExistingHandle(this);
  CStatic* control = Control();
  const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (!press || modifiers != Qt::NoModifier || control == nullptr || !(handle->style & SS_NOTIFY)) {
    QLabel::keyPressEvent(event);
    return;
  }
  // A focused control that reports clicks is clicked by its keys, once a
  // press, and the dialog's default button is not.
  event->accept();
  if (!event->isAutoRepeat()) control->OnClicked();
}

void StaticWidget::mousePressEvent(QMouseEvent* event) {
  HWND handle = ExistingHandle(this);
  CStatic* control = Control();
  if (event->button() != Qt::LeftButton || control == nullptr || !(handle->style & SS_NOTIFY)) {
    QLabel::mousePressEvent(event);
    return;
  }
  event->accept();
  control->OnClicked();
}

HWND CreateStaticControl(HWND parent, UINT id, DWORD style, const WCHAR* text, const RECT& rect) {
  QWidget* parentWidget = WidgetOfHandle(parent);
  if (parentWidget == nullptr) return nullptr;
  auto* widget = new StaticWidget(parentWidget);
  widget->setTextFormat(Qt::PlainText);
  widget->setText(text != nullptr ? QString::fromWCharArray(text) : QString());
  widget->setFont(DialogFont(widget));
  widget->setMouseTracking(true);
  if (style & WS_BORDER) {
    widget->setFrameStyle(QFrame::Box | QFrame::Plain);
    widget->setLineWidth(1);
  }
  widget->setGeometry(
      ToLogicalRectIn(parentWidget, rect, DeviceScale(parentWidget)).translated(ClientOrigin(parentWidget)));
  // A tab stop from the start is reached by Tab, as one made later is.
  widget->setFocusPolicy(style & WS_TABSTOP ? Qt::TabFocus : Qt::NoFocus);
  HWND handle = HandleOfWidget(widget);
  handle->id = id;
  handle->style = style & ~WS_VISIBLE;
  if (style & WS_VISIBLE) widget->show();
  return handle;
}

// ---- CStatic

CStatic::CStatic() = default;

CStatic::~CStatic() = default;

BOOL CStatic::Create(const WCHAR* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (m_hWnd != nullptr || parent == nullptr) return FALSE;
  HWND control = CreateStaticControl(parent->GetSafeHwnd(), id, style, text, rect);
  if (control == nullptr) return FALSE;
  return SubclassWindow(control);
}

HBRUSH CStatic::CtlColor(CDC*, UINT) { return nullptr; }

void CStatic::OnClicked() {}
