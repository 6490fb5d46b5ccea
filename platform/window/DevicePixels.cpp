#include "platform/window/private/DevicePixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

double DeviceScale(const QWidget* widget) {
  if (widget != nullptr) return widget->devicePixelRatioF();
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return 1.0;
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary != nullptr ? primary->devicePixelRatio() : 1.0;
}

namespace {

// Kept in int's range: a huge window stays huge, never wraps.
int ClampToInt(double value) {
  constexpr double kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, kLowest, kHighest));
}

// Rounded half away from zero.
int RoundToInt(double value) { return ClampToInt(std::round(value)); }

}  // namespace

int ToDevice(int logical, double scale) { return RoundToInt(logical * scale); }

int ToLogical(int device, double scale) { return scale > 0 ? RoundToInt(device / scale) : device; }

QPoint ToDevice(QPointF logical, double scale) {
  return QPoint(RoundToInt(logical.x() * scale), RoundToInt(logical.y() * scale));
}

QPoint ToLogical(QPoint device, double scale) {
  return QPoint(ToLogical(device.x(), scale), ToLogical(device.y(), scale));
}

RECT ToDeviceRect(const QRect& logical, double scale) {
  // From the last pixel: a width past int's range never forms.
  const double right = static_cast<double>(logical.right()) + 1;
  const double bottom = static_cast<double>(logical.bottom()) + 1;
  return RECT{ToDevice(logical.left(), scale), ToDevice(logical.top(), scale), RoundToInt(right * scale),
              RoundToInt(bottom * scale)};
}

int ToLogicalEdgeAtOrBeyond(int device, double scale) {
  if (!(scale > 0)) return device;
  // ToDevice(e) >= device holds from about (device - 0.5) / scale on; the
  // neighbours settle the rounding at the boundary.
  int edge = ClampToInt(std::ceil((device - 0.5) / scale));
  if (ToDevice(edge, scale) < device && edge < std::numeric_limits<int>::max()) ++edge;
  if (edge > std::numeric_limits<int>::min() && ToDevice(edge - 1, scale) >= device) --edge;
  return edge;
}

int SaturatedSum(int a, int b) { return ClampToInt(static_cast<double>(a) + b); }

RECT MovedBy(const RECT& rect, QPoint offset) {
  return RECT{SaturatedSum(rect.left, offset.x()), SaturatedSum(rect.top, offset.y()),
              SaturatedSum(rect.right, offset.x()), SaturatedSum(rect.bottom, offset.y())};
}

namespace {

// The rectangle between the edges, its size kept in int's range.
QRect BetweenEdges(const RECT& edges) {
  return QRect(edges.left, edges.top, ClampToInt(static_cast<double>(edges.right) - edges.left),
               ClampToInt(static_cast<double>(edges.bottom) - edges.top));
}

// The widget's top-left corner in logical pixels from its top-level window's
// origin (the top-level's own corner is that origin).
QPoint OffsetInTopLevel(const QWidget* widget) { return widget->mapTo(widget->window(), QPoint(0, 0)); }

// The client area in logical pixels from the top-level window's origin.
QRect ClientInTopLevel(const QWidget* widget) { return widget->contentsRect().translated(OffsetInTopLevel(widget)); }

// The top-level window's origin on the screen, in device pixels.
QPoint TopLevelOriginOnScreen(const QWidget* widget, double scale) {
  const QWidget* topLevel = widget->window();
  return ToDevice(QPointF(topLevel->mapToGlobal(QPoint(0, 0))), scale);
}

QPoint TopLeft(const RECT& rect) { return QPoint(rect.left, rect.top); }

}  // namespace

RECT DeviceClientSize(const QWidget* widget) {
  const QRect size = BetweenEdges(ToDeviceRect(ClientInTopLevel(widget), DeviceScale(widget)));
  return RECT{0, 0, size.width(), size.height()};
}

RECT DeviceWindowRect(const QWidget* widget) {
  const double scale = DeviceScale(widget);
  if (widget->isWindow()) return ToDeviceRect(widget->frameGeometry(), scale);
  return MovedBy(ToDeviceRect(QRect(OffsetInTopLevel(widget), widget->size()), scale),
                 TopLevelOriginOnScreen(widget, scale));
}

QPoint DeviceClientOrigin(const QWidget* widget) {
  const double scale = DeviceScale(widget);
  return TopLevelOriginOnScreen(widget, scale) + TopLeft(ToDeviceRect(ClientInTopLevel(widget), scale));
}

QPoint ToDeviceClientPoint(const QWidget* widget, QPointF logical) {
  const double scale = DeviceScale(widget);
  return ToDevice(logical + QPointF(OffsetInTopLevel(widget)), scale) -
         TopLeft(ToDeviceRect(ClientInTopLevel(widget), scale));
}

QRect ToLogicalRectIn(const QWidget* parent, const RECT& device, double scale) {
  // Device and logical pixels are measured from the parent's client origin
  // here, and from its top-level window's origin by the rule.
  const QPoint origin = parent != nullptr ? ClientInTopLevel(parent).topLeft() : QPoint();
  const RECT fromTopLevel = MovedBy(device, ToDevice(QPointF(origin), scale));
  const RECT logical{ToLogical(fromTopLevel.left, scale), ToLogical(fromTopLevel.top, scale),
                     ToLogicalEdgeAtOrBeyond(fromTopLevel.right, scale),
                     ToLogicalEdgeAtOrBeyond(fromTopLevel.bottom, scale)};
  return BetweenEdges(MovedBy(logical, -origin));
}

QRect CoveringLogicalRect(const QWidget* widget, const RECT& device) {
  double scale = DeviceScale(widget);
  if (!(scale > 0)) scale = 1.0;
  const RECT fromTopLevel = MovedBy(device, TopLeft(ToDeviceRect(ClientInTopLevel(widget), scale)));
  const auto edge = [scale](int deviceEdge, double (*round)(double)) {
    return ClampToInt(round(static_cast<double>(deviceEdge) / scale));
  };
  const RECT logical{edge(fromTopLevel.left, std::floor), edge(fromTopLevel.top, std::floor),
                     edge(fromTopLevel.right, std::ceil), edge(fromTopLevel.bottom, std::ceil)};
  return BetweenEdges(MovedBy(logical, -OffsetInTopLevel(widget)));
}
