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

InkBox FindInk(const Bitmap& bitmap, ARGB background, int threshold) {
  InkBox box;
  box.left = static_cast<int>(bitmap.GetWidth());
  box.top = static_cast<int>(bitmap.GetHeight());
  box.right = box.bottom = -1;
  const int width = static_cast<int>(bitmap.GetWidth()), height = static_cast<int>(bitmap.GetHeight());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Color c;
      bitmap.GetPixel(x, y, &c);
      if (MaxChannelDifference(c.GetValue(), background) <= threshold) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  if (box.right < 0) box = InkBox{};
  return box;
}

long long InkWeight(const Bitmap& bitmap, ARGB background) {
  long long sum = 0;
  const int width = static_cast<int>(bitmap.GetWidth()), height = static_cast<int>(bitmap.GetHeight());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Color c;
      bitmap.GetPixel(x, y, &c);
      sum += MaxChannelDifference(c.GetValue(), background);
    }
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
