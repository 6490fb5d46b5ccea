#include "platform/graphics/private/TurnedDraw.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <numbers>

#include "platform/graphics/private/TurnedRows.h"

namespace Gdiplus::detail {

namespace {

constexpr double kOne = static_cast<double>(std::int64_t{1} << kFractionBits);

bool Finite(const Turn& turn) {
  return std::isfinite(turn.centreX) && std::isfinite(turn.centreY) && std::isfinite(turn.originX) &&
         std::isfinite(turn.originY) && std::isfinite(turn.angleDegrees);
}

bool Usable(const QImage& target, const Turn& turn) {
  return target.format() == QImage::Format_ARGB32_Premultiplied && !target.isNull() && Finite(turn);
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

// x to the nearest whole number, halves away from zero, for |x| well
// below 2^52: llround without the call into the maths library.
std::int64_t Round(double x) { return static_cast<std::int64_t>(x < 0 ? x - 0.5 : x + 0.5); }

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

std::uint32_t Fetch(const TurnSource& source, std::int64_t i, std::int64_t j) {
  if (i < 0 || j < 0 || i >= source.width || j >= source.height) return 0;
  return source.pixels.origin[j * source.pixels.stride + i];
}

// The pixel with the kernel's arithmetic in 64 bits, for rows whose source
// points do not fit 32: a source or a place thousands of pixels large.
std::uint32_t WidePixel(const TurnSource& source, std::int64_t u, std::int64_t v, std::uint32_t there) {
  const std::int64_t i = u >> kWeightBits, j = v >> kWeightBits;
  const auto fx = static_cast<std::uint32_t>(u & (kWeightOne - 1)), fy = static_cast<std::uint32_t>(v & (kWeightOne - 1));
  return SampleOver(Fetch(source, i, j), Fetch(source, i + 1, j), Fetch(source, i, j + 1), Fetch(source, i + 1, j + 1), fx, fy,
               there);
}

// Draws with 32-bit rows through the lanes where they fit, when lanes is
// true; every other row, or every row, in 64-bit scalar arithmetic.
bool Draw(QImage& target, const TurnSource& source, const Turn& turn, std::span<const Span> spans, bool lanes) {
  if (!Usable(target, turn) || source.pixels.origin == nullptr) return false;
  const SourceLine line = LineOf(turn);
  const std::int64_t stepU = Round(line.cosine * kOne), stepV = Round(-line.sine * kOne);
  // Lanes index the source in 32 bits, from its origin.
  const std::int64_t farthestRow = std::max(std::abs(source.pixels.lowJ), std::abs(source.pixels.highJ)) + 2;
  lanes = lanes && farthestRow * source.pixels.stride <= std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kFits = std::numeric_limits<std::int32_t>::max() - kHalfWeightStep;
  // Once for the draw: each scanLine() would ask whether the image is shared.
  uchar* const bits = target.bits();
  const qsizetype bytesPerLine = target.bytesPerLine();
  // A row's start, worked out once for all its spans.
  int startRow = std::numeric_limits<int>::min();
  bool startFar = false;
  std::int64_t rowU = 0, rowV = 0;
  for (const Span& span : spans) {
    int x0 = 0, x1 = 0;
    if (!Cut(target, span, x0, x1)) continue;
    if (span.y != startRow) {
      startRow = span.y;
      const double startU = line.U(span.y) * kOne, startV = line.V(span.y) * kOne;
      // Rows far outside any sensible place give up rather than overflow.
      startFar = !(std::fabs(startU) <= 1e15 && std::fabs(startV) <= 1e15);
      if (!startFar) rowU = Round(startU), rowV = Round(startV);
    }
    if (startFar) continue;
    auto* row = reinterpret_cast<std::uint32_t*>(bits + span.y * bytesPerLine);
    // The lanes compute up to kMostLanes pixels past the span.
    const std::int64_t last = static_cast<std::int64_t>(x1) + kMostLanes;
    const auto fits = [&](std::int64_t start, std::int64_t step) {
      return std::max(std::llabs(start + x0 * step), std::llabs(start + last * step)) <= kFits &&
             std::llabs(start) <= kFits && std::llabs(step) <= kFits && std::llabs(last * step) <= kFits;
    };
    if (lanes && fits(rowU, stepU) && fits(rowV, stepV)) {
      const TurnRow turned{&source.pixels, static_cast<std::int32_t>(rowU), static_cast<std::int32_t>(rowV),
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
  if (image.isNull()) return source;
  const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (premultiplied.isNull()) return source;
  source.width = premultiplied.width();
  source.height = premultiplied.height();
  const double middleX = source.width / 2.0, middleY = source.height / 2.0;
  double nearestSquared = std::numeric_limits<double>::infinity(), farthestSquared = 0;
  int left = source.width, top = source.height, right = -1, bottom = -1;
  for (int y = 0; y < source.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(premultiplied.constScanLine(y));
    const double dy = y + 0.5 - middleY;
    for (int x = 0; x < source.width; ++x) {
      if (row[x] == 0) continue;  // premultiplied: only transparent black is unseen
      const double dx = x + 0.5 - middleX, squared = dx * dx + dy * dy;
      nearestSquared = std::min(nearestSquared, squared);
      farthestSquared = std::max(farthestSquared, squared);
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  source.anySeen = right >= 0;
  if (source.anySeen) {
    source.nearest = std::sqrt(nearestSquared);
    source.farthest = std::sqrt(farthestSquared);
    source.seenLeft = left + 0.5;
    source.seenRight = right + 0.5;
    source.seenTop = top + 0.5;
    source.seenBottom = bottom + 0.5;
  }
  // In place: lookups clamped two pixels around what shows, where all is
  // transparent. An image being painted on (it may be the target) is safe
  // to keep too: Qt's copy of it, premultiplied, is a deep one.
  constexpr int kMargin = 2;
  if (source.anySeen && left >= kMargin && top >= kMargin &&
      right + kMargin < source.width && bottom + kMargin < source.height) {
    source.image = premultiplied;
    source.pixels = {reinterpret_cast<const std::uint32_t*>(source.image.constBits()),
                     static_cast<std::int32_t>(source.image.bytesPerLine() / 4), left - kMargin, right + 1,
                     top - kMargin, bottom + 1};
    return source;
  }
  // A copy with a border of kMargin transparent pixels all round.
  const std::int32_t stride = source.width + 2 * kMargin;
  try {
    source.bordered.assign(static_cast<std::size_t>(stride) * (source.height + 2 * kMargin), 0);
  } catch (const std::bad_alloc&) {
    return source;
  }
  for (int y = 0; y < source.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(premultiplied.constScanLine(y));
    std::copy(row, row + source.width, source.bordered.begin() + (y + kMargin) * stride + kMargin);
  }
  source.pixels = {source.bordered.data() + kMargin * stride + kMargin, stride, -kMargin, source.width,
                   -kMargin, source.height};
  return source;
}

std::vector<Span> SpansOfTurn(const TurnSource& source, const Turn& turn, const QRect& area) {
  std::vector<Span> spans;
  if (!source.anySeen || !Finite(turn) || area.isEmpty()) return spans;
  // A target pixel's sample reads source pixels whose centres lie less than
  // a pixel from its source point along each axis, so less than sqrt(2)
  // away; the fixed-point positions may stray by a little more.
  // Along a row the rounded step strays by up to half a step's last bit a
  // pixel: over tens of thousands of pixels, more than that little.
  const double drift = std::ldexp(std::max(std::abs(area.left() + 0.0), std::abs(area.right() + 1.0)), -kFractionBits);
  const double reach = std::numbers::sqrt2 + 0.05 + drift;
  const SourceLine line = LineOf(turn);
  // Where a source point lands on the target (pixel centres at halves).
  const auto land = [&](double u, double v) {
    const double a = u + turn.originX - turn.centreX, b = v + turn.originY - turn.centreY;
    return QPointF(turn.centreX + line.cosine * a - line.sine * b, turn.centreY + line.sine * a + line.cosine * b);
  };
  // The turn keeps distances: around the landed middle of the image, the
  // visible pixels stay between the same two circles.
  const QPointF middle = land(source.width / 2.0, source.height / 2.0);
  const double outer = source.farthest + reach, inner = source.nearest - reach;
  // ... and inside the landed box around them.
  double boxLeft = HUGE_VAL, boxRight = -HUGE_VAL, boxTop = HUGE_VAL, boxBottom = -HUGE_VAL;
  for (const double u : {source.seenLeft - 1, source.seenRight + 1})
    for (const double v : {source.seenTop - 1, source.seenBottom + 1}) {
      const QPointF corner = land(u, v);
      boxLeft = std::min(boxLeft, corner.x());
      boxRight = std::max(boxRight, corner.x());
      boxTop = std::min(boxTop, corner.y());
      boxBottom = std::max(boxBottom, corner.y());
    }
  // A place so far away that it overflows shows nothing.
  if (!std::isfinite(middle.x()) || !std::isfinite(middle.y()) || !std::isfinite(boxLeft + boxRight + boxTop + boxBottom))
    return spans;
  boxLeft -= 0.05, boxRight += 0.05, boxTop -= 0.05, boxBottom += 0.05;
  // Whole pixels x whose centre x + 0.5 may lie in [from, to], with one to spare each way.
  const auto firstOf = [](double from) { return std::floor(from - 0.5) - 1; };
  const auto endOf = [](double to) { return std::ceil(to - 0.5) + 2; };
  const double rowFrom = std::max<double>(area.top(), firstOf(std::max(boxTop, middle.y() - outer)));
  const double rowTo = std::min<double>(area.bottom() + 1.0, endOf(std::min(boxBottom, middle.y() + outer)));
  // At most two spans a row: around the hole.
  if (rowFrom < rowTo) spans.reserve(2 * static_cast<std::size_t>(rowTo - rowFrom));
  const double leftmost = std::max(firstOf(boxLeft), static_cast<double>(area.left()));
  const double rightmost = std::min(endOf(boxRight), area.right() + 1.0);
  for (double y = rowFrom; y < rowTo; ++y) {
    const double dy = std::fabs(y + 0.5 - middle.y());
    if (dy > outer) continue;
    const double half = std::sqrt(outer * outer - dy * dy);
    const double from = std::max(firstOf(middle.x() - half), leftmost);
    const double to = std::min(endOf(middle.x() + half), rightmost);
    if (!(from < to)) continue;
    const int row = static_cast<int>(y);
    if (inner <= 0 || dy >= inner) {
      spans.push_back({row, static_cast<int>(from), static_cast<int>(to)});
      continue;
    }
    // The hole: pixels whose centres lie inside the inner circle, a pixel spared each side.
    const double hole = std::sqrt(inner * inner - dy * dy);
    const double holeFrom = std::ceil(middle.x() - hole - 0.5) + 1, holeTo = std::floor(middle.x() + hole - 0.5) - 1;
    if (holeFrom >= holeTo) {
      spans.push_back({row, static_cast<int>(from), static_cast<int>(to)});
      continue;
    }
    if (from < holeFrom) spans.push_back({row, static_cast<int>(from), static_cast<int>(std::min(holeFrom, to))});
    if (holeTo < to) spans.push_back({row, static_cast<int>(std::max(holeTo, from)), static_cast<int>(to)});
  }
  return spans;
}

bool DrawTurned(QImage& target, const TurnSource& source, const Turn& turn, std::span<const Span> spans) {
  return Draw(target, source, turn, spans, true);
}

bool DrawTurnedScalar(QImage& target, const TurnSource& source, const Turn& turn, std::span<const Span> spans) {
  return Draw(target, source, turn, spans, false);
}

bool DrawTurned(QImage& target, const QImage& source, const Turn& turn, std::span<const Span> spans) {
  return DrawTurned(target, PrepareTurnSource(source), turn, spans);
}

bool DrawTurnedScalar(QImage& target, const QImage& source, const Turn& turn, std::span<const Span> spans) {
  return DrawTurnedScalar(target, PrepareTurnSource(source), turn, spans);
}

bool DrawTurnedReference(QImage& target, const QImage& source, const Turn& turn, std::span<const Span> spans) {
  if (!Usable(target, turn) || source.format() != QImage::Format_ARGB32_Premultiplied || source.isNull()) return false;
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
