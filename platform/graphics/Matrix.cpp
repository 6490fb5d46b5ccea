/*
 * Keeps a 3x2 affine matrix in double precision and changes it by composing operation matrices.
 * Translate, Scale, Rotate and Multiply each build six elements and pass them to Combine, which
 * checks them, multiplies in the requested order and writes the result only if every element is
 * still finite within float range. RotateAt builds a matrix of its own from these steps and
 * multiplies it in. Invert, GetElements and TransformPoints read the same six fields, and a broken
 * matrix refuses every operation.
 */
#include "platform/graphics/Matrix.h"

#include <cmath>
#include <limits>

namespace Gdiplus {

namespace {

// Elements must stay within single precision, which is what GDI+ keeps.
bool AllFinite(const double m[6]) {
  // The float bound keeps every element representable when GetElements narrows it to REAL.
  for (int i = 0; i < 6; ++i)
    if (!std::isfinite(m[i]) || std::fabs(m[i]) > std::numeric_limits<float>::max()) return false;
  return true;
}

// Sine and cosine of an angle in degrees, exact at multiples of 90.
void SinCosDegrees(double degrees, double* sine, double* cosine) {
  // Angles are reduced to [0, 360) only to detect the exact cases: -90 gives fmod -90, then 270,
  // so sine -1 and cosine 0.
  double turns = std::fmod(degrees, 360.0);
  if (turns < 0) turns += 360.0;
  if (turns == 0) {
    *sine = 0, *cosine = 1;
  } else if (turns == 90) {
    *sine = 1, *cosine = 0;
  } else if (turns == 180) {
    *sine = 0, *cosine = -1;
  } else if (turns == 270) {
    *sine = -1, *cosine = 0;
  } else {
    double radians = degrees * M_PI / 180.0;
    *sine = std::sin(radians);
    *cosine = std::cos(radians);
  }
}

// a x b for row-vector affine matrices given as m11, m12, m21, m22, dx, dy.
void MultiplyElements(const double a[6], const double b[6], double out[6]) {
  // With self = scale 2 and op = translate (5, 0), appending gives dx 5, so (1, 0) maps to (7, 0).
  // Prepending gives dx 10, so (1, 0) maps to (12, 0).
  out[0] = a[0] * b[0] + a[1] * b[2];
  out[1] = a[0] * b[1] + a[1] * b[3];
  out[2] = a[2] * b[0] + a[3] * b[2];
  out[3] = a[2] * b[1] + a[3] * b[3];
  out[4] = a[4] * b[0] + a[5] * b[2] + b[4];
  out[5] = a[4] * b[1] + a[5] * b[3] + b[5];
}

}  // namespace

Matrix::Matrix() = default;

Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
  // Elements outside float range or not finite leave the matrix at the identity and broken.
  if (SetElements(m11, m12, m21, m22, dx, dy) != Ok) SetBroken(InvalidParameter);
}

Matrix::~Matrix() = default;

Matrix* Matrix::Clone() const {
  auto* copy = new Matrix();
  // Fields are copied directly, so a broken matrix's values still travel into the copy, which is
  // marked broken too.
  copy->m11 = m11, copy->m12 = m12, copy->m21 = m21;
  copy->m22 = m22, copy->dx = dx, copy->dy = dy;
  if (Broken() != Ok) copy->SetBroken(InvalidParameter);
  return copy;
}

Status Matrix::GetElements(REAL* elements) const {
  if (Broken() != Ok) return Broken();
  if (elements == nullptr) return SetStatus(InvalidParameter);
  const double values[6] = {m11, m12, m21, m22, dx, dy};
  for (int i = 0; i < 6; ++i) elements[i] = static_cast<REAL>(values[i]);
  return Ok;
}

Status Matrix::SetElements(REAL e11, REAL e12, REAL e21, REAL e22, REAL edx, REAL edy) {
  if (Broken() != Ok) return Broken();
  const double values[6] = {e11, e12, e21, e22, edx, edy};
  // All six values are checked before any is written, so a rejected call leaves the matrix
  // unchanged.
  if (!AllFinite(values)) return SetStatus(InvalidParameter);
  m11 = e11, m12 = e12, m21 = e21, m22 = e22, dx = edx, dy = edy;
  return Ok;
}

REAL Matrix::OffsetX() const { return Broken() != Ok ? 0 : static_cast<REAL>(dx); }
REAL Matrix::OffsetY() const { return Broken() != Ok ? 0 : static_cast<REAL>(dy); }

Status Matrix::Reset() {
  if (Broken() != Ok) return Broken();
  // Only a matrix that is not broken can be reset; Reset does not clear the broken status.
  m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  return Ok;
}

