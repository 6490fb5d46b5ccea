#pragma once
// GPaintStringCircular draws text labels around a circle, one per angle,
// each turned as its orientation says and pushed in or out so that its box
// sits inside, on or outside the circle; and SplitCommaList, which turns a
// comma-separated text into the label list.
//
// Angles are degrees: 0 points straight down from the centre and angles grow
// clockwise on the screen (90 left, 180 up, 270 right).

#include <string>
#include <vector>

#include "platform/graphics/Gdiplus.h"
#include "toolkit/LabelPlacement.h"
#include "toolkit/Placement.h"
#include "toolkit/Text.h"

namespace GaugeV3 {

// How each label is turned (clockwise, about its own centre).
enum LabelOrientation {
  Horizontal = 0,  // level
  Readable = 1,    // along the ray, never upside down
  Outward = 2,     // the top faces away from the centre (compass card style)
  Inward = 3,      // the top faces the centre
};

// The turn of a label at angle a: Horizontal 0; Readable a, or a + 180 when
// trunc(trunc(a) / 90) leaves 1 or 2 on division by 4 (sign of the
// quotient); Outward a + 180; Inward a; any other orientation 0.
float LabelTurn(int orientation, float angle);

// Appends the comma-separated items of text to the list: spaces stay, empty
// items count, a trailing comma gives a final empty item and an empty text
// one empty item. The list is appended to, not cleared.
void SplitCommaList(std::wstring text, std::vector<std::wstring>& list);

class GPaintStringCircular {
 public:
  std::vector<double> angles{0.0};   // expected in [0, 360); not normalised
  std::vector<std::wstring> labels;  // the label at the angle of the same index
  Position bounds{0, 0, 100, 100};   // the circle: centred in it, radius half the smaller side
  int placement = Inside;            // a LabelPlacement
  int orientation = Horizontal;      // a LabelOrientation

  GPaintStringCircular() = default;
  virtual ~GPaintStringCircular() = default;

  // Measures and draws every label with the font, whose drawing objects are
  // made and deleted inside the call (it must hold none on entry). Angles
  // without a label draw nothing; so does a non-finite angle, and a turned
  // Inside label wider than the circle (it has no position inside it).
  virtual void Paint(Gdiplus::Graphics& graphics, GFont& font);

  // The distance from the circle's centre to the centre of a w x h label box
  // at angle a for a circle of radius r, with this painter's orientation.
  // Turned labels put their two outer corners on the circle (Inside), their
  // centre (OnCircle) or the middle of their inner edge (Outside); another
  // placement puts them at the centre (0). Level labels are centred on the
  // circle (OnCircle); otherwise the law of cosines over the half diagonal k
  // of the box, d = sqrt(r^2 + k^2 - 2kr cos g), with g taken from the
  // label's angle to the nearest horizontal and the box diagonal's angle,
  // places them about where their outward corner (Inside) or the corner
  // facing the centre (any other placement) touches the circle. Not a number
  // for a turned Inside label wider than the circle; 0 for an unknown
  // orientation.
  float LabelDistance(int placement, float angle, float radius, float width, float height) const;
};

// The point at distance d from (cx, cy) on the ray of angle a, as the label
// painter works it out (single-precision pi, sine and cosine).
Gdiplus::PointF LabelCentre(float cx, float cy, float angle, float distance);

}  // namespace GaugeV3
