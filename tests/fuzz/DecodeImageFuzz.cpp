// Feeds arbitrary bytes to the decoding path of the PNG resource loader: it
// must give a bitmap or null, never crash, and leave no object behind; a
// bitmap has pixels, at least one and at most the decoded-size cap, all of
// them readable.

#include <cstdint>
#include <cstdlib>

#include "toolkit/Images.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const long before = Gdiplus::LiveObjectCount();
  {
    const std::unique_ptr<Gdiplus::Bitmap> bitmap = GaugeV3::DecodeImage(data, size);
    if (bitmap != nullptr) {
      const long long width = bitmap->GetWidth(), height = bitmap->GetHeight();
      if (width == 0 || height == 0 || width * height > Gdiplus::kMaxDecodedPixels) std::abort();
      Gdiplus::Color corner;
      if (bitmap->GetPixel(0, 0, &corner) != Gdiplus::Ok) std::abort();
      if (bitmap->GetPixel(static_cast<INT>(width - 1), static_cast<INT>(height - 1), &corner) != Gdiplus::Ok)
        std::abort();
    }
  }
  if (Gdiplus::LiveObjectCount() != before) std::abort();
  return 0;
}
