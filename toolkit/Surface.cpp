#include "toolkit/Surface.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "toolkit/private/MakeOrNull.h"

using namespace Gdiplus;

namespace GaugeV3 {

GSurface::GSurface(const GSurface& other) { *this = other; }

GSurface& GSurface::operator=(const GSurface& other) {
  if (&other == this) return *this;
  // A borrowing view of the bitmap this surface owns: it already shows those
  // pixels, and releasing them first would leave both pointing at nothing.
  if (other.bitmap != nullptr && other.bitmap == bitmap && !borrowed) return *this;
  Release();
  borrowed = other.borrowed;
  if (other.bitmap == nullptr) return *this;
  if (borrowed) {
    bitmap = other.bitmap;
    return *this;
  }
  std::unique_ptr<Image> copy = CloneOrNull(*other.bitmap);
  if (copy != nullptr && copy->GetLastStatus() == Ok) bitmap = copy.release();
  return *this;
}

GSurface::~GSurface() {
  if (!borrowed) delete bitmap;
}

BOOL GSurface::Create(int width, int height) {
  Release();
  const HWND desktop = GetDesktopWindow();
  if (desktop == nullptr) return FALSE;
  const std::unique_ptr<Graphics> screen = MakeOrNull<Graphics>(desktop);
  if (screen == nullptr) return FALSE;
  std::unique_ptr<Bitmap> created = MakeOrNull<Bitmap>(width, height, screen.get());
  // A bitmap the layer refused is not kept: the surface stays empty.
  if (created == nullptr || created->GetLastStatus() != Ok) return FALSE;
  bitmap = created.release();
  return TRUE;
}

Graphics* GSurface::GetGraphics(SmoothingMode smoothingMode) {
  if (bitmap == nullptr) return nullptr;
  std::unique_ptr<Graphics> graphics = MakeOrNull<Graphics>(bitmap);
  if (graphics == nullptr || graphics->GetLastStatus() != Ok) return nullptr;
  graphics->SetSmoothingMode(smoothingMode);
  return graphics.release();
}

void GSurface::Release() {
  if (borrowed)
    borrowed = FALSE;
  else
    delete bitmap;
  bitmap = nullptr;
}

namespace {

// The whole bitmap as a part.
Rect Whole(const Image& bitmap) {
  return Rect(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
}

// The part within the bitmap; empty (zero width) when they do not meet.
Rect Within(const Image& bitmap, const Rect& part) {
  const Rect whole = Whole(bitmap);
  const long long left = std::max<long long>(part.X, 0), top = std::max<long long>(part.Y, 0);
  const long long right = std::min<long long>(static_cast<long long>(part.X) + part.Width, whole.Width);
  const long long bottom = std::min<long long>(static_cast<long long>(part.Y) + part.Height, whole.Height);
  if (right <= left || bottom <= top) return Rect();
  return Rect(static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(right - left),
              static_cast<INT>(bottom - top));
}

// Draws the part of the bitmap, unscaled, where it lands when the bitmap's
// corner is at (x, y).
void DrawPart(Graphics& graphics, Image* bitmap, REAL x, REAL y, const Rect& part) {
  if (part.Width <= 0 || part.Height <= 0) return;
  const auto left = static_cast<REAL>(part.X), top = static_cast<REAL>(part.Y);
  const auto width = static_cast<REAL>(part.Width), height = static_cast<REAL>(part.Height);
  graphics.DrawImage(bitmap, RectF(x + left, y + top, width, height), left, top, width, height, UnitPixel);
}

// Sets a turn by angle about centre as the graphics' transform for the life
// of the guard, and the previous transform again afterwards.
class TurnAbout {
 public:
  TurnAbout(Graphics& graphics, const PointF& centre, float angle) : graphics(graphics) {
    graphics.GetTransform(&saved);
    Matrix turn;
    turn.Translate(centre.X, centre.Y, MatrixOrderPrepend);
    turn.Rotate(angle, MatrixOrderPrepend);
    turn.Translate(-centre.X, -centre.Y, MatrixOrderPrepend);
    graphics.SetTransform(&turn);
  }
  ~TurnAbout() { graphics.SetTransform(&saved); }
  TurnAbout(const TurnAbout&) = delete;
  TurnAbout& operator=(const TurnAbout&) = delete;

 private:
  Graphics& graphics;
  Matrix saved;
};

}  // namespace

void DrawImageAt(const GSurface& surface, Graphics& graphics, double x, double y) {
  if (surface.bitmap == nullptr) return;
  const auto height = static_cast<REAL>(surface.bitmap->GetHeight());
  const auto width = static_cast<REAL>(surface.bitmap->GetWidth());
  graphics.DrawImage(surface.bitmap, static_cast<REAL>(x), static_cast<REAL>(y), width, height);
}

void DrawImageAt(const GSurface& surface, Graphics& graphics, double x, double y, const Rect& part) {
  if (surface.bitmap == nullptr) return;
  DrawPart(graphics, surface.bitmap, static_cast<REAL>(x), static_cast<REAL>(y), Within(*surface.bitmap, part));
}

void DrawRotated(const PointF& centre, Graphics& graphics, const GSurface& surface, float x, float y,
                 float angle) {
  // A centre the matrix refuses would leave the turn about the origin.
  if (surface.bitmap == nullptr || !std::isfinite(angle) || !std::isfinite(centre.X) || !std::isfinite(centre.Y))
    return;
  const TurnAbout turn(graphics, centre, angle);
  graphics.DrawImage(surface.bitmap, x, y);
}

}  // namespace GaugeV3
