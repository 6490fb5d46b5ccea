#pragma once
// Raster images: 32-bit ARGB pixels (stored premultiplied) with a resolution
// in dots per inch.
//
// Bitmap sizes run from 1 x 1 up to kMaxBitmapPixels in all; a zero or
// negative side is InvalidParameter, a larger size OutOfMemory, always. A new
// bitmap is transparent black.
//
// Decoding (a bitmap from a stream) reads PNG only, with the image library's
// PNG reader; other image formats, broken or truncated data, and a header
// the reader itself refuses give UnknownImageFormat. A decoded picture has
// at most kMaxDecodedPixels pixels: a PNG declaring more is OutOfMemory, as
// a bitmap too large to make, and is refused before any pixel is decoded.
// Memory running out while decoding is OutOfMemory too. A failed decode
// leaves the bitmap without pixels. Decoding takes at most the picture's
// 32-bit pixels in memory, or twice that for a 16-bit PNG (read at 64 bits
// a pixel first), so 128 MiB at the cap.

#include <memory>

#include "platform/graphics/GdiplusBase.h"
#include "platform/graphics/GdiplusEnums.h"

namespace Gdiplus {

class Graphics;
class IStream;

// The most pixels a bitmap may have: 2^28, 1 GiB as 32-bit pixels.
inline constexpr long long kMaxBitmapPixels = 1LL << 28;

// The most pixels a decoded picture may have: 4096 x 4096, 64 MiB as 32-bit
// pixels, more than any gauge or screen shows.
inline constexpr long long kMaxDecodedPixels = 4096LL * 4096;

struct CLSID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
inline bool operator==(const CLSID& a, const CLSID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}

struct EncoderParameters;  // no encoder takes parameters here

// The encoder for a MIME type ("image/png"): 0 and the CLSID, or -1 when
// there is none.
int GetEncoderClsid(const WCHAR* mimeType, CLSID* clsid);

class Image : public GdiplusBase {
 public:
  virtual ~Image();

  // A copy owned by the caller that never changes with this image. The pixels
  // are shared until either image is drawn on, so a clone is cheap.
  Image* Clone() const;

  UINT GetWidth() const;   // 0 for an image without pixels
  UINT GetHeight() const;
  REAL GetHorizontalResolution() const;
  REAL GetVerticalResolution() const;
  PixelFormat GetPixelFormat() const;
  ImageType GetType() const;

  // Writes the image to a file with an encoder of GetEncoderClsid.
  Status Save(const WCHAR* filename, const CLSID* encoder,
              const EncoderParameters* parameters = nullptr);

 protected:
  Image();

 private:
  friend struct Bridge;
  friend class Bitmap;
  struct Impl;
  std::unique_ptr<Impl> impl;
};

class Bitmap : public Image {
 public:
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
  // Takes the resolution of the target graphics (96 DPI for the desktop).
  Bitmap(INT width, INT height, Graphics* target);
  // Decodes the stream's bytes and keeps a reference to the stream.
  explicit Bitmap(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  static Bitmap* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);

  // The colour of one pixel, not premultiplied. InvalidParameter outside the bitmap.
  Status GetPixel(INT x, INT y, Color* color) const;
  Status SetPixel(INT x, INT y, const Color& color);
  Status SetResolution(REAL xdpi, REAL ydpi);  // each above 0

 private:
  friend class Image;
  Bitmap() = default;
};

}  // namespace Gdiplus
