#include "live/GpsdReports.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <optional>

#include "live/NmeaNumber.h"

namespace orvane::live {

namespace {

// A number field, when it is a finite number.
std::optional<double> Number(const QJsonObject& object, QLatin1StringView name) {
  const QJsonValue value = object.value(name);
  if (!value.isDouble() || !std::isfinite(value.toDouble())) return std::nullopt;
  return value.toDouble();
}

// An angle field in [0, 360] (360 read as 0).
std::optional<double> Angle(const QJsonObject& object, QLatin1StringView name) {
  const std::optional<double> value = Number(object, name);
  if (!value || *value < 0 || *value > 360) return std::nullopt;
  return WrapDegrees(*value);
}

void Add(GpsdReport& report, double degrees, HeadingReference reference, const QJsonObject& object,
         const char* what) {
  HeadingReading& reading = report.readings[report.count++];
  reading.degrees = degrees;
  reading.reference = reference;
  reading.source = QStringLiteral("gpsd %1 %2").arg(object.value(QLatin1StringView("device")).toString(),
                                                   QLatin1StringView(what)).toStdString();
}

}  // namespace

GpsdReport ReadGpsdLine(QByteArrayView line) {
  GpsdReport report;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    report.kind = GpsdReport::Kind::NotJson;
    return report;
  }
  const QJsonObject object = document.object();
  const QString type = object.value(QLatin1StringView("class")).toString();

  if (type == QLatin1StringView("VERSION")) {
    report.kind = GpsdReport::Kind::Version;
    report.protoMajor = static_cast<int>(Number(object, QLatin1StringView("proto_major")).value_or(0));
    report.protoMinor = static_cast<int>(Number(object, QLatin1StringView("proto_minor")).value_or(0));
    report.release = object.value(QLatin1StringView("release")).toString();
    return report;
  }
  if (type == QLatin1StringView("ATT")) {
    report.kind = GpsdReport::Kind::Readings;
    if (const std::optional<double> heading = Angle(object, QLatin1StringView("heading")))
      Add(report, *heading, HeadingReference::True, object, "ATT");
    else if (const std::optional<double> magnetic = Angle(object, QLatin1StringView("mheading")))
      Add(report, *magnetic, HeadingReference::Magnetic, object, "ATT");
    return report;
  }
  if (type == QLatin1StringView("TPV")) {
    report.kind = GpsdReport::Kind::Fix;
    const std::optional<double> mode = Number(object, QLatin1StringView("mode"));
    report.mode = mode && *mode >= 0 && *mode <= 3 ? static_cast<int>(*mode) : -1;
    if (report.mode < 2) return report;
    const std::optional<double> track = Angle(object, QLatin1StringView("track"));
    const std::optional<double> speed = Number(object, QLatin1StringView("speed"));
    const bool slow = object.contains(QLatin1StringView("speed")) && (!speed || *speed < kSlowestTrackMetresPerSecond);
    if (track && !slow) {
      report.kind = GpsdReport::Kind::Readings;
      Add(report, *track, HeadingReference::CourseOverGround, object, "TPV");
    }
    return report;
  }
  return report;
}

}  // namespace orvane::live
