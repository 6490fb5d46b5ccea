#include "live/nmea/NmeaPositions.h"

#include <algorithm>

#include "live/nmea/NmeaNumber.h"

namespace orvane::live {

namespace {

using Clock = NmeaPositionReader::Clock;
using std::chrono::hours;
using std::chrono::minutes;

constexpr double kLargestSeconds = 61;  // below: 60 is a leap second
constexpr int kFirstCenturyYear = 80;   // yy from here on is 19yy, below it 20yy
constexpr hours kHalfADay{12};

bool Digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int TwoDigits(std::string_view text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

// hhmmss[.ss] as the time since midnight.
std::optional<Clock::duration> TimeOfDay(std::string_view field) {
  if (field.size() < 6 || !Digits(field.substr(0, 6)) || (field.size() > 6 && field[6] != '.')) return std::nullopt;
  const int hour = TwoDigits(field, 0), minute = TwoDigits(field, 2);
  const std::optional<double> seconds = ParseNmeaNumber(field.substr(4));
  if (hour > 23 || minute > 59 || !seconds || *seconds >= kLargestSeconds) return std::nullopt;
  return hours(hour) + minutes(minute) +
         std::chrono::round<Clock::duration>(std::chrono::duration<double>(*seconds));
}

// ddmmyy as the day's start.
std::optional<std::chrono::sys_days> Date(std::string_view field) {
  if (field.size() != 6 || !Digits(field)) return std::nullopt;
  const int yy = TwoDigits(field, 4);
  const std::chrono::year_month_day date{std::chrono::year(yy < kFirstCenturyYear ? 2000 + yy : 1900 + yy),
                                         std::chrono::month(static_cast<unsigned>(TwoDigits(field, 2))),
                                         std::chrono::day(static_cast<unsigned>(TwoDigits(field, 0)))};
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days(date);
}

// A latitude (degreeDigits 2, at most 90) or longitude (3, at most 180):
// degrees, then whole minutes in two digits and their decimals, with the
// hemisphere whose letter is positive or negative.
std::optional<double> Coordinate(std::string_view field, std::string_view hemisphere, std::size_t degreeDigits,
                                 double most, std::string_view positive, std::string_view negative) {
  if (std::min(field.find('.'), field.size()) != degreeDigits + 2) return std::nullopt;
  const std::optional<double> degrees = ParseNmeaNumber(field.substr(0, degreeDigits));
  const std::optional<double> minutesOf = ParseNmeaNumber(field.substr(degreeDigits));
  if (!degrees || !minutesOf || *minutesOf >= 60) return std::nullopt;
  const double value = *degrees + *minutesOf / 60;
  if (value > most) return std::nullopt;
  if (hemisphere == positive) return value;
  if (hemisphere == negative) return -value;
  return std::nullopt;
}

// The reading from the four fields latitude, N/S, longitude, E/W from first on.
std::optional<Reading> Position(const NmeaSentence& sentence, std::size_t first, std::optional<Clock::time_point> time,
                                std::string_view prefix) {
  const NmeaFields& f = sentence.fields;
  const std::optional<double> latitude = Coordinate(f[first], f[first + 1], 2, 90, "N", "S");
  const std::optional<double> longitude = Coordinate(f[first + 2], f[first + 3], 3, 180, "E", "W");
  if (!latitude || !longitude) return std::nullopt;
  Reading reading;
  reading.quantity = Quantity::Position;
  reading.fix = Fix{*latitude, *longitude, time};
  reading.source.reserve(prefix.size() + sentence.address.size());
  reading.source.assign(prefix).append(sentence.address);
  return reading;
}

}  // namespace

std::optional<Reading> NmeaPositionReader::Read(const NmeaSentence& sentence, std::string_view prefix) {
  const std::string_view type = sentence.type();
  const NmeaFields& f = sentence.fields;
  if (type == "RMC") {
    if (f[1] != "A" || f[11] == "N") return std::nullopt;
    const std::optional<Clock::duration> timeOfDay = TimeOfDay(f[0]);
    const std::optional<std::chrono::sys_days> date = Date(f[8]);
    std::optional<Clock::time_point> time;
    if (timeOfDay && date) {
      time = Clock::time_point(*date) + *timeOfDay;
      Remember(sentence.talker(), *time);
    }
    return Position(sentence, 2, time, prefix);
  }
  if (type == "GGA") {
    const std::string_view quality = f[5];
    if (quality.size() != 1 || quality[0] < '1' || quality[0] > '9') return std::nullopt;
    return Position(sentence, 1, OnTheDateOf(sentence.talker(), TimeOfDay(f[0])), prefix);
  }
  if (type == "GLL") {
    if (f[5] != "A" || f[6] == "N") return std::nullopt;
    return Position(sentence, 0, OnTheDateOf(sentence.talker(), TimeOfDay(f[4])), prefix);
  }
  return std::nullopt;
}

std::vector<NmeaPositionReader::Dated>::iterator NmeaPositionReader::Find(std::string_view talker) {
  return std::find_if(dated_.begin(), dated_.end(),
                      [&](const Dated& dated) { return std::string_view(dated.talker.data(), 2) == talker; });
}

void NmeaPositionReader::Remember(std::string_view talker, Clock::time_point fix) {
  const auto known = Find(talker);
  if (known != dated_.end()) {
    dated_.erase(known);
  } else if (dated_.size() >= kTalkersRemembered) {
    dated_.erase(dated_.begin());
  }
  dated_.push_back(Dated{{talker[0], talker[1]}, fix});
}

std::optional<Clock::time_point> NmeaPositionReader::OnTheDateOf(std::string_view talker,
                                                                 std::optional<Clock::duration> timeOfDay) {
  if (!timeOfDay) return std::nullopt;
  const auto known = Find(talker);
  if (known == dated_.end()) return std::nullopt;
  Clock::time_point time = std::chrono::floor<std::chrono::days>(known->fix) + *timeOfDay;
  if (time - known->fix > kHalfADay) {
    time -= std::chrono::days(1);
  } else if (time - known->fix <= -kHalfADay) {
    time += std::chrono::days(1);
  }
  return time;
}

}  // namespace orvane::live
