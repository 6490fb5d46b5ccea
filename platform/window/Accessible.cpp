#include "platform/window/Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/window/Wnd.h"
#include "platform/window/private/WindowAccessible.h"
#include "platform/window/private/WindowWidget.h"

namespace {

CWnd* OwnerOf(const QWidget* widget) {
  HWND handle = widget != nullptr ? ExistingHandle(widget) : nullptr;
  return handle != nullptr ? handle->owner : nullptr;
}

QAccessible::Role RoleOf(UINT role) {
  switch (role) {
    case ROLE_SYSTEM_DIALOG: return QAccessible::Dialog;
    case ROLE_SYSTEM_LINK: return QAccessible::Link;
    case ROLE_SYSTEM_DIAL: return QAccessible::Dial;
    case ROLE_SYSTEM_STATICTEXT: return QAccessible::StaticText;
    default: return QAccessible::Client;
  }
}

// A window whose object describes it (CWnd::AccessibleRole and the rest):
// every answer is asked of the object bound to the window at that moment.
class WindowAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  WindowAccessible(QWidget* widget, UINT role) : QAccessibleWidget(widget, RoleOf(role)) {}

  QAccessible::Role role() const override {
    const CWnd* owner = OwnerOf(widget());
    return owner != nullptr && owner->AccessibleRole() != 0 ? RoleOf(owner->AccessibleRole()) : QAccessibleWidget::role();
  }

  QString text(QAccessible::Text kind) const override {
    const CWnd* owner = OwnerOf(widget());
    if (owner == nullptr) return QAccessibleWidget::text(kind);
    switch (kind) {
      case QAccessible::Name: return QString::fromStdWString(owner->AccessibleName());
      case QAccessible::Description: return QString::fromStdWString(owner->AccessibleDescription());
      case QAccessible::Value: {
        const std::optional<Range> range = ValueRange();
        return range ? QString::number(range->value) : QString();
      }
      default: return QAccessibleWidget::text(kind);
    }
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface && ValueRange()) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // Value: read only.
  QVariant currentValue() const override { return Part(&Range::value); }
  void setCurrentValue(const QVariant&) override {}
  QVariant minimumValue() const override { return Part(&Range::minimum); }
  QVariant maximumValue() const override { return Part(&Range::maximum); }
  QVariant minimumStepSize() const override { return QVariant(0.0); }

  // Actions: the default one as Press, besides the widget's own.
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (HasDefaultAction()) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& name) override {
    if (name != pressAction() || !HasDefaultAction()) return QAccessibleWidget::doAction(name);
    // Later, from the event loop: the action may open a modal box, which
    // must not run inside assistive technology's request.
    QMetaObject::invokeMethod(
        widget(),
        [window = QPointer<QWidget>(widget())] {
          if (CWnd* owner = OwnerOf(window)) owner->AccessibleDoDefaultAction();
        },
        Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction() && HasDefaultAction()) return {QStringLiteral("Return"), QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(name);
  }

 private:
  struct Range {
    double value = 0, minimum = 0, maximum = 0;
  };
  // What the object bound now says of its value; nothing without one.
  std::optional<Range> ValueRange() const {
    Range range;
    const CWnd* owner = OwnerOf(widget());
    if (owner == nullptr || !owner->AccessibleValue(&range.value, &range.minimum, &range.maximum)) return std::nullopt;
    return range;
  }
  QVariant Part(double Range::*part) const {
    const std::optional<Range> range = ValueRange();
    return range ? QVariant((*range).*part) : QVariant();
  }
  bool HasDefaultAction() const {
    const CWnd* owner = OwnerOf(widget());
    return owner != nullptr && owner->AccessibleHasDefaultAction();
  }
};

// Qt asks this before its own descriptions: a window whose object gives it
// a role is described by that object.
QAccessibleInterface* DescribeWindow(const QString&, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  const CWnd* owner = OwnerOf(widget);
  if (owner == nullptr || owner->AccessibleRole() == 0) return nullptr;
  return new WindowAccessible(widget, owner->AccessibleRole());
}

}  // namespace

