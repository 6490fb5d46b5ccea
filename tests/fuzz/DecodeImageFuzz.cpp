// Feeds arbitrary bytes to the decoding path of the PNG resource loader: it
// must give a bitmap or null, never crash, and leave no object behind.

#include <cstdint>
#include <cstdlib>

#include "toolkit/Images.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const long before = Gdiplus::LiveObjectCount();
  {
    const std::unique_ptr<Gdiplus::Bitmap> bitmap = GaugeV3::DecodeImage(data, size);
    if (bitmap != nullptr && (bitmap->GetWidth() == 0 || bitmap->GetHeight() == 0)) std::abort();
  }
  if (Gdiplus::LiveObjectCount() != before) std::abort();
  return 0;
}
