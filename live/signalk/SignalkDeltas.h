#pragma once
// What the messages of a Signal K server's WebSocket stream say about its
// own vessel: the hello that opens the stream, then deltas whose values
// become readings:
//   navigation.headingTrue, navigation.headingMagnetic: heading;
//   navigation.courseOverGroundTrue, navigation.courseOverGroundMagnetic:
//     course over ground, nothing while the last known speed over ground is
//     below 0.5 knots, as for NMEA;
//   steering.autopilot.target.headingTrue, ...headingMagnetic: the
//     steering target;
//   each of these an angle in [0, 360] degrees;
//   navigation.magneticVariation: an angle in [-180, 180] degrees, east
//     positive;
//   navigation.rateOfTurn: radians a second, positive to starboard, read
//     as degrees a minute in [-3600, 3600];
//   navigation.speedOverGround: metres a second, read as knots from 0 to
//     2000.
// Angles are radians unless a path's meta gives another unit ("deg" is read
// too); a rate of turn is only "rad/s", a speed only "m/s": any other unit
// refuses the path's values. Null is unknown and gives nothing; a value of
// the wrong type or out of range is refused. navigation.position gives the
// vessel's position: its value an object with a latitude and a longitude in
// degrees (numbers in [-90, 90] and [-180, 180]; null, or anything else,
// gives no position and leaves the refusals alone), at the update's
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
  // Delta: values it gave that cannot be what their path says, with why for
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
  // The paths whose values are numbers (all above but the position).
  static constexpr int kNumberPathCount = 9;

  SignalkMessage Read(QByteArrayView text);

 private:
  // A path's unit as its meta last gave it.
  struct Unit {
    bool refused = false;  // a unit not read, named so
    double factor = 0;     // one of it in the reading's unit; 0: the path's own SI unit
    QString name;          // refused: as the meta gave it
  };
  void ReadMeta(const QJsonValue& meta);
  void ReadValue(const QJsonObject& entry, const QString& source, SignalkMessage& message);
  bool IsSelf(const QJsonValue& context) const;

  QString self_;
  Unit units_[kNumberPathCount];  // by the path's index
  double speedOverGround_ = -1;   // metres a second; below 0 while unknown
};

}  // namespace orvane::live
