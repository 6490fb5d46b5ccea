/*
 * Raster images hold their pixels in a shared premultiplied ARGB32 QImage together with a DPI pair
 * and a reported pixel format. Bitmap constructors either make a blank image after checking size,
 * format and the pixel cap, or decode PNG bytes from a stream through DecodePng and keep a
 * reference to that stream. GetPixel and SetPixel convert between the premultiplied storage and
 * straight ARGB. Save writes PNG only, and it accepts only the CLSID that GetEncoderClsid returns.
 * An image without pixels reports a width and height of 0 and is refused by Save and by pixel
 * access.
 */
#include "platform/graphics/Image.h"

#include <cstring>
#include <cwchar>
#include <new>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Stream.h"
#include "platform/graphics/private/Bridge.h"
#include "platform/graphics/private/PngDecode.h"

namespace Gdiplus {

namespace {

// The one encoder of the layer, under the CLSID GDI+ gives its PNG encoder.
constexpr CLSID kPngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

constexpr const WCHAR* kPngMime = L"image/png";

bool IsPngMime(const WCHAR* mimeType) {
  // An exact, case-sensitive comparison; a null MIME type never matches.
  return mimeType != nullptr && std::wcscmp(mimeType, kPngMime) == 0;
}

// A transparent black image of the given size, or null when it cannot be had.
std::shared_ptr<QImage> NewPixels(INT width, INT height) {
  try {
    auto pixels = std::make_shared<QImage>(width, height, QImage::Format_ARGB32_Premultiplied);
    // QImage gives a null image when it cannot allocate, and make_shared may throw bad_alloc; both
    // end in a null result.
    if (pixels->isNull()) return nullptr;
    pixels->fill(Qt::transparent);
    return pixels;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

int GetEncoderClsid(const WCHAR* mimeType, CLSID* clsid) {
  // On failure *clsid is left unwritten, so callers must check for -1 before using it.
  if (clsid == nullptr || !IsPngMime(mimeType)) return -1;
  *clsid = kPngEncoder;
  return 0;
}

Image::Impl::~Impl() {
  // Drops the reference that the stream constructor took with AddRef.
  if (stream != nullptr) stream->Release();
}

Image::Image() : impl(std::make_unique<Impl>()) {}

Image::~Image() = default;

Image* Image::Clone() const {
  // The copy is always a Bitmap, whatever the dynamic type of this image.
  auto* copy = new Bitmap();
  if (copy->MakingFailed()) return copy;
  copy->impl->dpiX = impl->dpiX;
  copy->impl->dpiY = impl->dpiY;
  copy->impl->format = impl->format;
  if (impl->pixels) {
    // QImage shares pixels until one side writes; an image being painted on
    // is copied at once.
    copy->impl->pixels = std::make_shared<QImage>(*impl->pixels);
  } else {
    // A source without pixels gives a broken clone instead of an empty but valid image.
    copy->SetBroken(InvalidParameter);
  }
  return copy;
}

UINT Image::GetWidth() const {
  if (!impl->pixels) {
    // Records the error even though the method is const.
    SetStatus(InvalidParameter);
    return 0;
  }
  return static_cast<UINT>(impl->pixels->width());
}

UINT Image::GetHeight() const {
  if (!impl->pixels) {
    SetStatus(InvalidParameter);
    return 0;
  }
  return static_cast<UINT>(impl->pixels->height());
}

REAL Image::GetHorizontalResolution() const { return Broken() != Ok ? 0 : impl->dpiX; }
REAL Image::GetVerticalResolution() const { return Broken() != Ok ? 0 : impl->dpiY; }
PixelFormat Image::GetPixelFormat() const { return Broken() != Ok ? 0 : impl->format; }
// Decided by whether pixels exist, not by the broken status.
ImageType Image::GetType() const { return impl->pixels ? ImageTypeBitmap : ImageTypeUnknown; }

Status Image::Save(const WCHAR* filename, const CLSID* encoder, const EncoderParameters*) {
  if (Broken() != Ok) return Broken();
  if (filename == nullptr || encoder == nullptr) return SetStatus(InvalidParameter);
  // Encoders are compared by value field by field, so any CLSID other than the one GetEncoderClsid
  // hands out is refused; encoder parameters are ignored.
  if (!(*encoder == kPngEncoder)) return SetStatus(InvalidParameter);
  if (!impl->pixels) return SetStatus(InvalidParameter);
  // Any failure reported by QImage::save becomes Win32Error.
  if (!impl->pixels->save(QString::fromWCharArray(filename), "PNG")) return SetStatus(Win32Error);
  return Ok;
}

// ---- Bitmap

Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
  if (MakingFailed()) return;
  if (width <= 0 || height <= 0) {
    SetBroken(InvalidParameter);
    return;
  }
  if (format != PixelFormat32bppARGB && format != PixelFormat32bppPARGB &&
      format != PixelFormat32bppRGB) {
    SetBroken(InvalidParameter);
    return;
  }
  // The product is taken in long long because, for example, 46341 x 46341 overflows int. A size of
  // 20000 x 20000 = 4e8 exceeds 2^28 and gives OutOfMemory.
  if (static_cast<long long>(width) * height > kMaxBitmapPixels) {
    SetBroken(OutOfMemory);
    return;
  }
  impl->pixels = NewPixels(width, height);
  if (!impl->pixels) {
    SetBroken(OutOfMemory);
    return;
  }
  impl->format = format;
  // Also writes the QImage's dots-per-meter, so a saved PNG carries 96 DPI.
  SetResolution(96, 96);
}

Bitmap::Bitmap(INT width, INT height, Graphics* target) : Bitmap(width, height) {
  if (target == nullptr || Bridge::IsBroken(*target)) {
    // A bad target discards the pixels the delegated constructor made, so the bitmap reports no
    // size as well as being broken.
    impl->pixels.reset();
    SetBroken(InvalidParameter);
    return;
  }
  if (impl->pixels) SetResolution(target->GetDpiX(), target->GetDpiY());
}

Bitmap::Bitmap(IStream* stream, BOOL) {
  if (MakingFailed()) return;
  if (stream == nullptr) {
    SetBroken(InvalidParameter);
    return;
  }
  const std::vector<BYTE>& bytes = Bridge::Bytes(*stream);
  detail::DecodedPng decoded;
  const Status status = detail::DecodePng(bytes.data(), bytes.size(), decoded);
  if (status != Ok) {
    // DecodePng's own status is kept, so callers can tell an unknown format apart from an
    // oversized picture.
    SetBroken(status);
    return;
  }
  impl->dpiX = static_cast<REAL>(DotsPerInch(decoded.pixels.dotsPerMeterX()));
  impl->dpiY = static_cast<REAL>(DotsPerInch(decoded.pixels.dotsPerMeterY()));
  impl->format = decoded.hasAlpha ? PixelFormat32bppARGB : PixelFormat32bppRGB;
  impl->pixels = std::make_shared<QImage>(std::move(decoded.pixels));
  // The reference is taken only after a successful decode; ~Impl releases it.
  stream->AddRef();
  impl->stream = stream;
}

Bitmap* Bitmap::FromStream(IStream* stream, BOOL useEmbeddedColorManagement) {
  // Always returns a new object, even when decoding fails; the caller checks its status and owns
  // it.
  return new Bitmap(stream, useEmbeddedColorManagement);
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) const {
  if (Broken() != Ok) return Broken();
  if (color == nullptr || !impl->pixels) return SetStatus(InvalidParameter);
  const QImage& pixels = *impl->pixels;
  // Bounds are checked before the raw scanline read, which does no checking of its own.
  if (x < 0 || y < 0 || x >= pixels.width() || y >= pixels.height())
    return SetStatus(InvalidParameter);
  const QRgb premultiplied = reinterpret_cast<const QRgb*>(pixels.constScanLine(y))[x];
  *color = Color(static_cast<ARGB>(qUnpremultiply(premultiplied)));
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
  if (Broken() != Ok) return Broken();
  if (!impl->pixels) return SetStatus(InvalidParameter);
  QImage& pixels = *impl->pixels;
  if (x < 0 || y < 0 || x >= pixels.width() || y >= pixels.height())
    return SetStatus(InvalidParameter);
  // Premultiplied on store, so at low alpha a colour may not read back exactly.
  reinterpret_cast<QRgb*>(pixels.scanLine(y))[x] = qPremultiply(static_cast<QRgb>(color.GetValue()));
  return Ok;
}

Status Bitmap::SetResolution(REAL xdpi, REAL ydpi) {
  if (Broken() != Ok) return Broken();
  // Each resolution must be finite and in (0, 1e6]; NaN and infinity fail the IsFinite test.
  if (!IsFinite(xdpi) || !IsFinite(ydpi) || xdpi <= 0 || ydpi <= 0 || xdpi > 1e6f || ydpi > 1e6f)
    return SetStatus(InvalidParameter);
  impl->dpiX = xdpi;
  impl->dpiY = ydpi;
  if (impl->pixels) {
    impl->pixels->setDotsPerMeterX(DotsPerMeter(xdpi));
    impl->pixels->setDotsPerMeterY(DotsPerMeter(ydpi));
  }
  return Ok;
}

}  // namespace Gdiplus
