#include "live/signalk/SignalkDeltas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <numbers>
#include <optional>

#include "live/JsonPosition.h"

namespace orvane::live {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr QLatin1StringView kSpeedOverGround("navigation.speedOverGround");
constexpr QLatin1StringView kPosition("navigation.position");
struct AnglePath {
  QLatin1StringView path;
  Quantity quantity;
  North north;
};
// The paths whose values are angles, by the reader's index of them.
constexpr AnglePath kAnglePaths[SignalkDeltaReader::kAnglePathCount] = {
    {QLatin1StringView("navigation.headingTrue"), Quantity::Heading, North::True},
    {QLatin1StringView("navigation.headingMagnetic"), Quantity::Heading, North::Magnetic},
    {QLatin1StringView("navigation.courseOverGroundTrue"), Quantity::CourseOverGround, North::True}};

// The angle path's index, nullopt for any other path.
std::optional<int> AnglePathIndex(const QString& path) {
  for (int index = 0; index < SignalkDeltaReader::kAnglePathCount; ++index)
    if (path == kAnglePaths[index].path) return index;
  return std::nullopt;
}

// Who gave an update: its "$source", else its source's label.
QString SourceOf(const QJsonObject& update) {
  QString name = update.value(QLatin1StringView("$source")).toString();
  if (name.isEmpty())
    name = update.value(QLatin1StringView("source")).toObject().value(QLatin1StringView("label")).toString();
  if (name.isEmpty()) name = QStringLiteral("server");
  return name.left(kLongestSignalkSourceName);
}

// A navigation.position value, in degrees, at the update's timestamp.
void ReadPosition(const QJsonValue& value, const QJsonValue& timestamp, const QString& source, SignalkMessage& message) {
  const std::optional<Fix> position =
      ReadJsonPosition(value.toObject(), QLatin1StringView("latitude"), QLatin1StringView("longitude"), timestamp);
  if (!position) return;
  message.readings.push_back(PositionOf(*position, QStringLiteral("signalk %1 %2").arg(source, kPosition).toStdString()));
}

}  // namespace

SignalkMessage SignalkDeltaReader::Read(QByteArrayView text) {
  SignalkMessage message;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    message.kind = SignalkMessage::Kind::NotJson;
    return message;
  }
  const QJsonObject object = document.object();
  const QJsonValue updates = object.value(QLatin1StringView("updates"));
  if (!updates.isArray()) {
    // A hello names the server's version and, usually, its own vessel.
    if (object.value(QLatin1StringView("version")).isString()) {
      message.kind = SignalkMessage::Kind::Hello;
      message.name = object.value(QLatin1StringView("name")).toString();
      message.version = object.value(QLatin1StringView("version")).toString();
      message.self = self_ = object.value(QLatin1StringView("self")).toString();
    }
    return message;
  }
  message.kind = SignalkMessage::Kind::Delta;
  if (!IsSelf(object.value(QLatin1StringView("context")))) return message;
  for (const QJsonValue& updateValue : updates.toArray()) {
    const QJsonObject update = updateValue.toObject();
    ReadMeta(update.value(QLatin1StringView("meta")));
    const QJsonArray values = update.value(QLatin1StringView("values")).toArray();
    // The speed first, so that a course beside it in the update is judged by it.
    for (const QJsonValue& entry : values) {
      if (entry.toObject().value(QLatin1StringView("path")).toString() != kSpeedOverGround) continue;
      const QJsonValue speed = entry.toObject().value(QLatin1StringView("value"));
      speedOverGround_ = speedInMetresPerSecond_ && speed.isDouble() && std::isfinite(speed.toDouble()) ? speed.toDouble() : -1;
    }
    const QString source = SourceOf(update);
    for (const QJsonValue& entry : values) {
      if (entry.toObject().value(QLatin1StringView("path")).toString() == kPosition)
        ReadPosition(entry.toObject().value(QLatin1StringView("value")), update.value(QLatin1StringView("timestamp")),
                     source, message);
      else
        ReadValue(entry.toObject(), source, message);
    }
  }
  return message;
}

// A delta without a context is about the server's own vessel.
bool SignalkDeltaReader::IsSelf(const QJsonValue& context) const {
  if (context.isUndefined()) return true;
  const QString name = context.toString();
  return name == QLatin1StringView("vessels.self") || (!self_.isEmpty() && name == self_);
}

void SignalkDeltaReader::ReadMeta(const QJsonValue& meta) {
  for (const QJsonValue& entryValue : meta.toArray()) {
    const QJsonObject entry = entryValue.toObject();
    const QString path = entry.value(QLatin1StringView("path")).toString();
    const QJsonValue units = entry.value(QLatin1StringView("value")).toObject().value(QLatin1StringView("units"));
    if (units.isUndefined()) continue;  // a meta that says nothing of the unit leaves it
    const QString unit = units.toString();
    if (path == kSpeedOverGround) {
      speedInMetresPerSecond_ = unit == QLatin1StringView("m/s");
      if (!speedInMetresPerSecond_) speedOverGround_ = -1;
      continue;
    }
    const std::optional<int> index = AnglePathIndex(path);
    if (!index) continue;
    Path& known = paths_[*index];
    known.unit = unit == QLatin1StringView("rad")   ? Unit::Radians
                 : unit == QLatin1StringView("deg") ? Unit::Degrees
                                                    : Unit::Other;
    known.unitName = unit.left(kLongestSignalkSourceName);
  }
}

void SignalkDeltaReader::ReadValue(const QJsonObject& entry, const QString& source, SignalkMessage& message) {
  const std::optional<int> index = AnglePathIndex(entry.value(QLatin1StringView("path")).toString());
  if (!index) return;
  const AnglePath& angle = kAnglePaths[*index];
  const QJsonValue value = entry.value(QLatin1StringView("value"));
  if (value.isNull()) return;  // the server knows no value now
  const Path& path = paths_[*index];
  const auto refuse = [&](const QString& why) {
    ++message.refused;
    message.refusal = QStringLiteral("%1 %2").arg(angle.path, why);
  };
  if (path.unit == Unit::Other) return refuse(QStringLiteral("is in \"%1\", not radians").arg(path.unitName));
  if (!value.isDouble() || !std::isfinite(value.toDouble())) return refuse(QStringLiteral("is not a number"));
  const double degrees = path.unit == Unit::Radians ? value.toDouble() * kDegreesPerRadian : value.toDouble();
  // A little past a whole turn is 360 in radians rounded.
  if (degrees < 0 || degrees > 360 + 1e-9) return refuse(QStringLiteral("is outside a turn"));
  if (angle.quantity == Quantity::CourseOverGround && speedOverGround_ >= 0 &&
      speedOverGround_ < kSlowestTrackMetresPerSecond)
    return;
  const std::string name = QStringLiteral("signalk %1 %2").arg(source, angle.path).toStdString();
  message.readings.push_back(angle.quantity == Quantity::Heading ? HeadingOf(std::min(degrees, 360.0), angle.north, name)
                                                                 : CourseOf(std::min(degrees, 360.0), angle.north, name));
}

}  // namespace orvane::live
