#pragma once
// Private to the drawing layer: the rows of a turned draw (TurnedDraw.h) as
// its SIMD and scalar code share them. Source positions are fixed point
// with kFractionBits fractional bits, rounded to kWeightBits for the
// weights. A sample's channels are kept in 128ths of a level, in 16 bits:
// the SIMD rows work on twice as many channels at once as in 32 bits, and
// every step rounds the way a 16-bit fixed-point multiply (x86's pmulhrsw,
// Arm's vqrdmulh) rounds, so the scalar form below gives the same bits.

#include <algorithm>
#include <cstdint>

namespace Gdiplus::detail {

inline constexpr int kFractionBits = 20;
inline constexpr int kWeightBits = 10;
inline constexpr int kToWeight = kFractionBits - kWeightBits;
inline constexpr std::int32_t kWeightOne = 1 << kWeightBits;
inline constexpr std::int32_t kHalfWeightStep = 1 << (kToWeight - 1);
inline constexpr std::int32_t kLevelShift = 7;        // channels in 128ths of a level
inline constexpr std::int32_t kOpaque = 255 << kLevelShift;  // an opaque sample's alpha
// The most 32-bit lanes a row's SIMD reaches past a span's end: its tail
// is computed in whole blocks of lanes (in a copy).
inline constexpr std::int32_t kMostLanes = 64;

// Where the rows read a source's premultiplied ARGB32 pixels: pixel (i, j)
// at origin[j * stride + i]. A lookup reads its pixel, the right neighbour
// and the two below, with i clamped to lowI..highI and j to lowJ..highJ:
// all four are in memory there, and every pixel from the clamp outwards is
// transparent, so a clamped lookup reads what an unclamped one would.
struct TurnPixels {
  const std::uint32_t* origin = nullptr;
  std::int32_t stride = 0;  // in pixels
  std::int32_t lowI = 0, highI = 0, lowJ = 0, highJ = 0;
};

// One target row: the source point of pixel x is (rowU + x * stepU, rowV +
// x * stepV) in fixed point, all within 32 bits for the row's pixels and
// kMostLanes more.
struct TurnRow {
  const TurnPixels* source;
  std::int32_t rowU, rowV, stepU, stepV;
};

// from + (to - from) * weight / 32768, rounded to nearest (halves up), for
// channels in 128ths of a level and a weight below 32768: a fixed-point
// multiply of 16 bits.
inline std::int32_t Lerp(std::int32_t from, std::int32_t to, std::int32_t weight) {
  return from + (((to - from) * weight + (1 << 14)) >> 15);
}

// Source-over of a sample channel (128ths of a level) on a target channel
// (levels), rest = kOpaque - the sample's alpha: sample + there * rest /
// 255, with 1/255 as 257/65536, rounded to a level.
inline std::uint32_t OverChannel(std::uint32_t sample, std::uint32_t there, std::uint32_t rest) {
  const std::uint32_t under = (there * 257 * rest) >> 16;
  return std::min<std::uint32_t>((sample + under + (1u << (kLevelShift - 1))) >> kLevelShift, 255);
}

// The four source pixels around a point, weighed by its position within
// them (fx, fy in 1024ths of a pixel), laid over there: each column first
// (top to bottom), then across.
inline std::uint32_t SampleOver(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                                std::uint32_t fx, std::uint32_t fy, std::uint32_t there) {
  constexpr int kToWeight15 = 15 - kWeightBits;
  const auto wx = static_cast<std::int32_t>(fx << kToWeight15), wy = static_cast<std::int32_t>(fy << kToWeight15);
  const auto level = [](std::uint32_t pixel, int shift) {
    return static_cast<std::int32_t>((pixel >> shift) & 0xFF) << kLevelShift;
  };
  std::int32_t sample[4];
  for (int c = 0; c < 4; ++c) {
    const int shift = 8 * c;
    const std::int32_t left = Lerp(level(p00, shift), level(p01, shift), wy);
    const std::int32_t right = Lerp(level(p10, shift), level(p11, shift), wy);
    sample[c] = Lerp(left, right, wx);
  }
  const auto rest = static_cast<std::uint32_t>(kOpaque - sample[3]);
  std::uint32_t out = 0;
  for (int c = 0; c < 4; ++c)
    out |= OverChannel(static_cast<std::uint32_t>(sample[c]), (there >> (8 * c)) & 0xFF, rest) << (8 * c);
  return out;
}

// Pixel x of the row drawn over there, one at a time.
inline std::uint32_t TurnPixel(const TurnRow& row, std::int32_t x, std::uint32_t there) {
  const TurnPixels& source = *row.source;
  const std::int32_t u = (row.rowU + x * row.stepU + kHalfWeightStep) >> kToWeight;
  const std::int32_t v = (row.rowV + x * row.stepV + kHalfWeightStep) >> kToWeight;
  const std::int32_t i = std::clamp(u >> kWeightBits, source.lowI, source.highI);
  const std::int32_t j = std::clamp(v >> kWeightBits, source.lowJ, source.highJ);
  const auto fx = static_cast<std::uint32_t>(u & (kWeightOne - 1)), fy = static_cast<std::uint32_t>(v & (kWeightOne - 1));
  const std::uint32_t* at = source.origin + j * source.stride + i;
  return SampleOver(at[0], at[1], at[source.stride], at[source.stride + 1], fx, fy, there);
}

// Pixels [x0, x1) of the row, in the widest SIMD the machine has.
void TurnRowSpan(const TurnRow& row, std::int32_t x0, std::int32_t x1, std::uint32_t* target);

}  // namespace Gdiplus::detail
