#include "live/signalk/SignalkDeltas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <string>

#include "live/JsonPosition.h"

namespace orvane::live {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr QLatin1StringView kPosition("navigation.position");

// What a path's numbers are, and the units they may come in.
enum class Kind { Angle, Variation, Rate, Speed };
struct UnitName {
  QLatin1StringView name;
  double factor;  // one of it in the reading's unit
};
// The first is the path's SI unit, that of a path whose meta names none.
constexpr UnitName kAngleUnits[] = {{QLatin1StringView("rad"), kDegreesPerRadian}, {QLatin1StringView("deg"), 1}};
constexpr UnitName kRateUnits[] = {{QLatin1StringView("rad/s"), kDegreesPerRadian * 60}};
constexpr UnitName kSpeedUnits[] = {{QLatin1StringView("m/s"), 1 / kMetresPerSecondPerKnot}};

struct KindFacts {
  std::span<const UnitName> units;
  const char* siName;  // for a refusal: "not radians"
  double least, most;  // in the reading's unit
  const char* outside;
};
KindFacts FactsOf(Kind kind) {
  switch (kind) {
    case Kind::Angle: return {kAngleUnits, "radians", 0, 360, "is outside a turn"};
    case Kind::Variation: return {kAngleUnits, "radians", -180, 180, "is outside half a turn either way"};
    case Kind::Rate:
      return {kRateUnits, "radians a second", -kFastestTurnDegreesPerMinute, kFastestTurnDegreesPerMinute,
              "is faster than any turn (3600 degrees a minute)"};
    case Kind::Speed: return {kSpeedUnits, "metres a second", 0, kFastestKnots, "is outside 0 to 2000 knots"};
  }
  return {};
}

struct NumberPath {
  QLatin1StringView path;
  Kind kind;
  Quantity quantity;
  North north;
};
// The paths whose values are numbers, by the reader's index of them.
constexpr NumberPath kNumberPaths[SignalkDeltaReader::kNumberPathCount] = {
    {QLatin1StringView("navigation.headingTrue"), Kind::Angle, Quantity::Heading, North::True},
    {QLatin1StringView("navigation.headingMagnetic"), Kind::Angle, Quantity::Heading, North::Magnetic},
    {QLatin1StringView("navigation.courseOverGroundTrue"), Kind::Angle, Quantity::CourseOverGround, North::True},
    {QLatin1StringView("navigation.courseOverGroundMagnetic"), Kind::Angle, Quantity::CourseOverGround, North::Magnetic},
    {QLatin1StringView("steering.autopilot.target.headingTrue"), Kind::Angle, Quantity::SteeringTarget, North::True},
    {QLatin1StringView("steering.autopilot.target.headingMagnetic"), Kind::Angle, Quantity::SteeringTarget,
     North::Magnetic},
    {QLatin1StringView("navigation.magneticVariation"), Kind::Variation, Quantity::MagneticVariation, North::True},
    {QLatin1StringView("navigation.rateOfTurn"), Kind::Rate, Quantity::RateOfTurn, North::True},
    {QLatin1StringView("navigation.speedOverGround"), Kind::Speed, Quantity::SpeedOverGround, North::True}};
constexpr int kSpeedIndex = SignalkDeltaReader::kNumberPathCount - 1;

// The number path's index, nullopt for any other path.
std::optional<int> NumberPathIndex(const QString& path) {
  for (int index = 0; index < SignalkDeltaReader::kNumberPathCount; ++index)
    if (path == kNumberPaths[index].path) return index;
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
      if (entry.toObject().value(QLatin1StringView("path")).toString() != kNumberPaths[kSpeedIndex].path) continue;
      const QJsonValue speed = entry.toObject().value(QLatin1StringView("value"));
      speedOverGround_ = !units_[kSpeedIndex].refused && speed.isDouble() && std::isfinite(speed.toDouble())
                             ? speed.toDouble()
                             : -1;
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
    const QJsonValue units = entry.value(QLatin1StringView("value")).toObject().value(QLatin1StringView("units"));
    if (units.isUndefined()) continue;  // a meta that says nothing of the unit leaves it
    const std::optional<int> index = NumberPathIndex(entry.value(QLatin1StringView("path")).toString());
    if (!index) continue;
    const QString name = units.toString();
    Unit& unit = units_[*index];
    unit = Unit{.refused = true, .factor = 0, .name = name.left(kLongestSignalkSourceName)};
    for (const UnitName& known : FactsOf(kNumberPaths[*index].kind).units)
      if (name == known.name) unit = Unit{.refused = false, .factor = known.factor, .name = {}};
    // A change of the speed's unit forgets the speed known before.
    if (*index == kSpeedIndex && unit.refused) speedOverGround_ = -1;
  }
}

void SignalkDeltaReader::ReadValue(const QJsonObject& entry, const QString& source, SignalkMessage& message) {
  const std::optional<int> index = NumberPathIndex(entry.value(QLatin1StringView("path")).toString());
  if (!index) return;
  const NumberPath& path = kNumberPaths[*index];
  const QJsonValue value = entry.value(QLatin1StringView("value"));
  if (value.isNull()) return;  // the server knows no value now
  const Unit& unit = units_[*index];
  const KindFacts facts = FactsOf(path.kind);
  const auto refuse = [&](const QString& why) {
    ++message.refused;
    message.refusal = QStringLiteral("%1 %2").arg(path.path, why);
  };
  if (unit.refused)
    return refuse(QStringLiteral("is in \"%1\", not %2").arg(unit.name, QLatin1StringView(facts.siName)));
  if (!value.isDouble() || !std::isfinite(value.toDouble())) return refuse(QStringLiteral("is not a number"));
  const double read = value.toDouble() * (unit.factor != 0 ? unit.factor : facts.units.front().factor);
  // A little past a bound is the bound in radians rounded.
  constexpr double kRounding = 1e-9;
  if (!std::isfinite(read) || read < facts.least - kRounding || read > facts.most + kRounding)
    return refuse(QString::fromLatin1(facts.outside));
  if (path.quantity == Quantity::CourseOverGround && speedOverGround_ >= 0 &&
      speedOverGround_ < kSlowestTrackMetresPerSecond)
    return;
  message.readings.push_back(ValueReading(path.quantity, std::clamp(read, facts.least, facts.most), path.north,
                                          QStringLiteral("signalk %1 %2").arg(source, path.path).toStdString()));
}

}  // namespace orvane::live
