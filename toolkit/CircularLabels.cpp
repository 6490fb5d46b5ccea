/*
 * Works out how to turn each label around a circle and how far out from the centre to put it, then
 * draws it. Paint goes through the angle and label lists in step. For each pair, LabelTurn gives
 * the turn and the text is measured with that turn. LabelDistance then gives the radial distance
 * from the measured box, and LabelCentre turns angle and distance into the point where the label
 * is drawn. The font's drawing objects are created before the loop and deleted after it.
 */
#include "toolkit/CircularLabels.h"

#include <cmath>

using namespace Gdiplus;

namespace GaugeV3 {

namespace {

constexpr float kPi = 3.1415927f;  // the single-precision pi the painter turns angles with

bool IsTurned(int orientation) {
  // Horizontal and unknown orientations are level, and LabelDistance handles them apart.
  return orientation == Readable || orientation == Outward || orientation == Inward;
}

}  // namespace

float LabelTurn(int orientation, float angle) {
  switch (orientation) {
    case Readable: {
      // 135.7 gives quadrant 1, so the turn is 315.7. 300 gives 3, so it stays 300. -100 gives -1,
      // and fmod keeps the sign, so it stays -100.
      const double quadrant = std::trunc(std::trunc(angle) / 90);
      const double remainder = std::fmod(quadrant, 4);  // the sign of the quotient
      return remainder == 1 || remainder == 2 ? angle + 180 : angle;
    }
    case Outward: return angle + 180;
    case Inward: return angle;
    default: return 0;
  }
}

// "a,,b," gives "a", "", "b", "". After the last comma the loop ends because position equals the
// size, and the empty tail is still pushed below.
void SplitCommaList(std::wstring text, std::vector<std::wstring>& list) {
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t comma = text.find(L',', position);
    if (comma == std::wstring::npos) break;
    list.push_back(text.substr(position, comma - position));
    position = comma + 1;
  }
  list.push_back(text.substr(position));
}

float GPaintStringCircular::LabelDistance(int where, float angle, float radius, float width, float height) const {
  if (IsTurned(orientation)) {
    switch (where) {
      // With r = 50, w = 60 and h = 20: sqrt(2500 - 900) - 10 = 30. A width above 2r takes the
      // root of a negative number and gives NaN.
      case Inside: return std::sqrt(radius * radius - width * width * 0.25f) - height * 0.5f;
      case OnCircle: return radius;
      case Outside: return radius + height * 0.5f;
      default: return 0;
    }
  }
  if (orientation != Horizontal) return 0;
  if (where == OnCircle) return radius;
  // A level box: put its outward corner (Inside) or the corner facing the
  // centre (otherwise) on the circle at the label's angle.
  const double wholeDegrees = std::trunc(angle);
  // The fractional part is carried over so that beta uses the exact angle, not the whole degrees.
  const float fraction = angle - static_cast<float>(wholeDegrees);
  const double quadrant = std::trunc(wholeDegrees / 90);
  const bool even = std::fmod(quadrant, 2) == 0;
  // This is the angle to the nearest horizontal: 30 gives 90 - 30 = 60, and 120 (odd quadrant)
  // gives 120 - 90 = 30.
  const double acute = even ? 90 * (quadrant + 1) - wholeDegrees : wholeDegrees - 90 * quadrant;
  const float beta = (static_cast<float>(acute) + fraction) * kPi / 180;
  const float phi = std::atan2(height, width);
  // For angle 30 with a 40 x 30 box at r = 100: beta is about 1.047 and phi about 0.644, so gamma
  // is about 0.404. The half diagonal is 25, and d = sqrt(10625 - 5000 cos 0.404), about 77.6.
  const float gamma = where == Inside ? beta - phi : (kPi - beta) + phi;
  const float halfDiagonal = 0.5f * std::sqrt(width * width + height * height);
  return std::sqrt(radius * radius + halfDiagonal * halfDiagonal - 2 * halfDiagonal * radius * std::cos(gamma));
}

PointF LabelCentre(float cx, float cy, float angle, float distance) {
  // The angle is negated so that 0 gives (cx, cy + d), straight down, and 90 gives sine -1, to the
  // left.
  const auto theta = static_cast<float>(-static_cast<double>(angle) * static_cast<double>(kPi) / 180.0);
  const auto sine = static_cast<float>(std::sin(theta));
  const auto cosine = static_cast<float>(std::cos(theta));
  return PointF(cx + sine * distance, cy + cosine * distance);
}

void GPaintStringCircular::Paint(Graphics& graphics, GFont& font) {
  const PointF centre = bounds.Center();
  const float radius = bounds.InscribedRadius();
  font.CreateGdiObjects(graphics);
  // The loop stops at the shorter list, so extra angles or extra labels are ignored.
  for (std::size_t i = 0; i < angles.size() && i < labels.size(); ++i) {
    const auto angle = static_cast<float>(angles[i]);
    if (!std::isfinite(angle)) continue;
    const float turn = LabelTurn(orientation, angle);
    RectF box(0, 0, 0, 0);
    MeasureStringCentered(labels[i].c_str(), centre, turn, font, graphics, &box);
    const float distance = LabelDistance(placement, angle, radius, box.Width, box.Height);
    // A NaN from a turned Inside label that is too wide is skipped here.
    if (!std::isfinite(distance)) continue;
    DrawStringCentered(labels[i].c_str(), LabelCentre(centre.X, centre.Y, angle, distance), turn, font, graphics);
  }
  // Only continue leaves an iteration early, so the font objects are deleted on every pass.
  font.DeleteGdiObjects();
}

}  // namespace GaugeV3
