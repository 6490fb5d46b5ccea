#include "platform/graphics/Brush.h"

#include <QLinearGradient>

#include "platform/graphics/private/Bridge.h"
#include "platform/graphics/private/PathFigures.h"

namespace Gdiplus {

Brush::~Brush() = default;

// ---- SolidBrush

SolidBrush::SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), color(color) { MakingFailed(); }

Brush* SolidBrush::Clone() const {
  auto* copy = new SolidBrush(color);
  if (Broken() != Ok) copy->SetBroken(InvalidParameter);
  return copy;
}

Status SolidBrush::GetColor(Color* out) const {
  if (Broken() != Ok) return Broken();
  if (out == nullptr) return SetStatus(InvalidParameter);
  *out = color;
  return Ok;
}

Status SolidBrush::SetColor(const Color& newColor) {
  if (Broken() != Ok) return Broken();
  color = newColor;
  return Ok;
}

// ---- LinearGradientBrush

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1,
                                         const Color& color2, LinearGradientMode mode)
    : Brush(BrushTypeLinearGradient),
      rect(rect),
      mode(mode),
      fromRectangle(true),
      color1(color1),
      color2(color2) {
  if (MakingFailed()) return;
  if (!IsFinite(rect) || rect.Width == 0 || rect.Height == 0 || mode < LinearGradientModeHorizontal ||
      mode > LinearGradientModeBackwardDiagonal) {
    SetBroken(InvalidParameter);
    this->rect = RectF();
  }
}

LinearGradientBrush::LinearGradientBrush(const PointF& point1, const PointF& point2,
                                         const Color& color1, const Color& color2)
    : Brush(BrushTypeLinearGradient), start(point1), end(point2), color1(color1), color2(color2) {
  if (MakingFailed()) return;
  if (!IsFinite(point1) || !IsFinite(point2) || point1.Equals(point2)) {
    SetBroken(InvalidParameter);
    start = end = PointF();
  }
  rect = RectF(std::min(start.X, end.X), std::min(start.Y, end.Y), std::fabs(end.X - start.X),
               std::fabs(end.Y - start.Y));
}

Brush* LinearGradientBrush::Clone() const {
  auto* copy = fromRectangle ? new LinearGradientBrush(rect, color1, color2, mode)
                             : new LinearGradientBrush(start, end, color1, color2);
  if (Broken() != Ok) copy->SetBroken(InvalidParameter);
  copy->wrapMode = wrapMode;
  copy->blendFactors = blendFactors;
  copy->blendPositions = blendPositions;
  return copy;
}

Status LinearGradientBrush::GetLinearColors(Color* colors) const {
  if (Broken() != Ok) return Broken();
  if (colors == nullptr) return SetStatus(InvalidParameter);
  colors[0] = color1;
  colors[1] = color2;
  return Ok;
}

Status LinearGradientBrush::SetLinearColors(const Color& newColor1, const Color& newColor2) {
  if (Broken() != Ok) return Broken();
  color1 = newColor1;
  color2 = newColor2;
  return Ok;
}

Status LinearGradientBrush::GetRectangle(RectF* out) const {
  if (Broken() != Ok) return Broken();
  if (out == nullptr) return SetStatus(InvalidParameter);
  *out = rect;
  return Ok;
}

Status LinearGradientBrush::SetWrapMode(WrapMode newMode) {
  if (Broken() != Ok) return Broken();
  if (newMode < WrapModeTile || newMode >= WrapModeClamp) return SetStatus(InvalidParameter);
  wrapMode = newMode;
  return Ok;
}

