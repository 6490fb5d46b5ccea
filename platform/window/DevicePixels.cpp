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

// Rounded and kept in int's range: a huge window stays huge, never wraps.
int RoundToInt(double value) {
  constexpr double kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
  return static_cast<int>(std::lround(std::clamp(value, kLowest, kHighest)));
}

}  // namespace

int ToDevice(int logical, double scale) { return RoundToInt(logical * scale); }

int ToLogical(int device, double scale) { return scale > 0 ? RoundToInt(device / scale) : device; }

QPoint ToDevice(QPoint logical, double scale) {
  return QPoint(ToDevice(logical.x(), scale), ToDevice(logical.y(), scale));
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
