#pragma once
// Value types of the drawing layer: numbers, status codes, colours, points and
// rectangles, with GDI+'s names, fields and numeric values.
//
// Coordinates are single-precision pixels of the target with the y axis
// pointing down; a positive angle turns clockwise on the screen.

#include "platform/base/WinTypes.h"

namespace Gdiplus {

using REAL = float;
using ARGB = std::uint32_t;  // 0xAARRGGBB, not premultiplied

// The result of every call; objects also keep the last failure they saw.
enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
  ProfileNotFound = 21,
};

struct SizeF {
  REAL Width = 0;
  REAL Height = 0;
  SizeF() = default;
  SizeF(REAL width, REAL height) : Width(width), Height(height) {}
};

struct PointF {
  REAL X = 0;
  REAL Y = 0;
  PointF() = default;
  PointF(REAL x, REAL y) : X(x), Y(y) {}
  PointF operator+(const PointF& other) const { return {X + other.X, Y + other.Y}; }
  PointF operator-(const PointF& other) const { return {X - other.X, Y - other.Y}; }
  BOOL Equals(const PointF& other) const { return X == other.X && Y == other.Y; }
};

struct Point {
  INT X = 0;
  INT Y = 0;
  Point() = default;
  Point(INT x, INT y) : X(x), Y(y) {}
};

// A rectangle by its top-left corner and size. Nothing requires the size to
// be positive; the drawing calls treat a non-positive size as empty.
class RectF {
 public:
  REAL X = 0;
  REAL Y = 0;
  REAL Width = 0;
  REAL Height = 0;

  RectF() = default;
  RectF(REAL x, REAL y, REAL width, REAL height) : X(x), Y(y), Width(width), Height(height) {}
  RectF(const PointF& location, const SizeF& size)
      : X(location.X), Y(location.Y), Width(size.Width), Height(size.Height) {}

  REAL GetLeft() const { return X; }
  REAL GetTop() const { return Y; }
  REAL GetRight() const { return X + Width; }
  REAL GetBottom() const { return Y + Height; }
  void GetLocation(PointF* point) const { *point = PointF(X, Y); }
  void GetSize(SizeF* size) const { *size = SizeF(Width, Height); }
  void GetBounds(RectF* rect) const { *rect = RectF(X, Y, Width, Height); }
  BOOL IsEmptyArea() const { return Width <= 0 || Height <= 0; }
  BOOL Contains(REAL x, REAL y) const {
    return x >= X && x < X + Width && y >= Y && y < Y + Height;
  }
  BOOL Equals(const RectF& other) const {
    return X == other.X && Y == other.Y && Width == other.Width && Height == other.Height;
  }
  void Offset(REAL dx, REAL dy) {
    X += dx;
    Y += dy;
  }
  void Inflate(REAL dx, REAL dy) {
    X -= dx;
    Y -= dy;
    Width += 2 * dx;
    Height += 2 * dy;
  }
};

class Rect {
 public:
  INT X = 0;
  INT Y = 0;
  INT Width = 0;
  INT Height = 0;

  Rect() = default;
  Rect(INT x, INT y, INT width, INT height) : X(x), Y(y), Width(width), Height(height) {}
};

// A 32-bit colour, alpha first. The value is not premultiplied.
class Color {
 public:
  static constexpr int AlphaShift = 24;
  static constexpr int RedShift = 16;
  static constexpr int GreenShift = 8;
  static constexpr int BlueShift = 0;

  static constexpr ARGB Black = 0xFF000000u;
  static constexpr ARGB White = 0xFFFFFFFFu;
  static constexpr ARGB Red = 0xFFFF0000u;
  static constexpr ARGB Green = 0xFF008000u;
  static constexpr ARGB Blue = 0xFF0000FFu;
  static constexpr ARGB Transparent = 0x00FFFFFFu;

  Color() = default;  // opaque black
  Color(ARGB argb) : argb(argb) {}  // NOLINT: colours convert implicitly, as in GDI+
  Color(BYTE r, BYTE g, BYTE b) : argb(MakeARGB(255, r, g, b)) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : argb(MakeARGB(a, r, g, b)) {}

  BYTE GetA() const { return static_cast<BYTE>(argb >> AlphaShift); }
  BYTE GetR() const { return static_cast<BYTE>(argb >> RedShift); }
  BYTE GetG() const { return static_cast<BYTE>(argb >> GreenShift); }
  BYTE GetB() const { return static_cast<BYTE>(argb >> BlueShift); }
  BYTE GetAlpha() const { return GetA(); }
  BYTE GetRed() const { return GetR(); }
  BYTE GetGreen() const { return GetG(); }
  BYTE GetBlue() const { return GetB(); }
  ARGB GetValue() const { return argb; }
  void SetValue(ARGB value) { argb = value; }

  static constexpr ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return (ARGB(a) << AlphaShift) | (ARGB(r) << RedShift) | (ARGB(g) << GreenShift) |
           (ARGB(b) << BlueShift);
  }

 private:
  ARGB argb = Black;
};

}  // namespace Gdiplus
