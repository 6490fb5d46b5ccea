#pragma once
// Reading bitmaps back in tests.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "platform/graphics/Gdiplus.h"

namespace orvane::test {

// The colour of a pixel, not premultiplied; 0 (and a test failure) outside the bitmap.
Gdiplus::ARGB PixelAt(const Gdiplus::Bitmap& bitmap, int x, int y);

// The largest difference of any one channel, alpha included.
int MaxChannelDifference(Gdiplus::ARGB a, Gdiplus::ARGB b);

// Passes when every channel of actual lies within tolerance of expected.
::testing::AssertionResult ColorNear(Gdiplus::ARGB actual, Gdiplus::ARGB expected, int tolerance);

// The box of pixels (inclusive bounds) that differ from the background by more
// than the threshold in some channel; empty when there are none.
struct InkBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
  double CenterX() const { return (left + right + 1) * 0.5; }
  double CenterY() const { return (top + bottom + 1) * 0.5; }
};
InkBox FindInk(const Gdiplus::Bitmap& bitmap, Gdiplus::ARGB background, int threshold = 40);
// The same within a region of the bitmap.
InkBox FindInk(const Gdiplus::Bitmap& bitmap, Gdiplus::ARGB background, int threshold,
               const Gdiplus::Rect& region);

// The pixel of the region that differs most from the background.
Gdiplus::ARGB StrongestInk(const Gdiplus::Bitmap& bitmap, Gdiplus::ARGB background,
                           const Gdiplus::Rect& region);

// The total darkness of the ink against the background: the sum over all
// pixels of the largest channel difference. Compares how heavy two texts are.
long long InkWeight(const Gdiplus::Bitmap& bitmap, Gdiplus::ARGB background);
long long InkWeight(const Gdiplus::Bitmap& bitmap, Gdiplus::ARGB background, const Gdiplus::Rect& region);

// Largest channel difference over all pixels of two bitmaps of equal size;
// -1 when the sizes differ.
int MaxImageDifference(const Gdiplus::Bitmap& a, const Gdiplus::Bitmap& b);

// The same for what a widget showed (grabbed at its device pixels) against
// a bitmap; -1 when the sizes differ.
int MaxImageDifference(const QImage& shown, const Gdiplus::Bitmap& expected);

// Writes the bitmap as a PNG into the test output folder (ORVANE_TEST_OUTPUT,
// else the working folder) and returns its path.
std::string SavePng(Gdiplus::Bitmap& bitmap, const std::string& name);

}  // namespace orvane::test
