#include "tests/support/Pixels.h"

#include <QDir>
#include <algorithm>
#include <cstdlib>
#include <cstdio>

namespace orvane::test {

using namespace Gdiplus;

ARGB PixelAt(const Bitmap& bitmap, int x, int y) {
  Color color;
  const Status status = bitmap.GetPixel(x, y, &color);
  EXPECT_EQ(status, Ok) << "no pixel at " << x << ", " << y;
  return status == Ok ? color.GetValue() : 0;
}

int MaxChannelDifference(ARGB a, ARGB b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8)
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

::testing::AssertionResult ColorNear(ARGB actual, ARGB expected, int tolerance) {
  const int difference = MaxChannelDifference(actual, expected);
  if (difference <= tolerance) return ::testing::AssertionSuccess();
  char text[96];
  std::snprintf(text, sizeof text, "0x%08X differs from 0x%08X by %d (tolerance %d)", actual, expected,
                difference, tolerance);
  return ::testing::AssertionFailure() << text;
}

namespace {

Rect Whole(const Bitmap& bitmap) {
  return Rect(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
}

// Calls visit(x, y, colour) for every pixel of the region that lies in the bitmap.
template <typename Visit>
void ForEachPixel(const Bitmap& bitmap, const Rect& region, Visit visit) {
  const int right = std::min<int>(region.X + region.Width, static_cast<int>(bitmap.GetWidth()));
  const int bottom = std::min<int>(region.Y + region.Height, static_cast<int>(bitmap.GetHeight()));
  for (int y = std::max(region.Y, 0); y < bottom; ++y)
    for (int x = std::max(region.X, 0); x < right; ++x) {
      Color c;
      bitmap.GetPixel(x, y, &c);
      visit(x, y, c.GetValue());
    }
}

}  // namespace

InkBox FindInk(const Bitmap& bitmap, ARGB background, int threshold) {
  return FindInk(bitmap, background, threshold, Whole(bitmap));
}

InkBox FindInk(const Bitmap& bitmap, ARGB background, int threshold, const Rect& region) {
  InkBox box;
  box.left = box.top = 1 << 30;
  box.right = box.bottom = -1;
  ForEachPixel(bitmap, region, [&](int x, int y, ARGB c) {
    if (MaxChannelDifference(c, background) <= threshold) return;
    box.left = std::min(box.left, x);
    box.right = std::max(box.right, x);
    box.top = std::min(box.top, y);
    box.bottom = std::max(box.bottom, y);
  });
  if (box.right < 0) box = InkBox{};
  return box;
}

ARGB StrongestInk(const Bitmap& bitmap, ARGB background, const Rect& region) {
  ARGB strongest = background;
  int most = -1;
  ForEachPixel(bitmap, region, [&](int, int, ARGB c) {
    const int difference = MaxChannelDifference(c, background);
    if (difference > most) most = difference, strongest = c;
  });
  return strongest;
}

long long InkWeight(const Bitmap& bitmap, ARGB background) {
  return InkWeight(bitmap, background, Whole(bitmap));
}

long long InkWeight(const Bitmap& bitmap, ARGB background, const Rect& region) {
  long long sum = 0;
  ForEachPixel(bitmap, region, [&](int, int, ARGB c) { sum += MaxChannelDifference(c, background); });
  return sum;
}

int MaxImageDifference(const Bitmap& a, const Bitmap& b) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return -1;
  int worst = 0;
  for (int y = 0; y < static_cast<int>(a.GetHeight()); ++y)
    for (int x = 0; x < static_cast<int>(a.GetWidth()); ++x) {
      Color ca, cb;
      a.GetPixel(x, y, &ca);
      b.GetPixel(x, y, &cb);
      worst = std::max(worst, MaxChannelDifference(ca.GetValue(), cb.GetValue()));
    }
  return worst;
}

int MaxImageDifference(const QImage& shown, const Bitmap& expected) {
  const QImage argb = shown.convertToFormat(QImage::Format_ARGB32);
  if (argb.width() != static_cast<int>(expected.GetWidth()) || argb.height() != static_cast<int>(expected.GetHeight()))
    return -1;
  int worst = 0;
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x) {
      Color c;
      expected.GetPixel(x, y, &c);
      worst = std::max(worst, MaxChannelDifference(argb.pixel(x, y), c.GetValue()));
    }
  return worst;
}

std::string SavePng(Bitmap& bitmap, const std::string& name) {
  const QString folder = qEnvironmentVariableIsEmpty("ORVANE_TEST_OUTPUT")
                             ? QDir::currentPath()
                             : qEnvironmentVariable("ORVANE_TEST_OUTPUT");
  QDir().mkpath(folder);
  const std::string path = QDir(folder).filePath(QString::fromStdString(name)).toStdString();
  CLSID png;
  EXPECT_EQ(GetEncoderClsid(L"image/png", &png), 0);
  const std::wstring wide(path.begin(), path.end());
  EXPECT_EQ(bitmap.Save(wide.c_str(), &png), Ok) << path;
  return path;
}

}  // namespace orvane::test