Status LinearGradientBrush::SetBlend(const REAL* factors, const REAL* positions, INT count) {
  if (Broken() != Ok) return Broken();
  if (factors == nullptr || positions == nullptr || count < 2) return SetStatus(InvalidParameter);
  if (positions[0] != 0.0f || positions[count - 1] != 1.0f) return SetStatus(InvalidParameter);
  for (INT i = 0; i < count; ++i) {
    if (!IsFinite(factors[i]) || !IsFinite(positions[i])) return SetStatus(InvalidParameter);
    if (i > 0 && positions[i] < positions[i - 1]) return SetStatus(InvalidParameter);
  }
  blendFactors.assign(factors, factors + count);
  blendPositions.assign(positions, positions + count);
  return Ok;
}

INT LinearGradientBrush::GetBlendCount() const {
  if (Broken() != Ok) return 0;
  return blendFactors.empty() ? 1 : static_cast<INT>(blendFactors.size());
}

Status LinearGradientBrush::GetBlend(REAL* factors, REAL* positions, INT count) const {
  if (Broken() != Ok) return Broken();
  if (factors == nullptr || positions == nullptr) return SetStatus(InvalidParameter);
  if (blendFactors.empty()) {
    if (count < 1) return SetStatus(InsufficientBuffer);
    factors[0] = 1;
    positions[0] = 0;
    return Ok;
  }
  if (count < static_cast<INT>(blendFactors.size())) return SetStatus(InsufficientBuffer);
  std::copy(blendFactors.begin(), blendFactors.end(), factors);
  std::copy(blendPositions.begin(), blendPositions.end(), positions);
  return Ok;
}

QBrush Bridge::ToQBrush(const LinearGradientBrush& brush) {
  QLinearGradient gradient;
  QTransform placement;  // from gradient space to world coordinates
  if (brush.fromRectangle) {
    // Drawn in the unit square and stretched over the rectangle, so that the
    // diagonal modes follow the rectangle's corners.
    const RectF& r = brush.rect;
    placement = QTransform(r.Width, 0, 0, r.Height, r.X, r.Y);
    switch (brush.mode) {
      case LinearGradientModeHorizontal: gradient = QLinearGradient(0, 0, 1, 0); break;
      case LinearGradientModeVertical: gradient = QLinearGradient(0, 0, 0, 1); break;
      case LinearGradientModeForwardDiagonal: gradient = QLinearGradient(0, 0, 1, 1); break;
      case LinearGradientModeBackwardDiagonal: gradient = QLinearGradient(1, 0, 0, 1); break;
    }
  } else {
    gradient = QLinearGradient(brush.start.X, brush.start.Y, brush.end.X, brush.end.Y);
  }
  switch (brush.wrapMode) {
    case WrapModeTileFlipX:
    case WrapModeTileFlipXY: gradient.setSpread(QGradient::ReflectSpread); break;
    default: gradient.setSpread(QGradient::RepeatSpread); break;
  }
  const ARGB c1 = brush.color1.GetValue(), c2 = brush.color2.GetValue();
  QGradientStops stops;
  if (brush.blendFactors.empty()) {
    stops = {{0.0, ToQColor(c1)}, {1.0, ToQColor(c2)}};
  } else {
    for (size_t i = 0; i < brush.blendFactors.size(); ++i)
      stops.append({brush.blendPositions[i], ToQColor(Blend(c1, c2, std::clamp<double>(brush.blendFactors[i], 0, 1)))});
  }
  gradient.setStops(stops);
  QBrush result(gradient);
  result.setTransform(placement);
  return result;
}

// ---- PathGradientBrush

PathGradientBrush::PathGradientBrush(const GraphicsPath* path)
    : Brush(BrushTypePathGradient), impl(std::make_unique<detail::PathGradientData>()) {
  if (MakingFailed()) return;
  if (path == nullptr || Bridge::IsBroken(*path)) {
    SetBroken(InvalidParameter);
    return;
  }
  impl->outline = Bridge::Of(*path);
  impl->pointCount = static_cast<INT>(impl->outline.points.size());
  impl->centerPoint = PointCentroid(impl->outline);
  if (impl->pointCount == 0) SetBroken(OutOfMemory);  // GDI+ refuses an empty path this way
}

