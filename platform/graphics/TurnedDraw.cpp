#include "platform/graphics/private/TurnedDraw.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "platform/graphics/private/TurnedRows.h"

namespace Gdiplus::detail {

namespace {

constexpr double kOne = static_cast<double>(std::int64_t{1} << kFractionBits);

bool Usable(const QImage& target, const QImage& source, const Turn& turn) {
  // An image drawn onto itself would read pixels already drawn.
  return target.constBits() != source.constBits() && target.format() == QImage::Format_ARGB32_Premultiplied &&
         source.format() == QImage::Format_ARGB32_Premultiplied && !target.isNull() && !source.isNull() &&
         std::isfinite(turn.centreX) && std::isfinite(turn.centreY) && std::isfinite(turn.originX) &&
         std::isfinite(turn.originY) && std::isfinite(turn.angleDegrees);
}

// Where each row's source line starts (pixel 0's centre, less half a pixel
// to sample at pixel centres) and its step along the row, in source pixels.
struct SourceLine {
  double cosine, sine;
  Turn turn;
  double U(int y) const {
    return turn.centreX + cosine * (0.5 - turn.centreX) + sine * (y + 0.5 - turn.centreY) - turn.originX - 0.5;
  }
  double V(int y) const {
    return turn.centreY - sine * (0.5 - turn.centreX) + cosine * (y + 0.5 - turn.centreY) - turn.originY - 0.5;
  }
};

SourceLine LineOf(const Turn& turn) {
  const double radians = turn.angleDegrees * std::numbers::pi / 180.0;
  return SourceLine{std::cos(radians), std::sin(radians), turn};
}

// A span cut to the target; false when nothing is left of it.
bool Cut(const QImage& target, const Span& span, int& x0, int& x1) {
  if (span.y < 0 || span.y >= target.height()) return false;
  x0 = std::max(span.x0, 0);
  x1 = std::min(span.x1, target.width());
  return x0 < x1;
}

// The source pixel (i, j), transparent outside.
std::uint32_t Fetch(const QImage& source, std::int64_t i, std::int64_t j) {
  if (i < 0 || j < 0 || i >= source.width() || j >= source.height()) return 0;
  return reinterpret_cast<const std::uint32_t*>(source.constScanLine(static_cast<int>(j)))[i];
}

// The pixel with the kernel's arithmetic in 64 bits, for rows whose source
// points do not fit 32: a source or a place thousands of pixels large.
std::uint32_t WidePixel(const QImage& source, std::int64_t u, std::int64_t v, std::uint32_t there) {
  const std::int64_t i = u >> kWeightBits, j = v >> kWeightBits;
  const auto fx = static_cast<std::uint32_t>(u & (kWeightOne - 1)), fy = static_cast<std::uint32_t>(v & (kWeightOne - 1));
  return Blend(Fetch(source, i, j), Fetch(source, i + 1, j), Fetch(source, i, j + 1), Fetch(source, i + 1, j + 1), fx, fy,
               there);
}

// Draws with 32-bit rows through the lanes where they fit, when lanes is
// true; every other row, or every row, in 64-bit scalar arithmetic.
bool Draw(QImage& target, const QImage& source, const Turn& turn, std::span<const Span> spans, bool lanes) {
  if (!Usable(target, source, turn)) return false;
  const SourceLine line = LineOf(turn);
  const std::int64_t stepU = std::llround(line.cosine * kOne), stepV = std::llround(-line.sine * kOne);
  // Lanes index the prepared source in 32 bits.
  lanes = lanes && (static_cast<std::int64_t>(source.height()) + 2 * kBorder + 1) *
                           (static_cast<std::int64_t>(source.width()) + 2 * kBorder) <=
                       std::numeric_limits<std::int32_t>::max();
  TurnSource prepared;
  if (lanes) prepared = PrepareTurnSource(source);
  constexpr std::int64_t kFits = std::numeric_limits<std::int32_t>::max() - kHalfWeightStep;
  for (const Span& span : spans) {
    int x0 = 0, x1 = 0;
    if (!Cut(target, span, x0, x1)) continue;
    // Rows far outside any sensible place give up rather than overflow.
    const double startU = line.U(span.y) * kOne, startV = line.V(span.y) * kOne;
    if (std::fabs(startU) > 1e15 || std::fabs(startV) > 1e15) continue;
    const std::int64_t rowU = std::llround(startU), rowV = std::llround(startV);
    auto* row = reinterpret_cast<std::uint32_t*>(target.scanLine(span.y));
    const auto fits = [&](std::int64_t start, std::int64_t step) {
      return std::max(std::llabs(start + x0 * step), std::llabs(start + (x1 - 1) * step)) <= kFits &&
             std::llabs(start) <= kFits && std::llabs(step) <= kFits;
    };
    if (lanes && fits(rowU, stepU) && fits(rowV, stepV) && std::llabs(static_cast<std::int64_t>(x1) * stepU) <= kFits &&
        std::llabs(static_cast<std::int64_t>(x1) * stepV) <= kFits) {
      const TurnRow turned{&prepared, static_cast<std::int32_t>(rowU), static_cast<std::int32_t>(rowV),
                           static_cast<std::int32_t>(stepU), static_cast<std::int32_t>(stepV)};
      TurnRowSpan(turned, x0, x1, row);
      continue;
    }
    for (int x = x0; x < x1; ++x)
      row[x] = WidePixel(source, (rowU + x * stepU + kHalfWeightStep) >> kToWeight,
                         (rowV + x * stepV + kHalfWeightStep) >> kToWeight, row[x]);
  }
  return true;
}

}  // namespace

TurnSource PrepareTurnSource(const QImage& image) {
  TurnSource source;
  source.width = image.width();
  source.height = image.height();
  source.stride = source.width + 2 * kBorder;
  source.pixels.assign(static_cast<std::size_t>(source.stride) * (source.height + 2 * kBorder), 0);
  for (int y = 0; y < source.height; ++y) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    std::copy(from, from + source.width, source.pixels.begin() + (y + kBorder) * source.stride + kBorder);
  }
  return source;
}

