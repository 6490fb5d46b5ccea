// The heading indicator's face: its geometry and the drawing of its layers
// in its palette's colours (Palette.h), once, on the render worker.

#include "gauge/Face.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "gauge/FaceMarks.h"
#include "gauge/Gauge.h"
#include "gauge/Palette.h"
#include "gauge/ReadoutLayout.h"
#include "toolkit/Borders.h"
#include "toolkit/CircularLabels.h"
#include "toolkit/CircularTicks.h"
#include "toolkit/Fills.h"
#include "toolkit/Images.h"
#include "toolkit/Shapes.h"
#include "toolkit/Text.h"

using namespace Gdiplus;
using namespace GaugeV3;

namespace {

// Going clockwise from the bottom of the unturned card: N ends up at the top.
constexpr const wchar_t* kCardLabels = L"S,21,24,W,30,33,N,3,6,E,12,15";
constexpr const wchar_t* kFlagText = L"HDG";
constexpr int kLabelWeight = 700;
constexpr float kTickNarrowRatio = 0.6f;
constexpr int kSmallestReadoutPixels = 9;  // the marks' texts are never smaller

GFill MakeFill(int kind, ARGB from, ARGB to) {
  GFill fill;
  fill.kind = kind;
  fill.color1 = from;
  fill.color2 = to;
  return fill;
}

GBorder MakeBorder(float width, ARGB color) {
  GBorder border;
  border.style = Solid;
  border.width = width;
  border.color = color;
  return border;
}

// Sizes a shape; the painter places each copy itself.
template <class Shape>
Shape Sized(Shape shape, const SizeF& size) {
  shape.Width = size.Width;
  shape.Height = size.Height;
  shape.PlaceAt(TopLeft, size.Width, size.Height, 0, 0);
  return shape;
}

// The majors of ScalePositions(0, 360, count, subdivisions), and its minors.
struct Scale {
  std::vector<double> majors, minors;
};
Scale FullCircle(int count, int subdivisions) {
  Scale scale;
  ScalePositions(0, 360, count, subdivisions, scale.majors, scale.minors);
  return scale;
}

void PaintRow(Graphics& graphics, const RectF& bounds, const std::vector<double>& angles, const GShape& shape,
              GFill& fill, const GBorder& border) {
  GPaintCircular painter;
  painter.bounds = Position(bounds);
  painter.placement = Inside;
  painter.radialOffset = 0;
  painter.angles = angles;
  painter.Paint(graphics, shape, &fill, &border);
}

void PaintDisc(Graphics& graphics, const FaceLayout& layout, float radius, const GFill& fill) {
  const GShapeEllipse disc(CircleBounds(layout, radius));
  const std::unique_ptr<GraphicsPath> path = disc.CreatePath();
  PaintFill(fill, graphics, path.get(), disc);
}

void DrawBackground(Graphics& graphics, const FaceLayout& layout, const Palette& colours) {
  // The square is filled aliased so that its edges are whole pixels.
  const SmoothingMode saved = graphics.GetSmoothingMode();
  graphics.SetSmoothingMode(SmoothingModeDefault);
  SolidBrush square{Color(colours.background)};
  graphics.FillRectangle(&square, layout.dialSquare);
  graphics.SetSmoothingMode(saved);

  PaintDisc(graphics, layout, layout.outerBezelRadius,
            MakeFill(LinearForwardDiagonal, colours.outerBezelFrom, colours.outerBezelTo));
  PaintDisc(graphics, layout, layout.innerBezelRadius,
            MakeFill(LinearForwardDiagonal, colours.innerBezelFrom, colours.innerBezelTo));
  PaintDisc(graphics, layout, layout.faceRadius, MakeFill(LinearForwardDiagonal, colours.dialFrom, colours.dialTo));
}

void DrawCard(Graphics& graphics, const FaceLayout& layout, const Palette& colours) {
  const RectF tickCircle = CircleBounds(layout, layout.tickRadius);
  const Scale ticks = FullCircle(37, 1);
  GFill tickFill = MakeFill(LinearForwardDiagonal, colours.tickFrom, colours.tickTo);
  PaintRow(graphics, tickCircle, ticks.majors, Sized(GShapeTrapezoid(kTickNarrowRatio, Down), layout.longTick),
           tickFill, MakeBorder(1.0f, colours.tickOutline));
  PaintRow(graphics, tickCircle, ticks.minors, Sized(GShapeTrapezoid(kTickNarrowRatio, Down), layout.shortTick),
           tickFill, MakeBorder(layout.shortTickBorder, colours.tickOutline));

  GPaintStringCircular labels;
  SplitCommaList(kCardLabels, labels.labels);
  labels.angles = FullCircle(13, 0).majors;
  labels.bounds = Position(CircleBounds(layout, layout.labelRadius));
  labels.placement = Inside;
  labels.orientation = Outward;
  GFont font;
  font.color = colours.label;
  font.size = layout.labelFontSize;
  font.weight = kLabelWeight;
  labels.Paint(graphics, font);

  GFill pointerFill = MakeFill(LinearVertical, colours.pointerFrom, colours.pointerTo);
  PaintRow(graphics, tickCircle, FullCircle(9, 0).majors, Sized(GShapeTriangle(Down), layout.pointer),
           pointerFill, MakeBorder(1.0f, colours.pointerOutline));
}

// Draws the aircraft in the palette's colours and answers where it went;
// nothing without the picture.
RectF DrawOverlay(Graphics& graphics, const FaceLayout& layout, const AircraftColours& colours) {
  std::unique_ptr<Bitmap> picture = LoadPngResource();
  if (picture == nullptr) return RectF();  // the overlay stays transparent
  ApplyAircraftColours(*picture, colours);
  GSurface aircraft;
  aircraft.bitmap = picture.release();
  const RectF place = AircraftRect(layout, static_cast<int>(aircraft.bitmap->GetWidth()),
                                   static_cast<int>(aircraft.bitmap->GetHeight()));
  DrawImageFitted(place.X, place.Y, place.Width, place.Height, graphics, aircraft);
  return place;
}

// The whole pixels that a drawing within area can touch, anti-aliased edges
// and a transparent rim included.
Rect ContentAround(const RectF& area) {
  if (area.Width <= 0 || area.Height <= 0) return Rect();
  constexpr float kRim = 3;
  const float left = std::floor(area.X - kRim), top = std::floor(area.Y - kRim);
  const float right = std::ceil(area.X + area.Width + kRim), bottom = std::ceil(area.Y + area.Height + kRim);
  return Rect(static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(right - left),
              static_cast<INT>(bottom - top));
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.Width > 0 && a.Height > 0 && b.Width > 0 && b.Height > 0 && a.X < b.X + b.Width && b.X < a.X + a.Width &&
         a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// Parts laid one after the other must not lay a pixel twice: every part that
// overlaps another is folded into one box with it, into content first.
void FoldOverlapping(Rect& content, std::vector<Rect>& parts) {
  std::vector<Rect> all{content};
  all.insert(all.end(), parts.begin(), parts.end());
  for (bool folded = true; folded;) {
    folded = false;
    for (std::size_t i = 0; i < all.size() && !folded; ++i)
      for (std::size_t j = i + 1; j < all.size() && !folded; ++j)
        if (Overlap(all[i], all[j])) {
          const INT left = std::min(all[i].X, all[j].X), top = std::min(all[i].Y, all[j].Y);
          const INT right = std::max(all[i].X + all[i].Width, all[j].X + all[j].Width);
          const INT bottom = std::max(all[i].Y + all[i].Height, all[j].Y + all[j].Height);
          all[i] = Rect(left, top, right - left, bottom - top);
          all.erase(all.begin() + static_cast<std::ptrdiff_t>(j));
          folded = true;
        }
  }
  content = all.front();
  parts.assign(all.begin() + 1, all.end());
}

// Gives the layer a new bitmap and draws into it, or leaves it undrawn when no
// graphics can be had.
template <class Draw>
void BuildLayer(GSurface& layer, int width, int height, Draw draw) {
  layer.Create(width, height);
  const std::unique_ptr<Graphics> graphics(layer.GetGraphics(SmoothingModeHighQuality));
  if (graphics != nullptr) draw(*graphics);
}

}  // namespace

FaceLayout ComputeFaceLayout(int width, int height, FaceKind kind) {
  // Lengths are single precision; decimal factors apply in double precision.
  FaceLayout layout;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  layout.readoutHeight = std::round(static_cast<float>(h * 0.125));
  layout.readoutFontSize = static_cast<int>(h * 0.12);
  layout.referenceFontSize = static_cast<int>(layout.readoutFontSize * 0.6);
  layout.readoutMargin = static_cast<float>(h * 0.015);
  layout.referenceGap = static_cast<float>(layout.readoutFontSize * 0.3);
  // The dial's area: below the strip in the live face, all of it for the demo.
  const float top = kind == FaceKind::Live ? std::min(layout.readoutHeight, h) : 0;
  const float areaHeight = h - top;
  Position area(0, top, w, areaHeight);
  area.PlaceAt(TopLeft, w, areaHeight, 0, top);
  layout.centre = area.Center();
  const float r = static_cast<float>(static_cast<float>(std::min(w, areaHeight) * 0.5) * 0.98);
  const float u = 2 * r / 100;
  const auto times = [u](double factor) { return static_cast<float>(factor * u); };
  layout.radius = r;
  layout.unit = u;
  layout.dialSquare = RectF(layout.centre.X - r, layout.centre.Y - r, 2 * r, 2 * r);
  layout.outerBezelRadius = r;
  layout.innerBezelRadius = r - times(2);
  layout.faceRadius = r - times(3);
  layout.tickRadius = times(43);
  layout.longTick = SizeF(times(2), times(7));
  layout.shortTick = SizeF(times(1.5), times(5));
  layout.shortTickBorder = times(0.2);
  layout.pointer = SizeF(times(5), times(4));
  layout.labelRadius = times(36);
  layout.labelFontSize = static_cast<int>(times(8));
  layout.aircraftHeight = times(62);
  layout.headingFlag = RectF(layout.centre.X - times(36), layout.centre.Y - times(30), times(18), times(8));
  layout.lubberLine = RadialSpan{times(41), r, times(1.2)};
  layout.indexMark = RadialSpan{times(46.5), r, times(3)};
  layout.rateTick = RadialSpan{times(47.5), r, times(0.5)};
  layout.rateEndTickWidth = times(0.8);
  layout.courseMark = RadialSpan{times(42), times(46.5), times(4)};
  layout.headingBug = RadialSpan{times(43.5), times(47), times(8)};
  layout.bugNotch = SizeF(times(2.5), times(1.5));
  layout.ratePointer = RadialSpan{times(43.5), times(47), times(3)};
  return layout;
}

RectF CircleBounds(const FaceLayout& layout, float radius) {
  return RectF(layout.centre.X - radius, layout.centre.Y - radius, 2 * radius, 2 * radius);
}

RectF AircraftRect(const FaceLayout& layout, int pictureWidth, int pictureHeight) {
  const float height = layout.aircraftHeight;
  const float width = static_cast<float>(pictureWidth) * height / static_cast<float>(pictureHeight);
  return RectF(layout.centre.X - width * 0.5f, layout.centre.Y - height * 0.5f, width, height);
}

void CGauge::BuildFlag(int width, int height) {
  const FaceLayout layout = ComputeFaceLayout(width, height, faceKind);
  const RectF flag = layout.headingFlag;
  // Whole pixels, so that the layer lies on the frame as an exact copy.
  flagPlace = Point(static_cast<INT>(std::floor(flag.X)), static_cast<INT>(std::floor(flag.Y)));
  const int flagWidth = static_cast<int>(std::ceil(flag.X + flag.Width)) - flagPlace.X;
  const int flagHeight = static_cast<int>(std::ceil(flag.Y + flag.Height)) - flagPlace.Y;
  BuildLayer(flagLayer, flagWidth, flagHeight, [&](Graphics& graphics) {
    const float rim = std::max(1.0f, layout.unit * 0.5f);
    const RectF inside(flag.X - static_cast<float>(flagPlace.X) + rim * 0.5f,
                       flag.Y - static_cast<float>(flagPlace.Y) + rim * 0.5f, flag.Width - rim, flag.Height - rim);
    const Palette colours = FaceColours();
    SolidBrush field{Color(colours.flag)};
    graphics.FillRectangle(&field, inside);
    Pen marks(Color(colours.flagMarks), rim);
    graphics.DrawRectangle(&marks, inside);
    GFont font;
    font.color = colours.flagMarks;
    font.size = static_cast<int>(flag.Height * 0.8f);
    font.weight = kLabelWeight;
    DrawTextCentered(kFlagText, PointF(inside.X + inside.Width * 0.5f, inside.Y + inside.Height * 0.5f), 0, font,
                     graphics);
  });
}

void CGauge::BuildReadout(int width, int height, const HeadingReadout& readout, const NavigationReadout& marks) {
  readoutLayer.Release();
  if (readout.heading.empty() && readout.reference.empty()) return;
  const FaceLayout layout = ComputeFaceLayout(width, height, faceKind);
  BuildLayer(readoutLayer, width, static_cast<int>(std::ceil(layout.readoutHeight)), [&](Graphics& graphics) {
    GFont heading, reference;
    heading.color = reference.color = FaceColours().readout;
    heading.weight = reference.weight = kLabelWeight;
    heading.size = layout.readoutFontSize;
    reference.size = layout.referenceFontSize;
    const auto widthOf = [&graphics](const std::wstring& text, GFont& font) {
      RectF box;
      font.CreateGdiObjects(graphics);
      MeasureStringCentered(text.c_str(), PointF(0, 0), 0, font, graphics, &box);
      font.DeleteGdiObjects();
      return box.Width;
    };
    // Both on the strip's middle line, which is about the middle of the
    // digits and of the reference's capitals alike: the heading from the
    // left, the reference just after it.
    const float middle = layout.readoutHeight * 0.5f;
    const float headingWidth = widthOf(readout.heading, heading);
    const float referenceLeft = layout.readoutMargin + headingWidth + layout.referenceGap;
    const float referenceWidth = widthOf(readout.reference, reference);
    // The marks' texts in what is left of the strip, the smallest first:
    // Qt draws a large text (as outlines) to the same pixels every time only
    // once the smaller size has been drawn.
    const float marksLeft = referenceLeft + referenceWidth + (referenceWidth > 0 ? layout.referenceGap : 0);
    const RectF marksArea(marksLeft, 0, static_cast<float>(width) - layout.readoutMargin - marksLeft,
                          layout.readoutHeight);
    const std::vector<std::wstring> texts{marks.course, marks.bug, marks.rate};
    GFont secondary = reference;
    const auto secondaryWidth = [&](const std::wstring& text, int size) {
      secondary.size = size;
      return widthOf(text, secondary);
    };
    const int smallest = std::max(kSmallestReadoutPixels, layout.readoutFontSize / 3);
    if (marksArea.Width > 0)
      for (const PlacedText& placed :
           LayOutSecondaryTexts(marksArea, layout.referenceFontSize, smallest, texts, secondaryWidth)) {
        secondary.size = placed.fontSize;
        DrawTextCentered(texts[placed.index].c_str(),
                         PointF(placed.box.X + placed.box.Width * 0.5f, placed.box.Y + placed.box.Height * 0.5f), 0,
                         secondary, graphics);
      }
    DrawTextCentered(readout.reference.c_str(), PointF(referenceLeft + referenceWidth * 0.5f, middle), 0, reference,
                     graphics);
    DrawTextCentered(readout.heading.c_str(), PointF(layout.readoutMargin + headingWidth * 0.5f, middle), 0,
                     heading, graphics);
  });
}

Palette CGauge::FaceColours() const {
  return PaletteOf(faceChoice.kind, faceChoice.brightness, backgroundColor);
}

void CGauge::BuildFace(int width, int height) {
  const FaceLayout layout = ComputeFaceLayout(width, height, faceKind);
  const Palette colours = FaceColours();
  facePalette = colours;
  faceBackground = colours.background;
  BuildLayer(backgroundLayer, width, height,
             [&](Graphics& graphics) { DrawBackground(graphics, layout, colours); });
  BuildLayer(cardLayer, width, height, [&](Graphics& graphics) { DrawCard(graphics, layout, colours); });
  overlayContent = Rect();
  overlayMarks.clear();
  BuildLayer(overlayLayer, width, height, [&](Graphics& graphics) {
    overlayContent = ContentAround(DrawOverlay(graphics, layout, colours.aircraft));
    if (faceKind == FaceKind::Live) overlayMarks = DrawFixedMarks(graphics, layout, colours.indexMarks);
  });
  FoldOverlapping(overlayContent, overlayMarks);
}
