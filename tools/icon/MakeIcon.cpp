// Draws the application icon: a small heading indicator seen head-on, a
// slate bezel around a dark face with a white scale every 10 degrees, a red
// heading index at the top and an amber aircraft in the middle. One list of
// filled circles and polygons in a 256 x 256 design square is written both as
// the scalable picture (SVG) and, through the drawing layer, as PNG pictures
// of every size the desktop asks for.
//
// Regenerate the committed pictures with
//   cmake --build build --target make_icon
//   build/tools/icon/make_icon app/resources/icon

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <variant>
#include <vector>

#include "platform/graphics/Gdiplus.h"

using namespace Gdiplus;

namespace {

constexpr REAL kDesign = 256;  // the design square's side
constexpr REAL kCentre = kDesign / 2;
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct Circle {
  REAL radius;  // about the centre
  ARGB color;
};
struct Polygon {
  std::vector<PointF> points;
  ARGB color;
};
using Shape = std::variant<Circle, Polygon>;

// A thin bar along a radius, from inner to outer, turned by degrees
// clockwise from straight up.
Polygon Tick(REAL degrees, REAL inner, REAL outer, REAL width, ARGB color) {
  const double turn = degrees * std::numbers::pi / 180;
  const auto at = [&](REAL along, REAL across) {
    return PointF(static_cast<REAL>(kCentre + along * std::sin(turn) + across * std::cos(turn)),
                  static_cast<REAL>(kCentre - along * std::cos(turn) + across * std::sin(turn)));
  };
  return {{at(inner, -width / 2), at(outer, -width / 2), at(outer, width / 2), at(inner, width / 2)}, color};
}

// The aircraft, nose up: the right half from the nose to the tail, as
// offsets from the centre line; the left half mirrors it.
Polygon Aircraft(ARGB color) {
  const std::vector<PointF> rightHalf = {{0, 66},  {5, 74},    {7, 90},    {7, 112}, {70, 136}, {70, 148},
                                         {7, 138}, {6, 164},   {28, 178},  {28, 188}, {4, 183},  {0, 190}};
  Polygon aircraft{{}, color};
  for (const PointF& p : rightHalf) aircraft.points.emplace_back(kCentre + p.X, p.Y);
  for (auto it = rightHalf.rbegin() + 1; it != rightHalf.rend() - 1; ++it)
    aircraft.points.emplace_back(kCentre - it->X, it->Y);
  return aircraft;
}

std::vector<Shape> IconShapes() {
  constexpr ARGB kBezel = 0xFF3A4550, kFace = 0xFF1B2127, kScale = 0xFFE8ECEF, kIndex = 0xFFE83535,
                 kAircraftColor = 0xFFF2A81D;
  std::vector<Shape> shapes = {Circle{124, kBezel}, Circle{110, kFace}};
  for (int degrees = 0; degrees < 360; degrees += 10) {
    const bool major = degrees % 30 == 0;
    shapes.emplace_back(Tick(static_cast<REAL>(degrees), major ? 80 : 92, 106, major ? 8 : 4, kScale));
  }
  shapes.emplace_back(Polygon{{{116, 16}, {140, 16}, {128, 40}}, kIndex});
  shapes.emplace_back(Aircraft(kAircraftColor));
  return shapes;
}

std::string Hex(ARGB color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", color & 0xFFFFFFu);
  return text;
}

std::string Svg(const std::vector<Shape>& shapes) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
  for (const Shape& shape : shapes) {
    if (const auto* circle = std::get_if<Circle>(&shape)) {
      svg += "  <circle cx=\"128\" cy=\"128\" r=\"" + std::to_string(static_cast<int>(circle->radius)) +
             "\" fill=\"" + Hex(circle->color) + "\"/>\n";
    } else {
      const auto& polygon = std::get<Polygon>(shape);
      std::string points;
      for (const PointF& p : polygon.points) {
        char pair[40];
        std::snprintf(pair, sizeof pair, "%s%.2f,%.2f", points.empty() ? "" : " ", p.X, p.Y);
        points += pair;
      }
      svg += "  <polygon points=\"" + points + "\" fill=\"" + Hex(polygon.color) + "\"/>\n";
    }
  }
  return svg + "</svg>\n";
}

bool SavePng(const std::vector<Shape>& shapes, int size, const QString& file) {
  Bitmap picture(size, size);
  {
    Graphics g(&picture);
    g.SetSmoothingMode(SmoothingModeHighQuality);
    g.SetPixelOffsetMode(PixelOffsetModeHalf);  // design coordinates are pixel edges, as in SVG
    Matrix scale(size / kDesign, 0, 0, size / kDesign, 0, 0);
    g.SetTransform(&scale);
    for (const Shape& shape : shapes) {
      if (const auto* circle = std::get_if<Circle>(&shape)) {
        SolidBrush brush{Color(circle->color)};
        g.FillEllipse(&brush, RectF(kCentre - circle->radius, kCentre - circle->radius, 2 * circle->radius,
                                    2 * circle->radius));
      } else {
        const auto& polygon = std::get<Polygon>(shape);
        SolidBrush brush{Color(polygon.color)};
        GraphicsPath outline;
        outline.AddPolygon(polygon.points.data(), static_cast<INT>(polygon.points.size()));
        g.FillPath(&brush, &outline);
      }
    }
  }
  CLSID png{};
  const std::wstring name = file.toStdWString();
  return GetEncoderClsid(L"image/png", &png) == 0 && picture.Save(name.c_str(), &png) == Ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon OUTPUT_FOLDER\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists() && !QDir().mkpath(folder.path())) return 1;
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  if (GdiplusStartup(&token, &input, nullptr) != Ok) return 1;
  bool written = true;
  {
    const std::vector<Shape> shapes = IconShapes();
    QFile svg(folder.filePath(QStringLiteral("orvane.svg")));
    const std::string text = Svg(shapes);
    written = svg.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              svg.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    for (int size : kSizes)
      written = SavePng(shapes, size, folder.filePath(QStringLiteral("orvane-%1.png").arg(size))) && written;
  }
  GdiplusShutdown(token);
  return written ? 0 : 1;
}
