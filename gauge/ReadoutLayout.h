#pragma once
// Where the readout's secondary texts (the course, the bug, the rate of
// turn: NavigationReadout) go in the strip beside the heading, from their
// measured widths alone, so that it can be checked without drawing.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/GdiplusTypes.h"

// One text's place: its index among the texts, its font size (cell height
// in pixels) and its box, as wide as measured and one cell high.
struct PlacedText {
  std::size_t index = 0;
  int fontSize = 0;
  Gdiplus::RectF box;
};

// The width, in pixels, of a text at a font size.
using TextWidth = std::function<float(const std::wstring& text, int fontSize)>;

// Lays the texts out in area, in their order, in lines one cell high, left
// to right with half a cell between texts on a line, the lines' block
// centred in the area's height: at the largest font size from largestSize
// down to smallestSize at which all the non-empty texts fit, every one at
// that size. When none fits them all, the last of them is given up and the
// rest tried again, and so on. Nothing is placed outside the area or over
// another text; an empty result when not even the first fits at
// smallestSize. Empty texts are never placed.
std::vector<PlacedText> LayOutSecondaryTexts(const Gdiplus::RectF& area, int largestSize, int smallestSize,
                                             const std::vector<std::wstring>& texts, const TextWidth& width);
