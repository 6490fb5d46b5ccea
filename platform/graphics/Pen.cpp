/*
 * Implements a pen whose setters return the stored broken status once there is one, and otherwise
 * check their argument before storing it, refusing bad values through SetStatus as
 * InvalidParameter. A refused width also clears valid. PatternOf turns the dash style into lengths
 * in pen widths, and the count getter, the copy getter and Bridge::ToQPen all read it, so all
 * three agree on every style.
 */
#include "platform/graphics/Pen.h"

#include "platform/graphics/private/Bridge.h"

namespace Gdiplus {

// When MakingFailed reports a failure, the pen keeps its default fields with valid cleared.
Pen::Pen(const Color& color, REAL width) : color(color) {
  if (MakingFailed()) {
    valid = false;
    return;
  }
  // A refused width leaves the pen broken, so later setters return that status and GetWidth gives
  // 0.
  if (SetWidth(width) != Ok) SetBroken(InvalidParameter);
}

Pen::~Pen() = default;

Pen* Pen::Clone() const {
  // The copy goes through the constructor; the source's broken state and remaining fields are then
  // carried over.
  auto* copy = new Pen(color, width);
  if (Broken() != Ok) copy->SetBroken(InvalidParameter);
  copy->valid = valid;
  copy->dashStyle = dashStyle;
  copy->customPattern = customPattern;
  copy->lineJoin = lineJoin;
  return copy;
}

Status Pen::GetColor(Color* out) const {
  if (Broken() != Ok) return Broken();
  if (out == nullptr) return SetStatus(InvalidParameter);
  *out = color;
  return Ok;
}

Status Pen::SetColor(const Color& newColor) {
  if (Broken() != Ok) return Broken();
  color = newColor;
  return Ok;
}

Status Pen::SetWidth(REAL newWidth) {
  if (Broken() != Ok) return Broken();
  // Zero is accepted: ToQPen draws it as a cosmetic line.
  if (!IsFinite(newWidth) || newWidth < 0) {
    valid = false;
    return SetStatus(InvalidParameter);
  }
  width = newWidth;
  valid = true;
  return Ok;
}

Status Pen::SetDashStyle(DashStyle style) {
  if (Broken() != Ok) return Broken();
  if (style < DashStyleSolid || style > DashStyleCustom) return SetStatus(InvalidParameter);
  // Custom with no pattern is refused, so a custom pen always has at least one length.
  if (style == DashStyleCustom && customPattern.empty()) return SetStatus(InvalidParameter);
  dashStyle = style;
  return Ok;
}

Status Pen::SetDashPattern(const REAL* dashArray, INT count) {
  if (Broken() != Ok) return Broken();
  if (dashArray == nullptr || count <= 0) return SetStatus(InvalidParameter);
  // Every value is checked before any is stored, so a refused array leaves the old pattern and
  // style in place.
  for (INT i = 0; i < count; ++i)
    if (!IsFinite(dashArray[i]) || dashArray[i] <= 0) return SetStatus(InvalidParameter);
  customPattern.assign(dashArray, dashArray + count);
  dashStyle = DashStyleCustom;
  return Ok;
}

Status Pen::SetLineJoin(LineJoin join) {
  if (Broken() != Ok) return Broken();
  if (join < LineJoinMiter || join > LineJoinMiterClipped) return SetStatus(InvalidParameter);
  lineJoin = join;
  return Ok;
}

namespace {
// Dash and space lengths in pen widths.
std::vector<REAL> PatternOf(DashStyle style, const std::vector<REAL>& custom) {
  switch (style) {
    case DashStyleDash: return {3, 1};
    case DashStyleDot: return {1, 1};
    case DashStyleDashDot: return {3, 1, 1, 1};
    case DashStyleDashDotDot: return {3, 1, 1, 1, 1, 1};
    case DashStyleCustom: return custom;
    default: return {};
  }
}
}  // namespace

INT Pen::GetDashPatternCount() const {
  if (Broken() != Ok) return 0;
  return static_cast<INT>(PatternOf(dashStyle, customPattern).size());
}

Status Pen::GetDashPattern(REAL* dashArray, INT count) const {
  if (Broken() != Ok) return Broken();
  const std::vector<REAL> pattern = PatternOf(dashStyle, customPattern);
  // A larger buffer is filled from the front only; for Solid the pattern is empty and any non-null
  // buffer succeeds with nothing copied.
  if (dashArray == nullptr || count < static_cast<INT>(pattern.size()))
    return SetStatus(InvalidParameter);
  std::copy(pattern.begin(), pattern.end(), dashArray);
  return Ok;
}

QPen Bridge::ToQPen(const Pen& pen) {
  QPen result(ToQColor(pen.color.GetValue()));
  result.setWidthF(pen.width);
  // Width 0 gives Qt's cosmetic pen, one device pixel wide whatever the transform.
  result.setCosmetic(pen.width == 0);
  result.setCapStyle(Qt::FlatCap);
  switch (pen.lineJoin) {
    case LineJoinBevel: result.setJoinStyle(Qt::BevelJoin); break;
    case LineJoinRound: result.setJoinStyle(Qt::RoundJoin); break;
    case LineJoinMiterClipped: result.setJoinStyle(Qt::SvgMiterJoin); break;
    default: result.setJoinStyle(Qt::MiterJoin); break;
  }
  // GDI+ limits the whole miter length to 10 widths; the painter measures
  // from the join point, half of that.
  result.setMiterLimit(5);
  const std::vector<REAL> pattern = PatternOf(pen.dashStyle, pen.customPattern);
  // Qt reads dash lengths in pen widths, as PatternOf gives them; an empty pattern leaves the pen
  // solid.
  if (!pattern.empty()) {
    QList<qreal> dashes;
    for (REAL length : pattern) dashes.append(length);
    result.setDashPattern(dashes);
  }
  return result;
}

}  // namespace Gdiplus
