#pragma once
// Private to the drawing layer: PNG bytes to the layer's pixels (32-bit ARGB,
// premultiplied), by the image library's PNG reader, within the decoded-size
// cap of Image.h (kMaxDecodedPixels).

#include <QImage>
#include <cstddef>

#include "platform/graphics/GdiplusBase.h"

namespace Gdiplus::detail {

struct DecodedPng {
  QImage pixels;          // Format_ARGB32_Premultiplied, with the PNG's resolution
  bool hasAlpha = false;  // the PNG itself has transparency
};

// Ok and the picture, or:
//   not PNG, broken or truncated data, a header the
//   reader refuses                                      UnknownImageFormat
//   more than kMaxDecodedPixels declared (refused
//   before any pixel is allocated)                      OutOfMemory
//   memory running out while decoding or converting     OutOfMemory
// On failure the picture is left empty. size may be 0 (data then unused).
Status DecodePng(const BYTE* data, std::size_t size, DecodedPng& decoded);

}  // namespace Gdiplus::detail
