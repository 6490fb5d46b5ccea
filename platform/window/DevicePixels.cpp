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
  return RECT{ToDevice(logical.left(), scale), ToDevice(logical.top(), scale),
              ToDevice(logical.left() + logical.width(), scale), ToDevice(logical.top() + logical.height(), scale)};
}

QRect ToLogicalRect(const RECT& device, double scale) {
  const int left = ToLogical(device.left, scale), top = ToLogical(device.top, scale);
  return QRect(left, top, ToLogical(device.right, scale) - left, ToLogical(device.bottom, scale) - top);
}

QRect CoveringLogicalRect(const RECT& device, double scale) {
  if (!(scale > 0)) scale = 1.0;
  const int left = ClampToInt(std::floor(device.left / scale));
  const int top = ClampToInt(std::floor(device.top / scale));
  const int right = ClampToInt(std::ceil(device.right / scale));
  const int bottom = ClampToInt(std::ceil(device.bottom / scale));
  return QRect(left, top, right - left, bottom - top);
}