void DescribeWindowForAccessibility(HWND window) {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(DescribeWindow); });
  QWidget* widget = window != nullptr ? window->widget : nullptr;
  const CWnd* owner = OwnerOf(widget);
  if (owner == nullptr || owner->AccessibleRole() == 0) return;
  // A description made before the object was bound (Qt's own, of the
  // widget alone) gives way to the object's.
  QAccessibleInterface* described = QAccessible::queryAccessibleInterface(widget);
  if (described != nullptr && dynamic_cast<WindowAccessible*>(described) == nullptr)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
}

struct HWINEVENTHOOK__ {
  DWORD eventMin, eventMax;
  WINEVENTPROC callback;
  std::uint64_t serial;  // tells a hook apart from a later one at the same address
};

namespace {

// The process's listeners and what it was told of a screen reader: main thread only.
std::vector<std::unique_ptr<HWINEVENTHOOK__>> winEventHooks;
std::uint64_t hooksMade = 0;
bool screenReaderTold = false;

}  // namespace

HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, void* module, WINEVENTPROC callback, DWORD processId,
                              DWORD threadId, DWORD flags) {
  if (callback == nullptr || eventMin > eventMax || module != nullptr || processId != 0 || threadId != 0 ||
      flags != WINEVENT_OUTOFCONTEXT)
    return nullptr;
  winEventHooks.push_back(std::make_unique<HWINEVENTHOOK__>(HWINEVENTHOOK__{eventMin, eventMax, callback, ++hooksMade}));
  return winEventHooks.back().get();
}

BOOL UnhookWinEvent(HWINEVENTHOOK hook) {
  const auto found = std::find_if(winEventHooks.begin(), winEventHooks.end(),
                                  [hook](const std::unique_ptr<HWINEVENTHOOK__>& each) { return each.get() == hook; });
  if (found == winEventHooks.end()) return FALSE;
  winEventHooks.erase(found);
  return TRUE;
}

void NotifyWinEvent(DWORD event, HWND window, LONG objectId, LONG childId) {
  const auto now = static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
  // The hooks as they are now, by serial: one that a callback unhooks is not
  // called, nor one it hooks.
  std::vector<std::uint64_t> serials;
  for (const auto& hook : winEventHooks) serials.push_back(hook->serial);
  for (const std::uint64_t serial : serials) {
    const auto found = std::find_if(winEventHooks.begin(), winEventHooks.end(),
                                    [serial](const std::unique_ptr<HWINEVENTHOOK__>& each) { return each->serial == serial; });
    if (found == winEventHooks.end()) continue;
    HWINEVENTHOOK hook = found->get();
    if (event >= hook->eventMin && event <= hook->eventMax) hook->callback(hook, event, window, objectId, childId, 0, now);
  }
  QWidget* widget = window != nullptr ? window->widget : nullptr;
  if (widget == nullptr || objectId != OBJID_CLIENT || childId != CHILDID_SELF || !QAccessible::isActive()) return;
  switch (event) {
    case EVENT_OBJECT_VALUECHANGE: {
      double value = 0, minimum = 0, maximum = 0;
      const CWnd* owner = OwnerOf(widget);
      if (owner == nullptr || !owner->AccessibleValue(&value, &minimum, &maximum)) return;
      QAccessibleValueChangeEvent changed(widget, value);
      QAccessible::updateAccessibility(&changed);
      return;
    }
    case EVENT_OBJECT_NAMECHANGE: {
      QAccessibleEvent changed(widget, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&changed);
      return;
    }
    case EVENT_OBJECT_DESCRIPTIONCHANGE: {
      QAccessibleEvent changed(widget, QAccessible::DescriptionChanged);
      QAccessible::updateAccessibility(&changed);
      return;
    }
    default: return;
  }
}

BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT) {
  if (action == SPI_SETSCREENREADER) {
    screenReaderTold = param != FALSE;
    return TRUE;
  }
  if (action != SPI_GETSCREENREADER || value == nullptr) return FALSE;
  *static_cast<BOOL*>(value) = screenReaderTold || QAccessible::isActive() ? TRUE : FALSE;
  return TRUE;
}
