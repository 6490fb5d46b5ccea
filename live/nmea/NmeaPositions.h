#pragma once
// The vessel's position an NMEA 0183 sentence carries, and when that fix was
// taken. One reader per stream: it remembers each talker's last date. Plain
// C++, no Qt.
//
// Sentences read (fields after the address):
//   RMC  time, status, lat, N/S, lon, E/W,   status A valid (V, or mode N:
//        speed, course, date, ... [, mode]   nothing); its time on its date
//   GGA  time, lat, N/S, lon, E/W, quality,  quality 0 or empty: no fix,
//        ...                                 nothing; any other one digit
//                                            (1 to 8 in the standard) a fix
//   GLL  lat, N/S, lon, E/W, time, status    status A valid (V, empty or
//        [, mode]                            another: nothing); mode N
//                                            nothing
// Fields, every part checked; any wrong gives no position:
//   latitude ddmm.mmmm (two digits of degrees, two of whole minutes, any
//   decimals or none), longitude dddmm.mmmm (three of degrees); minutes
//   below 60, at most 90 and 180 degrees; S and W make them negative.
// The time, which a wrong or empty field leaves unknown (the position
// without a time):
//   time hhmmss[.ss]: hours to 23, minutes to 59, seconds below 61 (60 is a
//   leap second, which UTC as the system clock counts it has not: the next
//   second's start); date ddmmyy, a real day of the calendar, yy 80 to 99 in
//   1980 to 1999 and 00 to 79 in 2000 to 2079 (a receiver's years).
// GGA and GLL carry a time of day but no date: the date is that of the last
// valid RMC with a time and date from the same talker; for a time of day
// 12 hours or more before that RMC's (a fix just after midnight following
// an RMC just before), the day after; for one more than 12 hours after it,
// the day before (a late sentence of the day before). So the time is the
// one within half a day of the RMC's. Before any such RMC,
// GGA and GLL give a position without a time. A void RMC's date is not
// taken: a receiver without a fix may send its clock's guess.

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "live/nmea/NmeaSentence.h"
#include "live/readings/Reading.h"

namespace orvane::live {

class NmeaPositionReader {
 public:
  using Clock = std::chrono::system_clock;
  // Talkers whose date is remembered; one more forgets the one whose RMC
  // came longest ago.
  static constexpr std::size_t kTalkersRemembered = 8;

  // The position in the sentence, if it gives one (Quantity::Position);
  // source names the
  // sender: the sentence's address ("GPRMC") behind prefix.
  std::optional<Reading> Read(const NmeaSentence& sentence, std::string_view prefix = {});

 private:
  struct Dated {
    std::array<char, 2> talker;
    Clock::time_point fix;  // the talker's last RMC's time
  };
  std::vector<Dated>::iterator Find(std::string_view talker);
  void Remember(std::string_view talker, Clock::time_point fix);
  // A time of day on the date of the talker's last RMC; nullopt without
  // either.
  std::optional<Clock::time_point> OnTheDateOf(std::string_view talker, std::optional<Clock::duration> timeOfDay);

  std::vector<Dated> dated_;  // at most kTalkersRemembered, the one whose RMC came longest ago first
};

}  // namespace orvane::live
