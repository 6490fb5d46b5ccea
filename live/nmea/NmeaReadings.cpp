#include "live/nmea/NmeaReadings.h"

#include <cmath>
#include <optional>

#include "live/nmea/NmeaNumber.h"

namespace orvane::live {

namespace {

constexpr double kLargestCorrection = 180;
constexpr double kKilometresPerNauticalMile = 1.852;
constexpr std::size_t kOldVtgFields = 4;

using Fields = NmeaFields;

// A correction of value in direction: E adds, W takes away. nullopt when
// either part is missing or wrong.
std::optional<double> Correction(std::string_view value, std::string_view direction) {
  const std::optional<double> size = ParseNmeaNumber(value);
  if (!size || *size > kLargestCorrection) return std::nullopt;
  if (direction == "E") return *size;
  if (direction == "W") return -*size;
  return std::nullopt;
}

// A field that must hold letter, or be empty.
bool LetterOrEmpty(std::string_view field, char letter) { return field.empty() || field == std::string_view(&letter, 1); }

// An angle whose unit field must be letter or empty.
std::optional<double> AngleLettered(std::string_view degrees, std::string_view unit, char letter) {
  return LetterOrEmpty(unit, letter) ? ParseNmeaAngle(degrees) : std::nullopt;
}

// A speed over ground as a sentence gives it: not given, given, or given
// but not a number (which also spoils the course beside it).
struct Speed {
  bool given = false;
  std::optional<double> knots;
};

// A speed past kFastestKnots is given but no speed: it takes the course
// beside it away, as a field that is no number does.
Speed SpeedIn(std::string_view knots, std::string_view kilometresPerHour) {
  std::optional<double> speed;
  if (!knots.empty()) {
    speed = ParseNmeaNumber(knots);
  } else if (!kilometresPerHour.empty()) {
    if (const std::optional<double> kmh = ParseNmeaNumber(kilometresPerHour)) speed = *kmh / kKilometresPerNauticalMile;
  } else {
    return {};
  }
  if (speed && *speed > kFastestKnots) speed.reset();
  return {true, speed};
}

class Reader {
 public:
  Reader(std::string_view address, std::string_view prefix) : address_(address), prefix_(prefix) {}

  std::string Source() const {
    std::string source;
    source.reserve(prefix_.size() + address_.size());
    source.assign(prefix_).append(address_);
    return source;
  }

  void Add(Reading reading) {
    // The array holds the most any sentence gives; never past it.
    if (result.count < SentenceReadings::kMost) result.readings[result.count++] = std::move(reading);
  }

  // The course and the speed over ground, the course only at a speed that
  // is not too slow to have one.
  void AddCourses(std::optional<double> trueCourse, std::optional<double> magneticCourse, const Speed& speed) {
    const bool moving = !speed.given || (speed.knots && *speed.knots >= kSlowestCourseKnots);
    if (moving && trueCourse) Add(CourseOf(*trueCourse, North::True, Source()));
    if (moving && magneticCourse) Add(CourseOf(*magneticCourse, North::Magnetic, Source()));
    if (speed.knots) Add(SpeedOf(*speed.knots, Source()));
  }

  SentenceReadings result;

