#pragma once
// What the messages of a Signal K server's WebSocket stream say about the
// heading of its own vessel: the hello that opens the stream, then deltas
// whose values for navigation.headingTrue, navigation.headingMagnetic and
// navigation.courseOverGroundTrue become heading readings in degrees.
// Values are radians unless a path's meta gives another unit ("deg" is
// read too; any other unit refuses the path's values); null is unknown and
// gives nothing; a value of the wrong type or outside a turn is refused. A
// course over ground gives nothing while the last known speed over ground is
// below 0.5 knots, as for NMEA. navigation.position gives the vessel's
// position: its value an object with a latitude and a longitude in degrees
// (numbers in [-90, 90] and [-180, 180]; null, or anything else, gives no
// position and leaves the heading's refusals alone), at the update's
// timestamp (JsonPosition.h; without it, or wrong, the position has no
// time).
// Deltas of another vessel are ignored.
// QtCore's JSON reader, no network; one reader per connection.

#include <QByteArrayView>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <vector>

#include "live/readings/Reading.h"

namespace orvane::live {

struct SignalkMessage {
  enum class Kind { NotJson, Hello, Delta, Other };
  Kind kind = Kind::Other;
  // Hello: the server's name and version, and its own vessel's context
  // ("vessels.urn:mrn:..."), each empty when not given.
  QString name, version, self;
  // Delta: the readings it gave, in its order; sources name the server's
  // source and the path ("signalk replay.HE navigation.headingTrue",
  // "signalk replay.GP navigation.position").
  std::vector<Reading> readings;
  // Delta: heading values it gave that cannot be a heading, with why for
  // the last one ("navigation.headingTrue is in \"grad\"").
  int refused = 0;
  QString refusal;
};

// The largest message taken; the connection refuses a longer one.
inline constexpr qint64 kLargestSignalkMessage = 256 * 1024;
// A server's source name is cut to this many characters in a reading's source.
inline constexpr qsizetype kLongestSignalkSourceName = 64;

class SignalkDeltaReader {
 public:
  // The paths whose values are angles (the headings, the course).
  static constexpr int kAnglePathCount = 3;

  SignalkMessage Read(QByteArrayView text);

 private:
  enum class Unit { Radians, Degrees, Other };
  struct Path {
    Unit unit = Unit::Radians;
    QString unitName;  // Other: as the meta gave it
  };
  void ReadMeta(const QJsonValue& meta);
  void ReadValue(const QJsonObject& entry, const QString& source, SignalkMessage& message);
  bool IsSelf(const QJsonValue& context) const;

  QString self_;
  Path paths_[kAnglePathCount];  // by the path's index
  bool speedInMetresPerSecond_ = true;
  double speedOverGround_ = -1;  // metres a second; below 0 while unknown
};

}  // namespace orvane::live
