#include "toolkit/Text.h"

#include <algorithm>
#include <cmath>

#include "toolkit/private/MakeOrNull.h"

using namespace Gdiplus;

namespace GaugeV3 {

namespace {

// The single-precision 0.0001, compared as a double.
constexpr double kTurnThreshold = static_cast<double>(0.0001f);

// Sets up the centred layout of DrawStringCentered on the graphics, turned
// when the angle asks for it, runs the draw or measure step, and puts the
// graphics' text rendering hint and world transform back.
template <typename Step>
void WithCentredLayout(const PointF& point, double angle, Graphics& graphics, Step step) {
  // The graphics would refuse the turn and lay the text level instead.
  if (!std::isfinite(static_cast<REAL>(angle))) return;
  const TextRenderingHint savedHint = graphics.GetTextRenderingHint();
  graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
  const std::unique_ptr<StringFormat> format(StringFormat::GenericTypographic()->Clone());
  format->SetAlignment(StringAlignmentCenter);
  format->SetLineAlignment(StringAlignmentCenter);
  const RectF layout(point.X, point.Y, 0, 0);
  if (!IsTurnedAngle(angle)) {
    step(layout, *format);
  } else {
    // The turn happens in world coordinates, before the world transform, so
    // that the text turns about its own point whatever that transform is.
    Matrix saved;
    graphics.GetTransform(&saved);
    const std::unique_ptr<Matrix> turned(saved.Clone());
    turned->RotateAt(static_cast<REAL>(angle), point, MatrixOrderPrepend);
    graphics.SetTransform(turned.get());
    step(layout, *format);
    graphics.SetTransform(&saved);
  }
  graphics.SetTextRenderingHint(savedHint);
}

}  // namespace

GFont::GFont(const GFont& other)
    : faceName(other.faceName), color(other.color), size(other.size), weight(other.weight) {}

GFont& GFont::operator=(const GFont& other) {
  faceName = other.faceName;
  color = other.color;
  size = other.size;
  weight = other.weight;
  return *this;
}

GFont::~GFont() = default;

std::unique_ptr<GFont> GFont::Clone() const { return std::make_unique<GFont>(*this); }

LOGFONTW MakeLogFont(const GFont& font) {
  LOGFONTW logfont{};
  const size_t length = std::min<size_t>(font.faceName.size(), LF_FACESIZE - 1);
  std::copy_n(font.faceName.begin(), length, logfont.lfFaceName);
  logfont.lfHeight = font.size;
  logfont.lfWeight = font.weight;
  return logfont;
}

void GFont::CreateGdiObjects(Graphics& graphics) {
  brush = MakeOrNull<SolidBrush>(Color(color));
  HDC dc = graphics.GetHDC();
  const LOGFONTW logfont = MakeLogFont(*this);
  gdiplusFont = MakeOrNull<Font>(dc, &logfont);
  graphics.ReleaseHDC(dc);
}

void GFont::DeleteGdiObjects() {
  gdiplusFont.reset();
  brush.reset();
}

bool IsTurnedAngle(double angle) { return !(angle > -kTurnThreshold && angle < kTurnThreshold); }

void DrawStringCentered(const wchar_t* text, const PointF& point, double angle, const GFont& font,
                        Graphics& graphics) {
  if (text == nullptr) return;
  WithCentredLayout(point, angle, graphics, [&](const RectF& layout, const StringFormat& format) {
    graphics.DrawString(text, -1, font.gdiplusFont.get(), layout, &format, font.brush.get());
  });
}

void MeasureStringCentered(const wchar_t* text, const PointF& point, double angle, const GFont& font,
                           Graphics& graphics, RectF* box) {
  if (text == nullptr) return;
  WithCentredLayout(point, angle, graphics, [&](const RectF& layout, const StringFormat& format) {
    graphics.MeasureString(text, -1, font.gdiplusFont.get(), layout, &format, box);
  });
}

void DrawTextCentered(const wchar_t* text, const PointF& point, double angle, GFont& font,
                      Graphics& graphics) {
  font.CreateGdiObjects(graphics);
  DrawStringCentered(text, point, angle, font, graphics);
  font.DeleteGdiObjects();
}

}  // namespace GaugeV3