Status Matrix::Combine(const double op[6], MatrixOrder order) {
  if (Broken() != Ok) return Broken();
  // Translate and Scale build op without their own broken check; this check and the one above
  // cover them.
  if (!AllFinite(op)) return SetStatus(InvalidParameter);
  if (order != MatrixOrderPrepend && order != MatrixOrderAppend) return SetStatus(InvalidParameter);
  const double self[6] = {m11, m12, m21, m22, dx, dy};
  double out[6];
  if (order == MatrixOrderAppend)
    MultiplyElements(self, op, out);
  else
    MultiplyElements(op, self, out);
  // Because out is checked before assignment, an overflowing product keeps the old elements.
  if (!AllFinite(out)) return SetStatus(ValueOverflow);  // the matrix stays as it was
  m11 = out[0], m12 = out[1], m21 = out[2], m22 = out[3], dx = out[4], dy = out[5];
  return Ok;
}

Status Matrix::Multiply(const Matrix* matrix, MatrixOrder order) {
  if (Broken() != Ok) return Broken();
  if (matrix == nullptr || matrix->Broken() != Ok) return SetStatus(InvalidParameter);
  // A broken operand is refused before its elements are read.
  const double op[6] = {matrix->m11, matrix->m12, matrix->m21, matrix->m22, matrix->dx, matrix->dy};
  return Combine(op, order);
}

Status Matrix::Translate(REAL offsetX, REAL offsetY, MatrixOrder order) {
  const double op[6] = {1, 0, 0, 1, offsetX, offsetY};
  return Combine(op, order);
}

Status Matrix::Scale(REAL scaleX, REAL scaleY, MatrixOrder order) {
  const double op[6] = {scaleX, 0, 0, scaleY, 0, 0};
  return Combine(op, order);
}

Status Matrix::Rotate(REAL angle, MatrixOrder order) {
  if (Broken() != Ok) return Broken();
  if (!std::isfinite(angle)) return SetStatus(InvalidParameter);
  double sine, cosine;
  SinCosDegrees(angle, &sine, &cosine);
  // Clockwise on a y-down screen: (1, 0) turns towards (0, 1).
  const double op[6] = {cosine, sine, -sine, cosine, 0, 0};
  return Combine(op, order);
}

Status Matrix::RotateAt(REAL angle, const PointF& center, MatrixOrder order) {
  if (Broken() != Ok) return Broken();
  if (!std::isfinite(angle) || !std::isfinite(center.X) || !std::isfinite(center.Y))
    return SetStatus(InvalidParameter);
  Matrix about;
  // Composed in order as move the centre to the origin, rotate, then move back; the resulting
  // matrix is then prepended or appended as a whole.
  about.Translate(-center.X, -center.Y, MatrixOrderAppend);
  about.Rotate(angle, MatrixOrderAppend);
  about.Translate(center.X, center.Y, MatrixOrderAppend);
  return Multiply(&about, order);
}

Status Matrix::Invert() {
  if (Broken() != Ok) return Broken();
  const double det = m11 * m22 - m12 * m21;
  // A zero determinant means a singular matrix; a determinant that is not finite is refused the
  // same way.
  if (det == 0 || !std::isfinite(det)) return SetStatus(InvalidParameter);
  // Scale 2 with dx 4 gives m11 0.5 and dx (0 - 2*4)/4 = -2, so x = 6 maps back to 1.
  const double out[6] = {m22 / det,
                         -m12 / det,
                         -m21 / det,
                         m11 / det,
                         (m21 * dy - m22 * dx) / det,
                         (m12 * dx - m11 * dy) / det};
  if (!AllFinite(out)) return SetStatus(ValueOverflow);
  m11 = out[0], m12 = out[1], m21 = out[2], m22 = out[3], dx = out[4], dy = out[5];
  return Ok;
}

Status Matrix::TransformPoints(PointF* points, INT count) const {
  if (Broken() != Ok) return Broken();
  // A count of 0 is accepted and changes nothing; the arithmetic is done in double and narrowed
  // once per coordinate.
  if (points == nullptr || count < 0) return SetStatus(InvalidParameter);
  for (INT i = 0; i < count; ++i) {
    const double x = points[i].X, y = points[i].Y;
    points[i].X = static_cast<REAL>(x * m11 + y * m21 + dx);
    points[i].Y = static_cast<REAL>(x * m12 + y * m22 + dy);
  }
  return Ok;
}

BOOL Matrix::IsIdentity() const {
  if (Broken() != Ok) return FALSE;
  // An exact comparison, so a rotation by 360 that left round-off would not count as the identity,
  // while multiples of 90 do.
  return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0;
}

BOOL Matrix::IsInvertible() const {
  if (Broken() != Ok) return FALSE;
  const double det = m11 * m22 - m12 * m21;
  return det != 0 && std::isfinite(det);
}

BOOL Matrix::Equals(const Matrix* matrix) const {
  if (Broken() != Ok) return FALSE;
  // A null argument is simply unequal, but a broken one also records InvalidParameter.
  if (matrix != nullptr && matrix->Broken() != Ok) {
    SetStatus(InvalidParameter);
    return FALSE;
  }
  return matrix != nullptr && m11 == matrix->m11 && m12 == matrix->m12 && m21 == matrix->m21 &&
         m22 == matrix->m22 && dx == matrix->dx && dy == matrix->dy;
}

}  // namespace Gdiplus
