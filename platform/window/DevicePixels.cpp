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

namespace {

// a + b, kept in int's range.
int SaturatedSum(int a, int b) { return ClampToInt(static_cast<double>(a) + b); }

// The rectangle between the edges, its size kept in int's range.
QRect BetweenEdges(int left, int top, int right, int bottom) {
  return QRect(left, top, ClampToInt(static_cast<double>(right) - left), ClampToInt(static_cast<double>(bottom) - top));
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
  const RECT edges = ToDeviceRect(ClientInTopLevel(widget), DeviceScale(widget));
  const QRect size = BetweenEdges(edges.left, edges.top, edges.right, edges.bottom);
  return RECT{0, 0, size.width(), size.height()};
}

RECT DeviceWindowRect(const QWidget* widget) {
  const double scale = DeviceScale(widget);
  if (widget->isWindow()) return ToDeviceRect(widget->frameGeometry(), scale);
  const RECT edges = ToDeviceRect(QRect(OffsetInTopLevel(widget), widget->size()), scale);
  const QPoint origin = TopLevelOriginOnScreen(widget, scale);
  return RECT{SaturatedSum(edges.left, origin.x()), SaturatedSum(edges.top, origin.y()),
              SaturatedSum(edges.right, origin.x()), SaturatedSum(edges.bottom, origin.y())};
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
  const QPoint deviceOrigin = ToDevice(QPointF(origin), scale);
  const int left = ToLogical(SaturatedSum(device.left, deviceOrigin.x()), scale);
  const int top = ToLogical(SaturatedSum(device.top, deviceOrigin.y()), scale);
  const int right = ToLogicalEdgeAtOrBeyond(SaturatedSum(device.right, deviceOrigin.x()), scale);
  const int bottom = ToLogicalEdgeAtOrBeyond(SaturatedSum(device.bottom, deviceOrigin.y()), scale);
  return BetweenEdges(SaturatedSum(left, -origin.x()), SaturatedSum(top, -origin.y()), SaturatedSum(right, -origin.x()),
                      SaturatedSum(bottom, -origin.y()));
}

QRect CoveringLogicalRect(const QWidget* widget, const RECT& device) {
  double scale = DeviceScale(widget);
  if (!(scale > 0)) scale = 1.0;
  const QRect client = ClientInTopLevel(widget);
  const QPoint deviceOrigin = TopLeft(ToDeviceRect(client, scale));
  const auto edge = [&](int deviceEdge, int originEdge, double (*round)(double)) {
    return ClampToInt(round((static_cast<double>(deviceEdge) + originEdge) / scale));
  };
  const int left = edge(device.left, deviceOrigin.x(), std::floor);
  const int top = edge(device.top, deviceOrigin.y(), std::floor);
  const int right = edge(device.right, deviceOrigin.x(), std::ceil);
  const int bottom = edge(device.bottom, deviceOrigin.y(), std::ceil);
  const QPoint offset = OffsetInTopLevel(widget);
  return BetweenEdges(SaturatedSum(left, -offset.x()), SaturatedSum(top, -offset.y()), SaturatedSum(right, -offset.x()),
                      SaturatedSum(bottom, -offset.y()));
}
