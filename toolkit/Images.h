#pragma once
// Loading the program's one picture resource (the aircraft symbol, PNG 130)
// and drawing a surface scaled into a rectangle with its aspect kept.

#include <cstddef>
#include <memory>

#include "platform/graphics/Gdiplus.h"
#include "toolkit/Surface.h"

namespace GaugeV3 {

inline constexpr UINT kAircraftPictureId = 130;

// The PNG resource 130 decoded into a new bitmap owned by the caller; null
// when the resource is missing or does not decode. Nothing is left allocated
// on any failure.
std::unique_ptr<Gdiplus::Bitmap> LoadPngResource();
// The same for another resource id of type "PNG".
std::unique_ptr<Gdiplus::Bitmap> LoadPngResource(UINT id);

// Decodes PNG bytes through a stream over a copy of them, which the bitmap
// keeps; null for broken, truncated or empty data, another image format, or
// a PNG of more than Gdiplus::kMaxDecodedPixels pixels (Image.h).
std::unique_ptr<Gdiplus::Bitmap> DecodeImage(const BYTE* data, std::size_t size);

// Where an image of width x height pixels lands in the target rectangle:
// the width is fitted when the rectangle is relatively narrower than the
// image, else the height (also when either ratio is not a number), centred
// along the other axis.
Gdiplus::RectF FittedImageRect(float width, float height, const Gdiplus::RectF& target);

// Draws the surface's bitmap into the FittedImageRect of (x, y, width,
// height) with high-quality interpolation, which stays set on the graphics;
// the smoothing mode is restored. An empty surface draws nothing and leaves
// the graphics alone.
void DrawImageFitted(double x, double y, double width, double height, Gdiplus::Graphics& graphics,
                     const GSurface& surface);

}  // namespace GaugeV3
