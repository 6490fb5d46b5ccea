// The turned-image kernel's SIMD rows, built for another machine (64-bit
// Arm, run under emulation) without Qt or GoogleTest: every row of random
// sources, places, turns and spans must equal the scalar pixel bit for bit,
// the arithmetic the kernel's own tests hold to a double-precision
// reference. Exits non-zero on the first difference.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

#include "hwy/highway.h"
#include "platform/graphics/private/TurnedRows.h"

namespace {

using namespace Gdiplus::detail;

enum class Fill { Opaque, Translucent, Sparse, Clear };

// A source of width x height premultiplied pixels (opaque or translucent
// noise up to its edges, noise on one pixel in nine, or nothing) in memory
// with a transparent margin of two pixels, read as the drawing layer reads
// a bordered copy (clamped to the margin) or an image with that margin
// (clamped to what shows).
struct Source {
  std::vector<std::uint32_t> memory;
  TurnPixels pixels;
};

Source Make(int width, int height, Fill fill, bool inPlace, std::mt19937 &random) {
  constexpr int kMargin = 2;
  Source source;
  const int stride = width + 2 * kMargin;
  source.memory.assign(static_cast<std::size_t>(stride) * (height + 2 * kMargin), 0);
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t alpha = fill == Fill::Opaque ? 255 : random() & 0xFF;
      if (fill == Fill::Clear || (fill == Fill::Sparse && random() % 9 != 0)) alpha = 0;
      std::uint32_t pixel = alpha << 24;
      for (int c = 0; c < 3; ++c) pixel |= (alpha == 0 ? 0 : random() % (alpha + 1)) << (8 * c);
      source.memory[(y + kMargin) * stride + x + kMargin] = pixel;
      if (pixel == 0) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  const std::uint32_t *origin = source.memory.data() + kMargin * stride + kMargin;
  if (inPlace && right >= 0)
    source.pixels = {origin, stride, left - kMargin, right + 1, top - kMargin, bottom + 1};
  else
    source.pixels = {origin, stride, -kMargin, width, -kMargin, height};
  return source;
}

}  // namespace

int main() {
  std::mt19937 random(20261216);
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{1, 1}, {13, 7}, {61, 47}, {282, 244}};
  const Fill fills[] = {Fill::Opaque, Fill::Translucent, Fill::Sparse, Fill::Clear};
  long rows = 0;
  for (const Size &size : sizes)
    for (const Fill fill : fills) {
      for (const bool inPlace : {false, true}) {
        const Source source = Make(size.width, size.height, fill, inPlace, random);
        for (int trial = 0; trial < 200; ++trial) {
          // A row through or beside the source at a random turn, as a draw
          // would set it up: positions in 2^20ths of a source pixel.
          const double angle = std::uniform_real_distribution<double>(0, 2 * std::numbers::pi)(random);
          const double startU = std::uniform_real_distribution<double>(-20, size.width + 20)(random);
          const double startV = std::uniform_real_distribution<double>(-20, size.height + 20)(random);
          const double one = 1 << kFractionBits;
          const TurnRow row{&source.pixels, static_cast<std::int32_t>(std::lround(startU * one)),
                            static_cast<std::int32_t>(std::lround(startV * one)),
                            static_cast<std::int32_t>(std::lround(std::cos(angle) * one)),
                            static_cast<std::int32_t>(std::lround(-std::sin(angle) * one))};
          const int x0 = static_cast<int>(random() % 40), x1 = x0 + static_cast<int>(random() % 300);
          std::vector<std::uint32_t> lanes(static_cast<std::size_t>(x1) + 1), scalar;
          for (std::uint32_t &pixel : lanes) pixel = 0xFF000000u | (random() & 0xFFFFFFu);
          if (trial % 3 == 0)
            for (std::uint32_t &pixel : lanes) pixel = random();  // not premultiplied: still the same bits
          scalar = lanes;
          TurnRowSpan(row, x0, x1, lanes.data());
          for (int x = x0; x < x1; ++x) scalar[x] = TurnPixel(row, x, scalar[x]);
          for (int x = 0; x <= x1; ++x)
            if (lanes[x] != scalar[x]) {
              std::printf(
                  "%s: %d x %d source, fill %d, trial %d, pixel %d of "
                  "[%d, %d): lanes %08x, scalar %08x\n",
                  hwy::TargetName(HWY_TARGET), size.width, size.height, static_cast<int>(fill), trial, x, x0, x1,
                  lanes[x], scalar[x]);
              return 1;
            }
          ++rows;
        }
      }
    }
  std::printf("%s: %ld rows equal to the scalar pixels\n", hwy::TargetName(HWY_TARGET), rows);
  return 0;
}
