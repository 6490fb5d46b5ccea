#pragma once
// Private to the drawing layer: the rows of a turned draw (TurnedDraw.h) as
// its SIMD and scalar code share them. Source positions are fixed point
// with kFractionBits fractional bits, rounded to kWeightBits for the
// weights; a sample's channels are kept in 256ths of a level until the one
// rounding of source-over.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Gdiplus::detail {

inline constexpr int kFractionBits = 20;
inline constexpr int kWeightBits = 10;  // a weight times a level times a weight fits 28 bits
inline constexpr int kToWeight = kFractionBits - kWeightBits;
inline constexpr std::int32_t kWeightOne = 1 << kWeightBits;
inline constexpr std::int32_t kHalfWeightStep = 1 << (kToWeight - 1);
inline constexpr std::uint32_t kOpaque = 255u * 256u;  // an opaque sample's alpha, in 256ths of a level
inline constexpr std::int32_t kBorder = 2;             // transparent pixels around a prepared source
// The most 32-bit lanes a row's SIMD reaches past a span's end: its tail
// is computed in whole blocks of lanes (in a copy).
inline constexpr std::int32_t kMostLanes = 64;

// A source image copied once into a buffer with a transparent border of
// kBorder pixels, so that a lookup clamped into the border needs no other
// check; premultiplied ARGB32. With it, where its visible (not fully
// transparent) pixels lie, so that a draw can skip where none can show.
struct TurnSource {
  std::vector<std::uint32_t> pixels;
  std::int32_t width = 0, height = 0, stride = 0;  // the image's size; stride = width + 2 * kBorder
  bool anySeen = false;                            // false: fully transparent
  // The visible pixels' centres, in source pixels: how near and how far
  // from the image's centre, and the box [seenLeft, seenRight] x
  // [seenTop, seenBottom] they lie in.
  double nearest = 0, farthest = 0;
  double seenLeft = 0, seenTop = 0, seenRight = 0, seenBottom = 0;
};

// One target row: the source point of pixel x is (rowU + x * stepU, rowV +
// x * stepV) in fixed point, all within 32 bits for the row's pixels and
// kMostLanes more.
struct TurnRow {
  const TurnSource* source;
  std::int32_t rowU, rowV, stepU, stepV;
};

// Source-over of a sample on a target pixel, channels of the sample in
// 256ths of a level, rounded once: (n + 32640) / 65280 as (m + 1 + (m + 1) /
// 256) / 256 with m = (n + 32640) / 256, exact over every n that can come.
inline std::uint32_t OverChannel(std::uint32_t sample, std::uint32_t there, std::uint32_t rest) {
  const std::uint32_t m = ((sample * 255 + there * rest + kOpaque / 2) >> 8) + 1;
  return std::min<std::uint32_t>((m + (m >> 8)) >> 8, 255);
}

// The four source pixels around a point, weighed by its position within
// them (fx, fy in 1024ths of a pixel), laid over there.
inline std::uint32_t SampleOver(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, std::uint32_t fx,
                           std::uint32_t fy, std::uint32_t there) {
  std::uint32_t sample[4];
  for (int c = 0; c < 4; ++c) {
    const int shift = 8 * c;
    const std::uint32_t top = ((p00 >> shift) & 0xFF) * (kWeightOne - fx) + ((p10 >> shift) & 0xFF) * fx;
    const std::uint32_t bottom = ((p01 >> shift) & 0xFF) * (kWeightOne - fx) + ((p11 >> shift) & 0xFF) * fx;
    sample[c] = (top * (kWeightOne - fy) + bottom * fy + (1u << 11)) >> 12;  // 2^20ths of a level to 256ths
  }
  const std::uint32_t rest = kOpaque - sample[3];
  std::uint32_t out = 0;
  for (int c = 0; c < 4; ++c) out |= OverChannel(sample[c], (there >> (8 * c)) & 0xFF, rest) << (8 * c);
  return out;
}

// Pixels [x0, x1) of the row, in the widest SIMD the machine has.
void TurnRowSpan(const TurnRow& row, std::int32_t x0, std::int32_t x1, std::uint32_t* target);

}  // namespace Gdiplus::detail
