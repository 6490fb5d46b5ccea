#include "live/JsonPosition.h"

#include <QDateTime>
#include <cmath>

namespace orvane::live {

namespace {

constexpr int kFirstYear = 1970, kYearAfterLast = 2200;

// A member holding a finite number within [-most, most].
std::optional<double> Within(const QJsonObject& object, QLatin1StringView name, double most) {
  const QJsonValue value = object.value(name);
  if (!value.isDouble() || !(std::fabs(value.toDouble()) <= most)) return std::nullopt;
  return value.toDouble();
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> ReadIsoTime(const QString& text) {
  const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!time.isValid() || time.timeSpec() == Qt::LocalTime) return std::nullopt;
  const QDateTime utc = time.toUTC();
  // Checked first: the system clock counts nanoseconds, and holds only a few
  // centuries either side of 1970.
  if (utc.date().year() < kFirstYear || utc.date().year() >= kYearAfterLast) return std::nullopt;
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(utc.toMSecsSinceEpoch()));
}

std::optional<Fix> ReadJsonPosition(const QJsonObject& object, QLatin1StringView latitude, QLatin1StringView longitude,
                                    const QJsonValue& time) {
  const std::optional<double> north = Within(object, latitude, 90);
  const std::optional<double> east = Within(object, longitude, 180);
  if (!north || !east) return std::nullopt;
  Fix position;
  position.latitude = *north;
  position.longitude = *east;
  if (time.isString()) position.time = ReadIsoTime(time.toString());
  return position;
}

}  // namespace orvane::live
