#pragma once
// GFont, the toolkit's description of a text style, and the three functions
// that draw or measure one string centred on a point, optionally turned
// about it.
//
// Sizes are pixels of the target surface; angles are degrees, a positive
// angle turning the text clockwise on the screen.

#include <memory>
#include <string>

#include "platform/graphics/Gdiplus.h"

namespace GaugeV3 {

class GFont {
 public:
  // Family name. Only its first 31 characters are used: a longer name is
  // cut to 31, the room a LOGFONTW has before its terminating zero.
  std::wstring faceName = L"Verdana";
  Gdiplus::ARGB color = 0xFF000000;  // alpha honoured
  int size = 30;                      // lfHeight: positive is the cell height in pixels
  int weight = 400;                   // lfWeight: 400 regular, 700 bold

  // Made by CreateGdiObjects and deleted by DeleteGdiObjects, both within one
  // drawing call on one thread; null in between.
  std::unique_ptr<Gdiplus::Font> gdiplusFont;
  std::unique_ptr<Gdiplus::SolidBrush> brush;

  GFont() = default;
  // Copies the four description fields only: a copy never holds drawing objects.
  GFont(const GFont& other);
  GFont& operator=(const GFont& other);
  virtual ~GFont();
  virtual std::unique_ptr<GFont> Clone() const;  // a copy without drawing objects

  // Makes the brush and the font for drawing on this graphics. Called again
  // without DeleteGdiObjects, it replaces the objects it made before.
  void CreateGdiObjects(Gdiplus::Graphics& graphics);
  void DeleteGdiObjects();
};

// The LOGFONTW that CreateGdiObjects makes the font from: all zero but the
// face name (cut to 31 characters), lfHeight = size and lfWeight = weight.
LOGFONTW MakeLogFont(const GFont& font);

// True when a text function turns the text for this angle: outside the open
// range between minus and plus 0.0001 (as single precision).
bool IsTurnedAngle(double angle);

// Draws text (zero-terminated; null draws nothing) centred on point, turned by
// angle about it, with the font's drawing objects, which must have been made.
// An angle that is not a finite number in single precision draws nothing.
// Text is drawn anti-aliased; the graphics' text rendering hint and world
// transform are what they were afterwards.
void DrawStringCentered(const wchar_t* text, const Gdiplus::PointF& point, double angle,
                        const GFont& font, Gdiplus::Graphics& graphics);

// Writes to box the bounding box of the same layout DrawStringCentered would
// draw (the turn does not change its width and height). A null text, or an
// angle that draws nothing, leaves the box as it is.
void MeasureStringCentered(const wchar_t* text, const Gdiplus::PointF& point, double angle,
                           const GFont& font, Gdiplus::Graphics& graphics, Gdiplus::RectF* box);

// DrawStringCentered between the font's CreateGdiObjects and DeleteGdiObjects.
void DrawTextCentered(const wchar_t* text, const Gdiplus::PointF& point, double angle, GFont& font,
                      Gdiplus::Graphics& graphics);

}  // namespace GaugeV3
