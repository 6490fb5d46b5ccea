#pragma once
// What one line from a gpsd server says, in its JSON protocol (version 3):
// the server's VERSION; from ATT a heading sensor's true heading (heading;
// a magnetic one, mheading, when only that is given) and its rate of turn
// (rot, degrees a minute, in [-3600, 3600]); from TPV with a 2D or 3D fix
// the course over ground (track, true, else magtrack, magnetic; in
// [0, 360]; none while speed, in metres a second, is below 0.5 knots or is
// no number), the speed over ground in knots (speed, from 0 to 2000 knots),
// the magnetic variation (magvar, degrees in [-180, 180], east positive)
// and the position (lat and lon, with its time); whether the receiver has
// a fix; or nothing of use. A line that is not a JSON object is told
// apart: gpsd may cut a reply short. Missing, null or non-numeric fields
// are unknown, never 0. QtCore's JSON reader, no network.

#include <QByteArrayView>
#include <QString>

#include <vector>

#include "live/readings/Reading.h"

namespace orvane::live {

struct GpsdReport {
  // Readings: ATT, or TPV with a course; Fix: TPV without one (its
  // position, speed and variation are readings all the same).
  enum class Kind { NotJson, Version, Readings, Fix, Other };
  Kind kind = Kind::Other;
  // Version: the protocol's major number (-1 unless a whole number from 0
  // to kLargestGpsdProtocolNumber), its minor number (0 unless such a
  // number), and gpsd's release (at most kLongestGpsdName characters).
  int protoMajor = -1, protoMinor = 0;
  QString release;
  // ATT, TPV: the readings, a few; sources name the device (at most
  // kLongestGpsdName characters of it) and class ("gpsd /dev/ttyUSB0 ATT").
  // TPV with a 2D or 3D fix gives its position: lat and lon (numbers in
  // [-90, 90] and [-180, 180], else no position) and time (JsonPosition.h;
  // without it, or wrong, the position has none).
  std::vector<Reading> readings;
  // TPV: the fix mode (0 or 1: no fix, 2: 2D, 3: 3D); -1 when not given.
  int mode = -1;
};

// The longest line taken; a longer one is cut off and dropped.
inline constexpr qsizetype kLongestGpsdLine = 64 * 1024;
// A server's device name and release are cut to this many characters.
inline constexpr qsizetype kLongestGpsdName = 64;
// The largest protocol number read as one.
inline constexpr int kLargestGpsdProtocolNumber = 1000;

GpsdReport ReadGpsdLine(QByteArrayView line);

}  // namespace orvane::live
