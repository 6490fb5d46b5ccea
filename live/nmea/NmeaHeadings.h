#pragma once
// The heading readings an NMEA 0183 sentence carries. Plain C++, no Qt.
//
// The talker (the address's first two characters, letters or digits: "HE",
// "SD", "24") does not matter; proprietary sentences ("$P...") and addresses
// of another length than five are skipped (NmeaSentence.h). Sentences read:
//   HDT  heading, T                      true heading
//   THS  heading, mode                   true heading; mode A, E, M or S
//                                        (V, empty or another: not valid)
//   HDM  heading, M                      magnetic heading
//   HDG  sensor, deviation, E/W,         magnetic heading: the sensor's plus
//        variation, E/W                  the deviation (E adds, W takes
//                                        away; no deviation given: the
//                                        sensor's as it is); true heading
//                                        too when a variation is given,
//                                        magnetic plus variation
//   VTG  course true, T, course          course over ground (both layouts:
//        magnetic, M, ... [, mode]       the one with the T, M, N, K letters
//        or course true, course          and the older one without); mode N
//        magnetic, speed, speed          is not valid
//   RMC  time, status, ..., course, ...  course over ground; status V, or
//                                        mode N, is not valid
// A course over ground at a speed over ground below 0.5 knots gives nothing:
// it is noise (an empty speed field does not count as slow).
// A field the sentence needs that is empty or not a number (see
// NmeaNumber.h) gives nothing: an empty field is unknown, never 0. So does a
// correction whose direction is not E or W, or a correction above 180.

#include <string_view>

#include "live/readings/Reading.h"
#include "live/nmea/NmeaSentence.h"

namespace orvane::live {

// At most two readings (HDG's magnetic and true), in a fixed array: a flood
// of sentences allocates nothing but the source names.
struct SentenceReadings {
  Reading readings[2];
  int count = 0;
};

// The readings in a sentence's body (the text between '$' and '*').
// source names the sender: the body's address ("SDHDG") behind prefix.
SentenceReadings ReadHeadings(std::string_view body, std::string_view prefix = {});
// The same for a body already split.
SentenceReadings ReadHeadings(const NmeaSentence& sentence, std::string_view prefix = {});

}  // namespace orvane::live
