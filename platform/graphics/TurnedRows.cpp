// The turned-image kernel's rows in SIMD (Google Highway, chosen for the
// machine at run time): the same arithmetic as TurnedDraw.cpp's scalar
// pixel, lane by lane, so that both give the same pixels bit for bit.

#include <algorithm>
#include <cstring>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graphics/TurnedRows.cpp"
#include "hwy/foreach_target.h"  // before highway.h: compiles this file once per target
#include "hwy/highway.h"
#include "platform/graphics/private/TurnedRows.h"

HWY_BEFORE_NAMESPACE();
namespace Gdiplus::detail::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

void TurnRowLanes(const TurnRow& row, std::int32_t x0, std::int32_t x1, std::uint32_t* target) {
  const hn::ScalableTag<std::int32_t> d;
  const hn::RebindToUnsigned<decltype(d)> du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(d));
  const std::uint32_t* pixels = row.source->pixels.data();
  static_assert(HWY_MAX_BYTES / sizeof(std::int32_t) <= kMostLanes);
  HWY_ALIGN std::int32_t indexes[kMostLanes];
  HWY_ALIGN std::uint32_t topPairs[2 * kMostLanes], bottomPairs[2 * kMostLanes];
  const std::int32_t stride = row.source->stride;
  const auto iota = hn::Iota(d, 0);
  const auto half = hn::Set(d, kHalfWeightStep), weightMask = hn::Set(d, kWeightOne - 1), one = hn::Set(d, kWeightOne);
  const auto lowest = hn::Set(d, -kBorder), highestI = hn::Set(d, row.source->width),
             highestJ = hn::Set(d, row.source->height), border = hn::Set(d, kBorder), strideV = hn::Set(d, stride);
  const auto byteMask = hn::Set(du, 0xFFu);
  const auto opaque = hn::Set(d, static_cast<std::int32_t>(kOpaque)), roundHalf = hn::Set(d, static_cast<std::int32_t>(kOpaque / 2));
  const auto rounding = hn::Set(d, 1 << 11), oneI = hn::Set(d, 1), scale = hn::Set(d, 255);
  // Pixels [x, x + lanes) of the row, drawn over pixels at out.
  const auto block = [&](std::int32_t x, std::uint32_t* out) {
    const auto xs = hn::Add(hn::Set(d, x), iota);
    const auto u = hn::ShiftRight<kToWeight>(hn::Add(hn::Add(hn::Set(d, row.rowU), hn::Mul(xs, hn::Set(d, row.stepU))), half));
    const auto v = hn::ShiftRight<kToWeight>(hn::Add(hn::Add(hn::Set(d, row.rowV), hn::Mul(xs, hn::Set(d, row.stepV))), half));
    const auto i = hn::Min(hn::Max(hn::ShiftRight<kWeightBits>(u), lowest), highestI);
    const auto j = hn::Min(hn::Max(hn::ShiftRight<kWeightBits>(v), lowest), highestJ);
    const auto fx = hn::And(u, weightMask), fy = hn::And(v, weightMask);
    const auto gx = hn::Sub(one, fx), gy = hn::Sub(one, fy);
    // Each lane's two pixels of a source row are neighbours: one 64-bit
    // load per row fetches both, faster than a gather per pixel.
    // Locals, so that the stores below cannot be taken to change them.
    const std::uint32_t* const from = pixels;
    std::int32_t* const at = indexes;
    std::uint32_t* const topRow = topPairs;
    std::uint32_t* const bottomRow = bottomPairs;
    const std::int32_t count = lanes, below = stride;
    hn::Store(hn::Add(hn::Mul(hn::Add(j, border), strideV), hn::Add(i, border)), d, at);
    for (std::int32_t k = 0; k < count; ++k) {
      std::uint64_t pair[2];
      std::memcpy(&pair[0], from + at[k], 8);
      std::memcpy(&pair[1], from + at[k] + below, 8);
      std::memcpy(topRow + 2 * k, &pair[0], 8);
      std::memcpy(bottomRow + 2 * k, &pair[1], 8);
    }
    hn::Vec<decltype(du)> p00, p10, p01, p11;
    hn::LoadInterleaved2(du, topRow, p00, p10);
    hn::LoadInterleaved2(du, bottomRow, p01, p11);
    // A transparent sample leaves the target as it is.
    if (hn::AllTrue(du, hn::Eq(hn::Or(hn::Or(p00, p10), hn::Or(p01, p11)), hn::Zero(du)))) return;
    const auto there = hn::BitCast(du, hn::LoadU(d, reinterpret_cast<const std::int32_t*>(out)));
    const auto channel = [&](auto pixel, int shift) {
      return hn::BitCast(d, hn::And(hn::ShiftRightSame(pixel, shift), byteMask));
    };
    // The sample's alpha first: every channel's source-over needs it.
    const auto sampleOf = [&](int shift) {
      const auto top = hn::Add(hn::Mul(channel(p00, shift), gx), hn::Mul(channel(p10, shift), fx));
      const auto bottom = hn::Add(hn::Mul(channel(p01, shift), gx), hn::Mul(channel(p11, shift), fx));
      return hn::ShiftRight<12>(hn::Add(hn::Add(hn::Mul(top, gy), hn::Mul(bottom, fy)), rounding));
    };
    const auto alpha = sampleOf(24);
    const auto rest = hn::Sub(opaque, alpha);
    auto drawn = hn::Zero(du);
    for (int shift = 0; shift < 32; shift += 8) {
      const auto sample = shift == 24 ? alpha : sampleOf(shift);
      const auto n = hn::Add(hn::Add(hn::Mul(sample, scale), hn::Mul(channel(there, shift), rest)), roundHalf);
      // n / 65280 = (n / 256) / 255, each rounded down; the second exactly by its +1 form.
      const auto m = hn::Add(hn::ShiftRight<8>(n), oneI);
      const auto q = hn::Min(hn::ShiftRight<8>(hn::Add(m, hn::ShiftRight<8>(m))), hn::Set(d, 255));
      drawn = hn::Or(drawn, hn::ShiftLeftSame(hn::BitCast(du, q), shift));
    }
    hn::StoreU(hn::BitCast(d, drawn), d, reinterpret_cast<std::int32_t*>(out));
  };
  std::int32_t x = x0;
  for (; x + lanes <= x1; x += lanes) block(x, target + x);
  if (x == x1) return;
  // The tail through a whole block of lanes on a copy: the lanes past the
  // row's end compute pixels nobody keeps.
  HWY_ALIGN std::uint32_t tail[kMostLanes] = {};
  std::copy(target + x, target + x1, tail);
  block(x, tail);
  std::copy(tail, tail + (x1 - x), target + x);
}

}  // namespace Gdiplus::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace Gdiplus::detail {

HWY_EXPORT(TurnRowLanes);

void TurnRowSpan(const TurnRow& row, std::int32_t x0, std::int32_t x1, std::uint32_t* target) {
  HWY_DYNAMIC_DISPATCH(TurnRowLanes)(row, x0, x1, target);
}

}  // namespace Gdiplus::detail
#endif
