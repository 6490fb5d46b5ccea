/*
 * Turns PNG resources of the running module into GDI+ bitmaps and draws a surface scaled into a
 * rectangle with its aspect kept. LoadPngResource finds, sizes, loads and locks the resource and
 * passes its bytes to DecodeImage, which wraps them in a memory stream for the Bitmap stream
 * constructor. DrawImageFitted takes its destination from FittedImageRect and draws the whole
 * bitmap there.
 */
#include "toolkit/Images.h"

#include "platform/resources/Resources.h"
#include "toolkit/private/MakeOrNull.h"

using namespace Gdiplus;

namespace GaugeV3 {

namespace {
constexpr const WCHAR* kPngType = L"PNG";
}  // namespace

std::unique_ptr<Bitmap> LoadPngResource() { return LoadPngResource(kAircraftPictureId); }

// The resource handles come from the module itself, so nothing here is freed; each failed step
// returns null before the next.
std::unique_ptr<Bitmap> LoadPngResource(UINT id) {
  const HRSRC resource = FindResource(nullptr, MAKEINTRESOURCE(id), kPngType);
  if (resource == nullptr) return nullptr;
  const DWORD size = SizeofResource(nullptr, resource);
  const HGLOBAL data = LoadResource(nullptr, resource);
  if (data == nullptr) return nullptr;
  return DecodeImage(static_cast<const BYTE*>(LockResource(data)), size);
}

std::unique_ptr<Bitmap> DecodeImage(const BYTE* data, std::size_t size) {
  // SHCreateMemStream takes its size as a UINT, so a size beyond 32 bits is refused rather than
  // cut short by the cast below.
  if (data == nullptr || size == 0 || size > 0xFFFFFFFFu) return nullptr;
  IStream* stream = SHCreateMemStream(data, static_cast<UINT>(size));
  if (stream == nullptr) return nullptr;
  // A Bitmap object can be made yet still fail to decode; only its last status shows that, so such
  // a bitmap is dropped.
  std::unique_ptr<Bitmap> bitmap = MakeOrNull<Bitmap>(stream);
  if (bitmap != nullptr && bitmap->GetLastStatus() != Ok) bitmap.reset();
  stream->Release();  // a decoded bitmap holds its own reference
  return bitmap;
}

RectF FittedImageRect(float width, float height, const RectF& target) {
  const float imageAspect = width / height;
  const float targetAspect = target.Width / target.Height;
  // Example: a 200 x 100 image (aspect 2) in a 100 x 100 target (aspect 1) takes the full width, a
  // height of 50, and moves down by 25.
  if (targetAspect < imageAspect) {
    const float fittedHeight = target.Width / imageAspect;
    return RectF(target.X, target.Y + (target.Height - fittedHeight) * 0.5f, target.Width, fittedHeight);
  }
  const float fittedWidth = target.Height * imageAspect;
  return RectF(target.X + (target.Width - fittedWidth) * 0.5f, target.Y, fittedWidth, target.Height);
}

void DrawImageFitted(double x, double y, double width, double height, Graphics& graphics, const GSurface& surface) {
  if (surface.bitmap == nullptr) return;
  const RectF target(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height));
  const auto pixelWidth = static_cast<REAL>(surface.bitmap->GetWidth());
  const auto pixelHeight = static_cast<REAL>(surface.bitmap->GetHeight());
  const RectF destination = FittedImageRect(pixelWidth, pixelHeight, target);

  const SmoothingMode savedSmoothing = graphics.GetSmoothingMode();
  graphics.SetSmoothingMode(SmoothingModeDefault);
  graphics.SetInterpolationMode(InterpolationModeHighQuality);
  // The source rectangle is the full bitmap in pixels, so the whole image is scaled into the
  // destination.
  graphics.DrawImage(surface.bitmap, destination, 0, 0, pixelWidth, pixelHeight, UnitPixel);
  graphics.SetSmoothingMode(savedSmoothing);
}

}  // namespace GaugeV3
