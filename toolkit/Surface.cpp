#include "toolkit/Surface.h"

#include <cmath>
#include <memory>
#include <new>

using namespace Gdiplus;

namespace GaugeV3 {

GSurface::GSurface(const GSurface& other) { *this = other; }

GSurface& GSurface::operator=(const GSurface& other) {
  if (&other == this) return *this;
  Release();
  borrowed = other.borrowed;
  if (other.bitmap == nullptr) return *this;
  if (borrowed) {
    bitmap = other.bitmap;
    return *this;
  }
  std::unique_ptr<Image> copy(other.bitmap->Clone());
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
  std::unique_ptr<Graphics> screen(new (std::nothrow) Graphics(desktop));
  if (screen == nullptr) return FALSE;
  std::unique_ptr<Bitmap> created(new (std::nothrow) Bitmap(width, height, screen.get()));
  // A bitmap the layer refused is not kept: the surface stays empty.
  if (created != nullptr && created->GetLastStatus() == Ok) bitmap = created.release();
  return TRUE;
}

Graphics* GSurface::GetGraphics(SmoothingMode smoothingMode) {
  if (bitmap == nullptr) return nullptr;
  std::unique_ptr<Graphics> graphics(new (std::nothrow) Graphics(bitmap));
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

void DrawImageAt(const GSurface& surface, Graphics& graphics, double x, double y) {
  if (surface.bitmap == nullptr) return;
  const auto height = static_cast<REAL>(surface.bitmap->GetHeight());
  const auto width = static_cast<REAL>(surface.bitmap->GetWidth());
  graphics.DrawImage(surface.bitmap, static_cast<REAL>(x), static_cast<REAL>(y), width, height);
}

void DrawRotated(const PointF& centre, Graphics& graphics, const GSurface& surface, float x, float y,
                 float angle) {
  if (surface.bitmap == nullptr || !std::isfinite(angle)) return;
  Matrix turn, saved;
  graphics.GetTransform(&saved);
  turn.Translate(centre.X, centre.Y, MatrixOrderPrepend);
  turn.Rotate(angle, MatrixOrderPrepend);
  turn.Translate(-centre.X, -centre.Y, MatrixOrderPrepend);
  graphics.SetTransform(&turn);
  graphics.DrawImage(surface.bitmap, x, y);
  graphics.SetTransform(&saved);
}

}  // namespace GaugeV3
