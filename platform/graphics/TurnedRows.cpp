// The turned-image kernel's rows in SIMD (Google Highway, chosen for the
// machine at run time): the same arithmetic as TurnedRows.h's scalar
// pixel, lane by lane, so that both give the same pixels bit for bit.
// Positions and weights are worked out in 32-bit lanes, one per pixel;
// channels in 16-bit lanes, two per pixel (blue and red, then green and
// alpha).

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

#if HWY_TARGET == HWY_SCALAR
// One lane of 32 bits holds no two of 16: the scalar pixel itself.
void TurnRowLanes(const TurnRow& row, std::int32_t x0, std::int32_t x1, std::uint32_t* target) {
  for (std::int32_t x = x0; x < x1; ++x) target[x] = TurnPixel(row, x, target[x]);
}
#else
void TurnRowLanes(const TurnRow& row, std::int32_t x0, std::int32_t x1, std::uint32_t* target) {
  const hn::ScalableTag<std::int32_t> d;
  const hn::RebindToUnsigned<decltype(d)> du;
  const hn::Repartition<std::int16_t, decltype(d)> d16;
  const hn::RebindToUnsigned<decltype(d16)> du16;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(d));
  static_assert(HWY_MAX_BYTES / sizeof(std::int32_t) <= kMostLanes);
  HWY_ALIGN std::int32_t indexes[kMostLanes];
  HWY_ALIGN std::uint32_t topPairs[2 * kMostLanes], bottomPairs[2 * kMostLanes];
  const std::uint32_t* const pixels = row.source->origin;
  const std::int32_t stride = row.source->stride;
  const auto iota = hn::Iota(d, 0);
  const auto half = hn::Set(d, kHalfWeightStep), weightMask = hn::Set(d, kWeightOne - 1);
  const auto lowI = hn::Set(d, row.source->lowI), highI = hn::Set(d, row.source->highI),
             lowJ = hn::Set(d, row.source->lowJ), highJ = hn::Set(d, row.source->highJ), strideV = hn::Set(d, stride);
  const auto lowByte = hn::Set(d16, 0xFF);
  const auto opaque = hn::Set(du16, static_cast<std::uint16_t>(kOpaque)),
             roundLevel = hn::Set(du16, std::uint16_t{1} << (kLevelShift - 1)), most = hn::Set(du16, 255);

  // A pixel's weight, in both of its 16-bit lanes, for the fixed-point multiply.
  const auto weightOf = [&](auto fraction) {
    const auto w = hn::ShiftLeft<15 - kWeightBits>(hn::BitCast(du, fraction));
    return hn::BitCast(d16, hn::Or(w, hn::ShiftLeft<16>(w)));
  };
  // A pixel's channels at even bytes (blue, red) and odd bytes (green,
  // alpha), each in a 16-bit lane, in 128ths of a level.
  const auto evenOf = [&](auto pixel) { return hn::ShiftLeft<kLevelShift>(hn::And(hn::BitCast(d16, pixel), lowByte)); };
  const auto oddOf = [&](auto pixel) {
    return hn::ShiftLeft<kLevelShift>(hn::BitCast(d16, hn::ShiftRight<8>(hn::BitCast(du16, pixel))));
  };
  const auto lerp = [](auto from, auto to, auto weight) {
    return hn::Add(from, hn::MulFixedPoint15(hn::Sub(to, from), weight));
  };
  // Source-over of a sample's pair of channels on the target's, as OverChannel.
  const auto over = [&](auto sample, auto there, auto rest) {
    const auto under = hn::MulHigh(hn::Or(there, hn::ShiftLeft<8>(there)), rest);  // there * 257 * rest / 65536
    return hn::Min(hn::ShiftRight<kLevelShift>(hn::Add(hn::Add(hn::BitCast(du16, sample), under), roundLevel)), most);
  };

  // Pixels [x, x + lanes) of the row, drawn over the pixels at out.
  const auto block = [&](std::int32_t x, std::uint32_t* out) {
    const auto xs = hn::Add(hn::Set(d, x), iota);
    const auto u = hn::ShiftRight<kToWeight>(hn::Add(hn::Add(hn::Set(d, row.rowU), hn::Mul(xs, hn::Set(d, row.stepU))), half));
    const auto v = hn::ShiftRight<kToWeight>(hn::Add(hn::Add(hn::Set(d, row.rowV), hn::Mul(xs, hn::Set(d, row.stepV))), half));
    const auto i = hn::Min(hn::Max(hn::ShiftRight<kWeightBits>(u), lowI), highI);
    const auto j = hn::Min(hn::Max(hn::ShiftRight<kWeightBits>(v), lowJ), highJ);
    // Each lane's two pixels of a source row are neighbours: one 64-bit
    // load per row fetches both, faster than a gather per pixel. Locals, so
    // that the stores below cannot be taken to change them.
    const std::uint32_t* const from = pixels;
    std::int32_t* const at = indexes;
    std::uint32_t* const topRow = topPairs;
    std::uint32_t* const bottomRow = bottomPairs;
    const std::int32_t count = lanes, below = stride;
    hn::Store(hn::Add(hn::Mul(j, strideV), i), d, at);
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
    const auto wx = weightOf(hn::And(u, weightMask)), wy = weightOf(hn::And(v, weightMask));
    // Each column top to bottom, then across: as SampleOver.
    const auto even = lerp(lerp(evenOf(p00), evenOf(p01), wy), lerp(evenOf(p10), evenOf(p11), wy), wx);
    const auto odd = lerp(lerp(oddOf(p00), oddOf(p01), wy), lerp(oddOf(p10), oddOf(p11), wy), wx);
    // The alpha (odd pair's upper lane) in both lanes of its pixel.
    const auto alpha = hn::ShiftRight<16>(hn::BitCast(du, odd));
    const auto rest = hn::Sub(opaque, hn::BitCast(du16, hn::Or(alpha, hn::ShiftLeft<16>(alpha))));
    const auto there = hn::BitCast(du16, hn::LoadU(du, out));
    const auto evenOut = over(even, hn::And(there, hn::BitCast(du16, lowByte)), rest);
    const auto oddOut = over(odd, hn::ShiftRight<8>(there), rest);
    hn::StoreU(hn::BitCast(du, hn::Or(evenOut, hn::ShiftLeft<8>(oddOut))), du, out);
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
#endif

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
