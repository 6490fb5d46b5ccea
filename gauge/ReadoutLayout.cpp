#include "gauge/ReadoutLayout.h"

#include <cmath>
#include <optional>

using namespace Gdiplus;

namespace {

constexpr float kGapInCells = 0.5f;

// The texts wanted, all at size in lines within area, or nothing.
std::optional<std::vector<PlacedText>> Flowed(const RectF& area, int size, const std::vector<std::wstring>& texts,
                                              const std::vector<std::size_t>& wanted, const TextWidth& width) {
  const float cell = static_cast<float>(size);
  const int lines = static_cast<int>(std::floor(area.Height / cell));
  if (lines < 1) return std::nullopt;
  std::vector<PlacedText> placed;
  int line = 0;
  float x = area.X;
  const float right = area.X + area.Width;
  for (const std::size_t index : wanted) {
    const float w = width(texts[index], size);
    if (w > area.Width) return std::nullopt;
    if (x > area.X && x + w > right) ++line, x = area.X;
    if (line >= lines) return std::nullopt;
    placed.push_back(PlacedText{index, size, RectF(x, static_cast<float>(line) * cell, w, cell)});
    x += w + kGapInCells * cell;
  }
  // The block of lines used, centred in the area's height.
  const float top = area.Y + (area.Height - static_cast<float>(line + 1) * cell) * 0.5f;
  for (PlacedText& text : placed) text.box.Y += top;
  return placed;
}

}  // namespace

std::vector<PlacedText> LayOutSecondaryTexts(const RectF& area, int largestSize, int smallestSize,
                                             const std::vector<std::wstring>& texts, const TextWidth& width) {
  std::vector<std::size_t> wanted;
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (!texts[i].empty()) wanted.push_back(i);
  for (; !wanted.empty(); wanted.pop_back())
    for (int size = largestSize; size >= smallestSize && size > 0; --size)
      if (auto placed = Flowed(area, size, texts, wanted, width)) return *placed;
  return {};
}
