// The turned-image kernel's SIMD rows, built for another machine (64-bit
// Arm, run under emulation) without Qt or GoogleTest: every row of random
// sources, places, turns and spans must equal the scalar pixel bit for bit,
// the arithmetic the kernel's own tests hold to a double-precision
// reference. Exits non-zero on the first difference, or when the vectors
// are not as wide as the first argument (in 32-bit lanes) says.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

#include "hwy/highway.h"
#include "platform/graphics/private/TurnedRows.h"

HWY_BEFORE_NAMESPACE();
namespace check::HWY_NAMESPACE {
std::size_t LanesOf32Bits() { return hwy::HWY_NAMESPACE::Lanes(hwy::HWY_NAMESPACE::ScalableTag<std::int32_t>()); }
}  // namespace check::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

namespace {

using namespace Gdiplus::detail;

enum class Fill { Opaque, Translucent, Sparse, Clear };

constexpr int kMargin = 2;

// A source of width x height premultiplied pixels (opaque or translucent
// noise up to its edges, noise on one pixel in nine, or nothing) framed by
// exactly kMargin transparent pixels, then a row of opaque white that no
// lookup may reach. Read two ways, as the drawing layer reads sources: as a
// copy with a border (lookups clamped into the frame) and in place (clamped
// to a margin around what shows).
struct Source {
  std::vector<std::uint32_t> memory;
  TurnPixels bordered, inPlace;
};

Source Make(int width, int height, Fill fill, std::mt19937& random) {
  Source source;
  const int stride = width + 2 * kMargin, rows = height + 2 * kMargin;
  source.memory.assign(static_cast<std::size_t>(stride) * rows, 0);
  source.memory.resize(source.memory.size() + stride, 0xFFFFFFFFu);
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
  const std::uint32_t* origin = source.memory.data() + kMargin * stride + kMargin;
  source.bordered = {origin, stride, -kMargin, width, -kMargin, height};
  source.inPlace = right < 0 ? source.bordered
                             : TurnPixels{origin, stride, left - kMargin, right + 1, top - kMargin, bottom + 1};
  return source;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t lanes = check::HWY_NAMESPACE::LanesOf32Bits();
  if (argc > 1 && lanes != std::strtoul(argv[1], nullptr, 10)) {
    std::printf("%s: %zu lanes of 32 bits, not %s\n", hwy::TargetName(HWY_TARGET), lanes, argv[1]);
    return 1;
  }
  std::mt19937 random(20261216);
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{1, 1}, {13, 7}, {61, 47}, {282, 244}};
  const Fill fills[] = {Fill::Opaque, Fill::Translucent, Fill::Sparse, Fill::Clear};
  long rows = 0;
  for (const Size& size : sizes)
    for (const Fill fill : fills) {
      const Source source = Make(size.width, size.height, fill, random);
      for (int trial = 0; trial < 400; ++trial) {
        // A row through or beside the source at a random turn, as a draw
        // would set it up: positions in 2^20ths of a source pixel.
        const double angle = std::uniform_real_distribution<double>(0, 2 * std::numbers::pi)(random);
        const double startU = std::uniform_real_distribution<double>(-20, size.width + 20)(random);
        const double startV = std::uniform_real_distribution<double>(-20, size.height + 20)(random);
        const double one = 1 << kFractionBits;
        const std::int32_t rowU = static_cast<std::int32_t>(std::lround(startU * one));
        const std::int32_t rowV = static_cast<std::int32_t>(std::lround(startV * one));
        const std::int32_t stepU = static_cast<std::int32_t>(std::lround(std::cos(angle) * one));
        const std::int32_t stepV = static_cast<std::int32_t>(std::lround(-std::sin(angle) * one));
        const TurnRow bordered{&source.bordered, rowU, rowV, stepU, stepV};
        const TurnRow inPlace{&source.inPlace, rowU, rowV, stepU, stepV};
        const int x0 = static_cast<int>(random() % 40), x1 = x0 + static_cast<int>(random() % 300);
        std::vector<std::uint32_t> scalar(static_cast<std::size_t>(x1) + 1);
        for (std::uint32_t& pixel : scalar) pixel = trial % 3 == 0 ? random() : 0xFF000000u | (random() & 0xFFFFFFu);
        std::vector<std::uint32_t> lanesBordered = scalar, lanesInPlace = scalar;
        TurnRowSpan(bordered, x0, x1, lanesBordered.data());
        TurnRowSpan(inPlace, x0, x1, lanesInPlace.data());
        for (int x = x0; x < x1; ++x) scalar[x] = TurnPixel(bordered, x, scalar[x]);
        for (int x = 0; x <= x1; ++x)
          if (lanesBordered[x] != scalar[x] || lanesInPlace[x] != scalar[x]) {
            std::printf("%s: %d x %d source, fill %d, trial %d, pixel %d of [%d, %d): lanes %08x (in place %08x), "
                        "scalar %08x\n",
                        hwy::TargetName(HWY_TARGET), size.width, size.height, static_cast<int>(fill), trial, x, x0,
                        x1, lanesBordered[x], lanesInPlace[x], scalar[x]);
            return 1;
          }
        ++rows;
      }
    }
  std::printf("%s, %zu lanes of 32 bits: %ld rows, read in place and bordered, equal to the scalar pixels\n",
              hwy::TargetName(HWY_TARGET), lanes, rows);
  return 0;
}
