#pragma once
// The readings an NMEA 0183 sentence carries, but its position
// (NmeaPositions.h): headings, course and speed over ground, rate of turn,
// steering target and magnetic variation. Plain C++, no Qt.
//
// The talker (the address's first two characters, letters or digits: "HE",
// "SD", "24") does not matter; proprietary sentences ("$P...") and addresses
// of another length than five are skipped (NmeaSentence.h). Sentences read
// (fields after the address, numbered from 1):
//   HDT  1 heading, 2 T                  true heading (the letter may be
//                                        empty, never another)
//   THS  1 heading, 2 mode               true heading; mode A, E, M or S
//                                        (V, empty or another: not valid)
//   HDM  1 heading, 2 M                  magnetic heading (as HDT's letter)
//   HDG  1 sensor, 2 deviation, 3 E/W,   magnetic heading: the sensor's plus
//        4 variation, 5 E/W              the deviation (E adds, W takes
//                                        away; no deviation given: the
//                                        sensor's as it is); true heading
//                                        too when a variation is given,
//                                        magnetic plus variation; and the
//                                        variation itself, from its own two
//                                        fields whatever the others hold
//   VTG  1 course, 2 T, 3 course,        course over ground true (1) and
//        4 M, 5 knots, 6 N, 7 km/h,      magnetic (3), speed over ground
//        8 K [, 9 mode]                  (5, else 7 turned into knots);
//        or, older, 1 course true,       the older layout has four fields,
//        2 course magnetic, 3 knots,     any more are the lettered one, whose
//        4 km/h                          letters may be empty but never
//                                        another; mode N: nothing at all
//   RMC  1 time, 2 status, ..., 7 knots, true course over ground (8), speed
//        8 course, 9 date, 10 variation, over ground (7), variation (10,
//        11 E/W [, 12 mode]              11); status V, or mode N: nothing
//   ROT  1 degrees a minute, 2 status    rate of turn, negative to port; a
//                                        sign allowed; status A valid (V,
//                                        empty or another: nothing); past
//                                        kFastestTurnDegreesPerMinute
//                                        (Reading.h) either way: nothing
//   HSC  1 heading, 2 T, 3 heading, 4 M  steering target true (1) and
//        [, 5 status]                    magnetic (3), each on its own; a
//                                        letter may be empty, never another;
//                                        status, if given, A (V or another:
//                                        nothing)
//   APB  1 status, 2 status, 3-12 cross- steering target: the heading to
//        track error, arrival, bearings, steer to the destination (13), true
//        13 heading to steer, 14 M/T     or magnetic as 14 says (empty or
//        [, 15 mode]                     another: nothing); both statuses
//                                        A (V is a warning; V, empty or
//                                        another: nothing); mode N: nothing
// A course over ground at a speed over ground below 0.5 knots gives no
// course: it is noise (an empty speed field does not count as slow; a speed
// field that is not a number, or whose letter is another, or a speed past
// kFastestKnots (Reading.h), gives no course and no speed).
// The speed itself, however slow, is given.
// A field the sentence needs that is empty or not a number (see
// NmeaNumber.h) gives nothing: an empty field is unknown, never 0. So does a
// correction or variation whose direction is not E or W, or one above 180.
// A sentence's readings come in the order of the table.

#include <string_view>

#include "live/nmea/NmeaSentence.h"
#include "live/readings/Reading.h"

namespace orvane::live {

// The readings of one sentence, in a fixed array sized for the most any
// sentence gives (three: HDG's magnetic and true heading and variation;
// VTG's two courses and speed; RMC's course, speed and variation), so a
// flood of sentences allocates nothing but the source names.
struct SentenceReadings {
  static constexpr int kMost = 3;
  Reading readings[kMost];
  int count = 0;
};

// The readings in a sentence's body (the text between '$' and '*').
// source names the sender: the body's address ("SDHDG") behind prefix.
SentenceReadings SentenceReadingsOf(std::string_view body, std::string_view prefix = {});
// The same for a body already split.
SentenceReadings SentenceReadingsOf(const NmeaSentence& sentence, std::string_view prefix = {});

}  // namespace orvane::live
