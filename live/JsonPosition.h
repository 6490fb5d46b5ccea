#pragma once
// Positions and times as gpsd and Signal K write them in JSON, read with
// QtCore: a position as two members holding degrees, a time as ISO 8601
// with its zone ("2005-06-08T10:34:48.283Z", "...+02:00"), to the
// millisecond.

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>
#include <chrono>
#include <optional>

#include "live/readings/Reading.h"

namespace orvane::live {

// The moment the text names, in UTC; nullopt for a text that is no such time
// (a leap second :60 included), one that names no zone (it cannot be told
// from the machine's own local time; a date alone names none), or one
// before 1970 or from 2200 on, which no fix of a working receiver has.
std::optional<std::chrono::system_clock::time_point> ReadIsoTime(const QString& text);

// The position whose latitude and longitude are the object's members of
// those names, finite numbers in [-90, 90] and [-180, 180] (anything else:
// nullopt), taken at time (a string for ReadIsoTime; anything else, no
// time).
std::optional<Fix> ReadJsonPosition(const QJsonObject& object, QLatin1StringView latitude, QLatin1StringView longitude,
                                    const QJsonValue& time);

}  // namespace orvane::live
