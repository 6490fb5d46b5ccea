#include "live/gpsd/GpsdReports.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <optional>
#include <string>

#include "live/JsonPosition.h"

namespace orvane::live {

namespace {

// A number field, when it is a finite number.
std::optional<double> Number(const QJsonObject& object, QLatin1StringView name) {
  const QJsonValue value = object.value(name);
  if (!value.isDouble() || !std::isfinite(value.toDouble())) return std::nullopt;
  return value.toDouble();
}

// A field holding a whole number from 0 to most; nullopt otherwise, before
// any cast (a double beyond int's range cast to int is undefined).
std::optional<int> Whole(const QJsonObject& object, QLatin1StringView name, int most) {
  const std::optional<double> value = Number(object, name);
  if (!value || *value < 0 || *value > most || *value != std::floor(*value)) return std::nullopt;
  return static_cast<int>(*value);
}

// A text field as a reading's source or a message may carry it: a server
// chooses it, so it is cut to a bounded length.
QString Name(const QJsonObject& object, QLatin1StringView name) {
  return object.value(name).toString().left(kLongestGpsdName);
}

// An angle field in [0, 360] (360 read as 0).
std::optional<double> Angle(const QJsonObject& object, QLatin1StringView name) {
  const std::optional<double> value = Number(object, name);
  if (!value || *value < 0 || *value > 360) return std::nullopt;
  return WrapDegrees(*value);
}

// A number field in [least, most].
std::optional<double> Bounded(const QJsonObject& object, QLatin1StringView name, double least, double most) {
  const std::optional<double> value = Number(object, name);
  if (!value || *value < least || *value > most) return std::nullopt;
  return value;
}

// Who said it: the device and the report's class ("gpsd /dev/pts/1 ATT").
std::string Source(const QJsonObject& object, const char* what) {
  return QStringLiteral("gpsd %1 %2").arg(Name(object, QLatin1StringView("device")), QLatin1StringView(what)).toStdString();
}

std::optional<Fix> Position(const QJsonObject& tpv) {
  return ReadJsonPosition(tpv, QLatin1StringView("lat"), QLatin1StringView("lon"), tpv.value(QLatin1StringView("time")));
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
    report.protoMajor = Whole(object, QLatin1StringView("proto_major"), kLargestGpsdProtocolNumber).value_or(-1);
    report.protoMinor = Whole(object, QLatin1StringView("proto_minor"), kLargestGpsdProtocolNumber).value_or(0);
    report.release = Name(object, QLatin1StringView("release"));
    return report;
  }
  if (type == QLatin1StringView("ATT")) {
    report.kind = GpsdReport::Kind::Readings;
    if (const std::optional<double> heading = Angle(object, QLatin1StringView("heading")))
      report.readings.push_back(HeadingOf(*heading, North::True, Source(object, "ATT")));
    else if (const std::optional<double> magnetic = Angle(object, QLatin1StringView("mheading")))
      report.readings.push_back(HeadingOf(*magnetic, North::Magnetic, Source(object, "ATT")));
    // Degrees a minute; the protocol names no sign, so it is NMEA's ROT's,
    // whence gpsd's readings come: positive to starboard.
    if (const std::optional<double> rate = Bounded(object, QLatin1StringView("rot"), -kFastestTurnDegreesPerMinute,
                                                   kFastestTurnDegreesPerMinute))
      report.readings.push_back(RateOfTurnOf(*rate, Source(object, "ATT")));
    return report;
  }
  if (type == QLatin1StringView("TPV")) {
    report.kind = GpsdReport::Kind::Fix;
    report.mode = Whole(object, QLatin1StringView("mode"), 3).value_or(-1);
    if (report.mode < 2) return report;
    if (const std::optional<Fix> position = Position(object))
      report.readings.push_back(PositionOf(*position, Source(object, "TPV")));
    const std::optional<double> speed = Number(object, QLatin1StringView("speed"));
    const bool slow = object.contains(QLatin1StringView("speed")) && (!speed || *speed < kSlowestTrackMetresPerSecond);
    // magtrack only without a track: gpsd 3.22 works it out as track plus
    // magvar, the wrong way round (a track of 41.9 with 3.1 W gives 38.8,
    // where the receiver's VTG says 45.0), and beside a track it tells
    // nothing the track and the variation do not.
    const std::optional<double> track = Angle(object, QLatin1StringView("track"));
    const std::optional<double> magnetic = track ? std::nullopt : Angle(object, QLatin1StringView("magtrack"));
    if ((track || magnetic) && !slow) {
      report.kind = GpsdReport::Kind::Readings;
      report.readings.push_back(
          CourseOf(track ? *track : *magnetic, track ? North::True : North::Magnetic, Source(object, "TPV")));
    }
    if (speed && *speed >= 0 && *speed / kMetresPerSecondPerKnot <= kFastestKnots)
      report.readings.push_back(SpeedOf(*speed / kMetresPerSecondPerKnot, Source(object, "TPV")));
    // gpsd 3.22 writes an RMC's variation "3.1,W" as -3.1, and its own
    // model's 3.8 W at 42 N 88 W as -3.8: east positive, as its protocol's
    // page says of a declination "measured clockwise from north", though
    // the same page calls west positive. What the server sends counts.
    if (const std::optional<double> variation = Bounded(object, QLatin1StringView("magvar"), -180, 180))
      report.readings.push_back(VariationOf(*variation, Source(object, "TPV")));
    return report;
  }
  return report;
}

}  // namespace orvane::live