bool DrawTurned(QImage& target, const QImage& source, const Turn& turn, std::span<const Span> spans) {
  return Draw(target, source, turn, spans, true);
}

bool DrawTurnedScalar(QImage& target, const QImage& source, const Turn& turn, std::span<const Span> spans) {
  return Draw(target, source, turn, spans, false);
}

bool DrawTurnedReference(QImage& target, const QImage& source, const Turn& turn, std::span<const Span> spans) {
  if (!Usable(target, source, turn)) return false;
  const SourceLine line = LineOf(turn);
  for (const Span& span : spans) {
    int x0 = 0, x1 = 0;
    if (!Cut(target, span, x0, x1)) continue;
    auto* row = reinterpret_cast<std::uint32_t*>(target.scanLine(span.y));
    for (int x = x0; x < x1; ++x) {
      const double u = line.U(span.y) + x * line.cosine, v = line.V(span.y) - x * line.sine;
      const double i = std::floor(u), j = std::floor(v), fx = u - i, fy = v - j;
      if (!std::isfinite(i) || !std::isfinite(j) || std::fabs(i) > 1e15 || std::fabs(j) > 1e15) continue;
      const auto pi = static_cast<std::int64_t>(i), pj = static_cast<std::int64_t>(j);
      const std::uint32_t p[4] = {Fetch(source, pi, pj), Fetch(source, pi + 1, pj), Fetch(source, pi, pj + 1),
                                  Fetch(source, pi + 1, pj + 1)};
      double sample[4];
      for (int c = 0; c < 4; ++c) {
        const auto at = [&](int k) { return static_cast<double>((p[k] >> (8 * c)) & 0xFF); };
        sample[c] = (at(0) * (1 - fx) + at(1) * fx) * (1 - fy) + (at(2) * (1 - fx) + at(3) * fx) * fy;
      }
      const double rest = 1 - sample[3] / 255.0;
      std::uint32_t out = 0;
      for (int c = 0; c < 4; ++c) {
        const double channel = sample[c] + ((row[x] >> (8 * c)) & 0xFF) * rest;
        out |= static_cast<std::uint32_t>(std::clamp(std::lround(channel), 0L, 255L)) << (8 * c);
      }
      row[x] = out;
    }
  }
  return true;
}

}  // namespace Gdiplus::detail
