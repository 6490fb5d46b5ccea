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
#include "hwy/cache_control.h"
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
// Source lines are fetched ahead for the pixels kRowsAhead rows below, every
// kPrefetchEvery lanes (measured best on the development machine).
constexpr std::int32_t kRowsAhead = 4, kPrefetchEvery = 2;

// Lane k: the 64 bits at from + at[k], two neighbouring pixels. Built in
// registers, half by half: written to memory and read back as one vector,
// they would wait for the stores to land.
template <class D64>
HWY_INLINE hn::Vec<D64> PairsAt(D64 d64, const std::uint32_t* from, const std::int32_t* at) {
  if constexpr (hn::MaxLanes(d64) == 1) {
    return hn::BitCast(d64, hn::LoadU(hn::Repartition<std::uint32_t, D64>(), from + at[0]));
  } else {
    const hn::Half<D64> half;
    return hn::Combine(d64, PairsAt(half, from, at + hn::MaxLanes(half)), PairsAt(half, from, at));
  }
}

// The four pixels around each lane's lookup (at[k] from origin): top left,
// top right, bottom left, bottom right.
template <class DU>
HWY_INLINE void PairsOfRows(DU du, const std::uint32_t* origin, std::int32_t stride, const std::int32_t* at,
                            hn::Vec<DU>& p00, hn::Vec<DU>& p10, hn::Vec<DU>& p01, hn::Vec<DU>& p11) {
#if HWY_HAVE_SCALABLE
  // Lane counts known only at run time: through memory.
  const std::int32_t count = static_cast<std::int32_t>(hn::Lanes(du));
  HWY_ALIGN std::uint32_t top[2 * kMostLanes], bottom[2 * kMostLanes];
  for (std::int32_t k = 0; k < count; ++k) {
    std::memcpy(top + 2 * k, origin + at[k], 8);
    std::memcpy(bottom + 2 * k, origin + at[k] + stride, 8);
  }
  hn::LoadInterleaved2(du, top, p00, p10);
  hn::LoadInterleaved2(du, bottom, p01, p11);
#else
  const hn::Repartition<std::uint64_t, DU> d64;
  const std::size_t half = hn::MaxLanes(d64);
  const auto lower = [&](const std::uint32_t* from) { return hn::BitCast(du, PairsAt(d64, from, at)); };
  const auto upper = [&](const std::uint32_t* from) { return hn::BitCast(du, PairsAt(d64, from, at + half)); };
  const auto topLow = lower(origin), topHigh = upper(origin);
  const auto bottomLow = lower(origin + stride), bottomHigh = upper(origin + stride);
  p00 = hn::ConcatEven(du, topHigh, topLow);
  p10 = hn::ConcatOdd(du, topHigh, topLow);
  p01 = hn::ConcatEven(du, bottomHigh, bottomLow);
  p11 = hn::ConcatOdd(du, bottomHigh, bottomLow);
#endif
}

void TurnRowLanes(const TurnRow& row, std::int32_t x0, std::int32_t x1, std::uint32_t* target) {
  const hn::ScalableTag<std::int32_t> d;
  const hn::RebindToUnsigned<decltype(d)> du;
  const hn::Repartition<std::int16_t, decltype(d)> d16;
  const hn::RebindToUnsigned<decltype(d16)> du16;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(d));
  static_assert(HWY_MAX_BYTES / sizeof(std::int32_t) <= kMostLanes);
  HWY_ALIGN std::int32_t indexes[kMostLanes];
  const std::uint32_t* const pixels = row.source->origin;
  const std::int32_t stride = row.source->stride;
  const auto iota = hn::Iota(d, 0);
  const auto half = hn::Set(d, kHalfWeightStep), weightMask = hn::Set(d, kWeightOne - 1);
  const auto lowI = hn::Set(d, row.source->lowI), highI = hn::Set(d, row.source->highI),
             lowJ = hn::Set(d, row.source->lowJ), highJ = hn::Set(d, row.source->highJ), strideV = hn::Set(d, stride);
  // From a pixel's source point to the same pixel's kRowsAhead rows below
  // (one row down moves it by (-stepV, stepU)), in unsigned lanes, which
  // wrap rather than overflow far from the source.
  const auto aheadU = hn::Set(du, (0u - static_cast<std::uint32_t>(row.stepV)) * kRowsAhead),
             aheadV = hn::Set(du, static_cast<std::uint32_t>(row.stepU) * kRowsAhead);
  HWY_ALIGN std::int32_t aheadIndexes[kMostLanes];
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
  const auto block = [&](std::int32_t x, std::uint32_t* out) __attribute__((always_inline)) {
    const auto xs = hn::Add(hn::Set(d, x), iota);
    const auto pointU = hn::Add(hn::Set(d, row.rowU), hn::Mul(xs, hn::Set(d, row.stepU)));
    const auto pointV = hn::Add(hn::Set(d, row.rowV), hn::Mul(xs, hn::Set(d, row.stepV)));
    const auto u = hn::ShiftRight<kToWeight>(hn::Add(pointU, half));
    const auto v = hn::ShiftRight<kToWeight>(hn::Add(pointV, half));
    const auto i = hn::Min(hn::Max(hn::ShiftRight<kWeightBits>(u), lowI), highI);
    const auto j = hn::Min(hn::Max(hn::ShiftRight<kWeightBits>(v), lowJ), highJ);
    // A frame finds the card cold: its next rows start fetching the source
    // lines they will read first while this one works.
    const auto aheadI = hn::ShiftRight<kFractionBits>(hn::BitCast(d, hn::Add(hn::BitCast(du, pointU), aheadU)));
    const auto aheadJ = hn::ShiftRight<kFractionBits>(hn::BitCast(d, hn::Add(hn::BitCast(du, pointV), aheadV)));
    hn::Store(hn::Add(hn::Mul(hn::Min(hn::Max(aheadJ, lowJ), highJ), strideV), hn::Min(hn::Max(aheadI, lowI), highI)), d,
              aheadIndexes);
    for (std::int32_t k = 0; k < lanes; k += kPrefetchEvery) {
      hwy::Prefetch(pixels + aheadIndexes[k]);
      hwy::Prefetch(pixels + aheadIndexes[k] + stride);
    }
    // Each lane's two pixels of a source row are neighbours: one 64-bit
    // load per row fetches both, faster than a gather per pixel.
    hn::Store(hn::Add(hn::Mul(j, strideV), i), d, indexes);
    hn::Vec<decltype(du)> p00, p10, p01, p11;
    PairsOfRows(du, pixels, stride, indexes, p00, p10, p01, p11);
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
  if (x1 - x0 >= lanes) {
    // The last block ends at the span's end, worked out first from the
    // target as it is: the block before it may overlap it, and then writes
    // the same pixels from the same target pixels.
    const std::int32_t lastX = x1 - lanes;
    HWY_ALIGN std::uint32_t last[kMostLanes];
    hn::Store(hn::LoadU(du, target + lastX), du, last);
    block(lastX, last);
    for (std::int32_t x = x0; x < lastX; x += lanes) block(x, target + x);
    hn::StoreU(hn::Load(du, last), du, target + lastX);
    return;
  }
  // A span shorter than a block: a whole block of lanes on a copy, the
  // lanes past the span's end computing pixels nobody keeps.
  HWY_ALIGN std::uint32_t tail[kMostLanes] = {};
  std::copy(target + x0, target + x1, tail);
  block(x0, tail);
  std::copy(tail, tail + (x1 - x0), target + x0);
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