PathGradientBrush::PathGradientBrush(const PointF* points, INT count, WrapMode)
    : Brush(BrushTypePathGradient), impl(std::make_unique<detail::PathGradientData>()) {
  if (MakingFailed()) return;
  GraphicsPath polygon;
  if (polygon.AddPolygon(points, count) != Ok) {
    SetBroken(InvalidParameter);
    return;
  }
  impl->outline = Bridge::Of(polygon);
  impl->pointCount = count;
  impl->centerPoint = PointCentroid(impl->outline);
}

PathGradientBrush::~PathGradientBrush() = default;

PathGradientBrush::PathGradientBrush()
    : Brush(BrushTypePathGradient), impl(std::make_unique<detail::PathGradientData>()) {
  MakingFailed();
}

Brush* PathGradientBrush::Clone() const {
  auto* copy = new PathGradientBrush();
  *copy->impl = *impl;
  if (Broken() != Ok) copy->SetBroken(InvalidParameter);
  return copy;
}

Status PathGradientBrush::GetCenterColor(Color* color) const {
  if (Broken() != Ok) return Broken();
  if (color == nullptr) return SetStatus(InvalidParameter);
  *color = impl->centerColor;
  return Ok;
}

Status PathGradientBrush::SetCenterColor(const Color& color) {
  if (Broken() != Ok) return Broken();
  impl->centerColor = color.GetValue();
  return Ok;
}

Status PathGradientBrush::GetCenterPoint(PointF* point) const {
  if (Broken() != Ok) return Broken();
  if (point == nullptr) return SetStatus(InvalidParameter);
  *point = impl->centerPoint;
  return Ok;
}

Status PathGradientBrush::SetCenterPoint(const PointF& point) {
  if (Broken() != Ok) return Broken();
  if (!IsFinite(point)) return SetStatus(InvalidParameter);
  impl->centerPoint = point;
  return Ok;
}

INT PathGradientBrush::GetPointCount() const { return Broken() != Ok ? 0 : impl->pointCount; }

INT PathGradientBrush::GetSurroundColorCount() const {
  return Broken() != Ok ? 0 : static_cast<INT>(impl->surroundColors.size());
}

Status PathGradientBrush::SetSurroundColors(const Color* colors, INT* count) {
  if (Broken() != Ok) return Broken();
  if (colors == nullptr || count == nullptr || *count < 1 || *count > impl->pointCount)
    return SetStatus(InvalidParameter);
  impl->surroundColors.clear();
  for (INT i = 0; i < *count; ++i) impl->surroundColors.push_back(colors[i].GetValue());
  return Ok;
}

Status PathGradientBrush::GetSurroundColors(Color* colors, INT* count) const {
  if (Broken() != Ok) return Broken();
  if (colors == nullptr || count == nullptr) return SetStatus(InvalidParameter);
  if (*count < static_cast<INT>(impl->surroundColors.size())) return SetStatus(InsufficientBuffer);
  for (size_t i = 0; i < impl->surroundColors.size(); ++i) colors[i] = impl->surroundColors[i];
  *count = static_cast<INT>(impl->surroundColors.size());
  return Ok;
}

}  // namespace Gdiplus

namespace Gdiplus {

QBrush Bridge::ToQBrush(const Brush& brush) {
  switch (brush.GetType()) {
    case BrushTypeSolidColor: return ToQBrush(static_cast<const SolidBrush&>(brush));
    case BrushTypeLinearGradient: return ToQBrush(static_cast<const LinearGradientBrush&>(brush));
    default: return QBrush();
  }
}

bool Bridge::IsUsable(const Brush& brush) {
  if (IsBroken(brush)) return false;
  switch (brush.GetType()) {
    case BrushTypeSolidColor:
    case BrushTypeLinearGradient:
    case BrushTypePathGradient: return true;
    default: return false;
  }
}

}  // namespace Gdiplus
