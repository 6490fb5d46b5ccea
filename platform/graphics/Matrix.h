#pragma once
// A 3x2 affine matrix acting on row vectors: (x, y, 1) x M. The elements are
//   | m11 m12 0 |
//   | m21 m22 0 |
//   | dx  dy  1 |
// An operation given with MatrixOrderPrepend happens before the matrix's
// present transform, one with MatrixOrderAppend after it. Rotations are in
// degrees, positive clockwise on the screen (y down); multiples of 90 degrees
// are exact.

#include "platform/graphics/GdiplusBase.h"
#include "platform/graphics/GdiplusEnums.h"

namespace Gdiplus {

class Matrix : public GdiplusBase {
 public:
  Matrix();  // the identity
  Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
  ~Matrix();

  Matrix* Clone() const;  // a new matrix owned by the caller

  // Writes m11, m12, m21, m22, dx, dy.
  Status GetElements(REAL* elements) const;
  Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
  REAL OffsetX() const;
  REAL OffsetY() const;

  Status Reset();
  Status Multiply(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
  Status Translate(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend);
  Status Scale(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend);
  Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
  Status RotateAt(REAL angle, const PointF& center, MatrixOrder order = MatrixOrderPrepend);
  Status Invert();  // InvalidParameter when the matrix is singular

  Status TransformPoints(PointF* points, INT count = 1) const;

  BOOL IsIdentity() const;
  BOOL IsInvertible() const;
  BOOL Equals(const Matrix* matrix) const;

 private:
  friend struct Bridge;
  // Kept in double precision so that chains of steps do not drift.
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  Status Combine(const double op[6], MatrixOrder order);
};

}  // namespace Gdiplus