 private:
  std::string_view address_, prefix_;
};

// HDT and HDM: a heading and its north's letter.
void ReadHeading(const Fields& f, Reader& out, char letter, North north) {
  if (const std::optional<double> heading = AngleLettered(f[0], f[1], letter))
    out.Add(HeadingOf(*heading, north, out.Source()));
}

void ReadThs(const Fields& f, Reader& out) {
  const std::string_view mode = f[1];
  if (mode == "A" || mode == "E" || mode == "M" || mode == "S")
    if (const std::optional<double> heading = ParseNmeaAngle(f[0])) out.Add(HeadingOf(*heading, North::True, out.Source()));
}

void ReadHdg(const Fields& f, Reader& out) {
  const std::optional<double> variation = Correction(f[3], f[4]);
  const std::optional<double> sensor = ParseNmeaAngle(f[0]);
  std::optional<double> deviation = 0.0;
  if (!f[1].empty() || !f[2].empty()) deviation = Correction(f[1], f[2]);
  if (sensor && deviation) {
    const double magnetic = *sensor + *deviation;
    out.Add(HeadingOf(magnetic, North::Magnetic, out.Source()));
    if (variation) out.Add(HeadingOf(magnetic + *variation, North::True, out.Source()));
  }
  if (variation) out.Add(VariationOf(*variation, out.Source()));
}

void ReadVtg(const Fields& f, Reader& out) {
  if (f.count <= kOldVtgFields) {
    out.AddCourses(ParseNmeaAngle(f[0]), ParseNmeaAngle(f[1]), SpeedIn(f[2], f[3]));
    return;
  }
  // The newer layout names each value's unit in the field after it.
  if (f[8] == "N") return;
  Speed speed;
  if (LetterOrEmpty(f[5], 'N') && LetterOrEmpty(f[7], 'K')) {
    speed = SpeedIn(f[4], f[6]);
  } else {
    speed.given = true;  // in a unit not known: no speed, and so no course
  }
  out.AddCourses(AngleLettered(f[0], f[1], 'T'), AngleLettered(f[2], f[3], 'M'), speed);
}

void ReadRmc(const Fields& f, Reader& out) {
  if (f[1] != "A" || f[11] == "N") return;
  out.AddCourses(ParseNmeaAngle(f[7]), std::nullopt, SpeedIn(f[6], {}));
  if (const std::optional<double> variation = Correction(f[9], f[10])) out.Add(VariationOf(*variation, out.Source()));
}

void ReadRot(const Fields& f, Reader& out) {
  if (f[1] != "A") return;
  const std::optional<double> rate = ParseNmeaSignedNumber(f[0]);
  if (rate && std::fabs(*rate) <= kFastestTurnDegreesPerMinute) out.Add(RateOfTurnOf(*rate, out.Source()));
}

void ReadHsc(const Fields& f, Reader& out) {
  if (!LetterOrEmpty(f[4], 'A')) return;
  if (const std::optional<double> degrees = AngleLettered(f[0], f[1], 'T'))
    out.Add(SteeringTargetOf(*degrees, North::True, out.Source()));
  if (const std::optional<double> degrees = AngleLettered(f[2], f[3], 'M'))
    out.Add(SteeringTargetOf(*degrees, North::Magnetic, out.Source()));
}

void ReadApb(const Fields& f, Reader& out) {
  if (f[0] != "A" || f[1] != "A" || f[14] == "N") return;
  const std::string_view north = f[13];
  if (north != "T" && north != "M") return;
  if (const std::optional<double> degrees = ParseNmeaAngle(f[12]))
    out.Add(SteeringTargetOf(*degrees, north == "T" ? North::True : North::Magnetic, out.Source()));
}

struct SentenceRead {
  std::string_view type;
  void (*read)(const Fields&, Reader&);
};

constexpr SentenceRead kSentencesRead[] = {
    {"HDT", [](const Fields& f, Reader& out) { ReadHeading(f, out, 'T', North::True); }},
    {"THS", ReadThs},
    {"HDM", [](const Fields& f, Reader& out) { ReadHeading(f, out, 'M', North::Magnetic); }},
    {"HDG", ReadHdg},
    {"VTG", ReadVtg},
    {"RMC", ReadRmc},
    {"ROT", ReadRot},
    {"HSC", ReadHsc},
    {"APB", ReadApb},
};

}  // namespace

SentenceReadings SentenceReadingsOf(std::string_view body, std::string_view prefix) {
  const std::optional<NmeaSentence> sentence = SplitNmeaSentence(body);
  return sentence ? SentenceReadingsOf(*sentence, prefix) : SentenceReadings();
}

SentenceReadings SentenceReadingsOf(const NmeaSentence& sentence, std::string_view prefix) {
  Reader out(sentence.address, prefix);
  for (const SentenceRead& known : kSentencesRead)
    if (sentence.type() == known.type) known.read(sentence.fields, out);
  return std::move(out.result);
}

}  // namespace orvane::live
