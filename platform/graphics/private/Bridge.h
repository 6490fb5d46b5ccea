#pragma once
// Private to the drawing layer: the Qt objects behind its classes and the
// conversions between the two worlds.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/graphics/Gdiplus.h"
#include "platform/graphics/private/TurnSourceCache.h"

class QPaintDevice;

namespace Gdiplus {

struct Image::Impl {
  std::shared_ptr<QImage> pixels;  // shared with graphics drawing on it
  REAL dpiX = 96;
  REAL dpiY = 96;
  PixelFormat format = PixelFormat32bppARGB;
  IStream* stream = nullptr;  // the stream decoded from, kept alive with the image
  detail::TurnSourceCache turnSource;  // the pixels as turned draws read them
  ~Impl();
};

namespace detail {
// A path as GDI+ keeps it (its points, each with a type) and as the painter
// draws it. The painter drops zero-length segments; the points keep them.
enum PathPointType : BYTE { PointStart = 0, PointLine = 1, PointBezier = 3, PointClose = 0x80 };
struct PathData {
  QPainterPath path;
  std::vector<PointF> points;
  std::vector<BYTE> types;
};
}  // namespace detail

struct GraphicsPath::Impl {
  detail::PathData data;
  bool figureOpen = false;  // the last figure can still be extended
};

struct Font::Impl {
  QFont font;               // family, weight and style; its size is set per device
  double emPixels = 12;     // em height in pixels
  double ascentPerEm = 1;   // the face's Windows ascent / em
  double cellPerEm = 1;     // the face's Windows (ascent + descent) / em
};

namespace detail {
struct PathGradientData {
  PathData outline;  // in world coordinates
  ARGB centerColor = Color::Black;
  PointF centerPoint;
  std::vector<ARGB> surroundColors{Color::White};
  INT pointCount = 0;
};
}  // namespace detail

inline bool IsFinite(REAL v) { return std::isfinite(v); }
inline bool IsFinite(const RectF& r) {
  return IsFinite(r.X) && IsFinite(r.Y) && IsFinite(r.Width) && IsFinite(r.Height);
}
inline bool IsFinite(const PointF& p) { return IsFinite(p.X) && IsFinite(p.Y); }

inline QColor ToQColor(ARGB argb) { return QColor::fromRgba(argb); }

// The colour a share t (0..1) of the way from a to b, channel by channel.
inline ARGB Blend(ARGB a, ARGB b, double t) {
  ARGB out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    out |= static_cast<ARGB>(std::lround(x + (y - x) * t)) << shift;
  }
  return out;
}
inline QRectF ToQRectF(const RectF& r) { return QRectF(r.X, r.Y, r.Width, r.Height); }
inline double DotsPerInch(int dotsPerMeter) {
  // A file may claim any resolution; one no bitmap could have counts as 96.
  if (dotsPerMeter <= 0 || dotsPerMeter > 1e6 / 0.0254) return 96;
  // PNG and Qt keep whole dots per metre: 3780 stands for 96 DPI.
  double dpi = dotsPerMeter * 0.0254;
  double whole = std::round(dpi);
  return std::fabs(dpi - whole) < 0.05 ? whole : dpi;
}
inline int DotsPerMeter(double dpi) { return static_cast<int>(std::lround(dpi / 0.0254)); }

struct Bridge {
  static QTransform ToQTransform(const Matrix& m) {
    return QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy);
  }
  static void Assign(Matrix& m, const QTransform& t) {
    m.m11 = t.m11();
    m.m12 = t.m12();
    m.m21 = t.m21();
    m.m22 = t.m22();
    m.dx = t.dx();
    m.dy = t.dy();
  }

  static Image::Impl& Of(const Image& image) { return *image.impl; }
  static const QImage* Pixels(const Image& image) { return image.impl->pixels.get(); }
  static detail::TurnSourceCache& TurnSource(const Image& image) { return image.impl->turnSource; }
  static const detail::PathData& Of(const GraphicsPath& path) { return path.impl->data; }
  static const Font::Impl& Of(const Font& font) { return *font.impl; }
  static const detail::PathGradientData& Of(const PathGradientBrush& brush) { return *brush.impl; }
  static const std::vector<BYTE>& Bytes(const IStream& stream) { return stream.bytes; }

  // The painter brush of a solid or linear-gradient brush, in world coordinates.
  static QBrush ToQBrush(const SolidBrush& brush) { return QBrush(ToQColor(brush.color.GetValue())); }
  static QBrush ToQBrush(const LinearGradientBrush& brush);
  // The painter brush of a solid or linear-gradient brush; no brush for a
  // path gradient, which has none (it is filled by FillPathGradient).
  static QBrush ToQBrush(const Brush& brush);
  static QPen ToQPen(const Pen& pen);
  // Broken objects are refused wherever they are handed in.
  static bool IsBroken(const GdiplusBase& object) { return object.Broken() != Ok; }
  static bool IsUsable(const Pen& pen) { return pen.valid && !IsBroken(pen); }
  static bool IsUsable(const Brush& brush);
  // The font at its pixel size on the given device.
  static QFont ToQFont(const Font& font, const QPaintDevice* device);
};

}  // namespace Gdiplus
