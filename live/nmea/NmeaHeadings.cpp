#include "live/nmea/NmeaHeadings.h"

#include <optional>

#include "live/nmea/NmeaNumber.h"

namespace orvane::live {

namespace {

constexpr double kLargestCorrection = 180;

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

class Reader {
 public:
  Reader(std::string_view address, std::string_view prefix) : address_(address), prefix_(prefix) {}

  void Add(Quantity quantity, double degrees, North north) {
    Reading& reading = result.readings[result.count++];
    reading.quantity = quantity;
    reading.value = WrapDegrees(degrees);
    reading.north = north;
    reading.source.reserve(prefix_.size() + address_.size());
    reading.source.assign(prefix_).append(address_);
  }

  SentenceReadings result;

 private:
  std::string_view address_, prefix_;
};

void ReadHdg(const Fields& f, Reader& out) {
  const std::optional<double> sensor = ParseNmeaAngle(f[0]);
  if (!sensor) return;
  std::optional<double> deviation = 0.0;
  if (!f[1].empty() || !f[2].empty()) deviation = Correction(f[1], f[2]);
  if (!deviation) return;
  const double magnetic = *sensor + *deviation;
  out.Add(Quantity::Heading, magnetic, North::Magnetic);
  if (const std::optional<double> variation = Correction(f[3], f[4])) out.Add(Quantity::Heading, magnetic + *variation, North::True);
}

// A course over ground, unless the speed field says the way is too slow to
// have one (an empty speed field says nothing).
void AddCourse(std::string_view course, std::string_view knots, Reader& out) {
  if (!knots.empty()) {
    const std::optional<double> speed = ParseNmeaNumber(knots);
    if (!speed || *speed < kSlowestCourseKnots) return;
  }
  if (const std::optional<double> degrees = ParseNmeaAngle(course)) out.Add(Quantity::CourseOverGround, *degrees, North::True);
}

void ReadVtg(const Fields& f, Reader& out) {
  // The newer layout names each value's unit in the field after it.
  const bool lettered = f[1] == "T";
  if (lettered && f[8] == "N") return;
  AddCourse(f[0], lettered ? f[4] : f[2], out);
}

void ReadRmc(const Fields& f, Reader& out) {
  if (f[1] != "A" || f[11] == "N") return;
  AddCourse(f[7], f[6], out);
}

}  // namespace

SentenceReadings ReadHeadings(std::string_view body, std::string_view prefix) {
  const std::optional<NmeaSentence> sentence = SplitNmeaSentence(body);
  return sentence ? ReadHeadings(*sentence, prefix) : SentenceReadings();
}

SentenceReadings ReadHeadings(const NmeaSentence& whole, std::string_view prefix) {
  const std::string_view sentence = whole.type();
  const Fields& f = whole.fields;
  Reader out(whole.address, prefix);

  if (sentence == "HDT" || sentence == "HDM") {
    const bool trueHeading = sentence == "HDT";
    if (!LetterOrEmpty(f[1], trueHeading ? 'T' : 'M')) return {};
    if (const std::optional<double> heading = ParseNmeaAngle(f[0]))
      out.Add(Quantity::Heading, *heading, trueHeading ? North::True : North::Magnetic);
  } else if (sentence == "THS") {
    const std::string_view mode = f[1];
    if (mode == "A" || mode == "E" || mode == "M" || mode == "S")
      if (const std::optional<double> heading = ParseNmeaAngle(f[0])) out.Add(Quantity::Heading, *heading, North::True);
  } else if (sentence == "HDG") {
    ReadHdg(f, out);
  } else if (sentence == "VTG") {
    ReadVtg(f, out);
  } else if (sentence == "RMC") {
    ReadRmc(f, out);
  }
  return std::move(out.result);
}

}  // namespace orvane::live
