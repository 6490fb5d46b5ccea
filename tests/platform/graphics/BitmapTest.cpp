// Bitmaps: sizes, pixels, resolution, clones, PNG round trips and broken data.

#include <gtest/gtest.h>

#include <QFile>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <ostream>

#include "platform/graphics/Gdiplus.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;
using orvane::test::ColorNear;
using orvane::test::PixelAt;

namespace {

struct SizeCase {
  INT width, height;
  Status expected;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class BitmapSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BitmapSizeTest, GivesTheStatusAndAPictureOnlyWhenOk) {
  const SizeCase& c = GetParam();
  Bitmap bitmap(c.width, c.height);
  EXPECT_EQ(bitmap.GetLastStatus(), c.expected);
  if (c.expected == Ok) {
    EXPECT_EQ(bitmap.GetWidth(), static_cast<UINT>(c.width));
    EXPECT_EQ(bitmap.GetHeight(), static_cast<UINT>(c.height));
  } else {
    EXPECT_EQ(bitmap.GetWidth(), 0u);
    Graphics graphics(&bitmap);  // a graphics on it refuses everything
    SolidBrush brush(Color::Red);
    EXPECT_EQ(graphics.FillRectangle(&brush, RectF(0, 0, 1, 1)), InvalidParameter);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BitmapSizeTest,
                         ::testing::Values(SizeCase{1, 1, Ok}, SizeCase{282, 244, Ok},
                                           SizeCase{0, 0, InvalidParameter},
                                           SizeCase{-5, 10, InvalidParameter},
                                           SizeCase{10, -5, InvalidParameter},
                                           SizeCase{100000, 100000, OutOfMemory},
                                           SizeCase{2147483647, 2, OutOfMemory}),
                         [](const auto& param) {
                           return std::to_string(param.param.width < 0 ? 0 : param.param.width) +
                                  (param.param.width < 0 ? "neg" : "") + "x" +
                                  std::to_string(param.param.height < 0 ? 0 : param.param.height) +
                                  (param.param.height < 0 ? "neg" : "");
                         });

TEST(Bitmap, StartsTransparentAndReadsBackWhatWasSet) {
  Bitmap bitmap(4, 3);
  EXPECT_EQ(PixelAt(bitmap, 3, 2), 0u);
  // Translucent colours survive the premultiplied storage within rounding.
  ASSERT_EQ(bitmap.SetPixel(1, 1, Color(0x80FF8040)), Ok);
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 1, 1), 0x80FF8040, 1));
  Color c;
  EXPECT_EQ(bitmap.GetPixel(4, 0, &c), InvalidParameter);
  EXPECT_EQ(bitmap.GetPixel(0, -1, &c), InvalidParameter);
  EXPECT_EQ(bitmap.GetPixel(0, 0, nullptr), InvalidParameter);
}

TEST(Bitmap, TakesTheResolutionOfItsGraphics) {
  Graphics desktop(GetDesktopWindow());
  Bitmap fromDesktop(10, 10, &desktop);
  EXPECT_EQ(fromDesktop.GetHorizontalResolution(), 96);
  EXPECT_EQ(fromDesktop.GetVerticalResolution(), 96);

  Bitmap fine(10, 10);
  ASSERT_EQ(fine.SetResolution(144, 120), Ok);
  Graphics onFine(&fine);
  Bitmap fromFine(5, 5, &onFine);
  EXPECT_EQ(fromFine.GetHorizontalResolution(), 144);
  EXPECT_EQ(fromFine.GetVerticalResolution(), 120);
  EXPECT_EQ(fine.SetResolution(0, 96), InvalidParameter);

  Bitmap orphan(5, 5, static_cast<Graphics*>(nullptr));
  EXPECT_EQ(orphan.GetLastStatus(), InvalidParameter);
}

TEST(Bitmap, CloneIsIndependentOfItsSourceAndOutlivesIt) {
  auto source = std::make_unique<Bitmap>(20, 20);
  {
    Graphics g(source.get());
    SolidBrush red(Color::Red);
    g.FillRectangle(&red, RectF(0, 0, 20, 20));
  }
  std::unique_ptr<Image> clone(source->Clone());
  ASSERT_EQ(clone->GetLastStatus(), Ok);
  {
    // Drawing on the source afterwards leaves the clone as it was.
    Graphics g(source.get());
    SolidBrush blue(Color::Blue);
    g.FillRectangle(&blue, RectF(0, 0, 20, 20));
  }
  source->SetPixel(0, 0, Color::White);
  source.reset();
  auto* bitmap = static_cast<Bitmap*>(clone.get());
  EXPECT_EQ(PixelAt(*bitmap, 0, 0), Color::Red);
  EXPECT_EQ(PixelAt(*bitmap, 19, 19), Color::Red);
}

TEST(Bitmap, CloneTakenWhileAGraphicsDrawsDoesNotSeeLaterDrawing) {
  Bitmap source(8, 8);
  Graphics g(&source);
  SolidBrush red(Color::Red), green(Color::Green);
  g.FillRectangle(&red, RectF(0, 0, 8, 8));
  std::unique_ptr<Image> clone(source.Clone());
  g.FillRectangle(&green, RectF(0, 0, 8, 8));
  EXPECT_EQ(PixelAt(static_cast<Bitmap&>(*clone), 4, 4), Color::Red);
  EXPECT_EQ(PixelAt(source, 4, 4), Color::Green);
}

std::vector<BYTE> EncodePng(Bitmap& bitmap, const std::string& name) {
  const std::string path = orvane::test::SavePng(bitmap, name);
  std::ifstream file(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(file), {});
}

std::unique_ptr<Bitmap> Decode(const std::vector<BYTE>& bytes) {
  IStream* stream = SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size()));
  auto bitmap = std::make_unique<Bitmap>(stream);
  stream->Release();  // the bitmap holds its own reference while it lives
  return bitmap;
}

TEST(Bitmap, PngRoundTripKeepsPixelsAndResolution) {
  Bitmap original(7, 5);
  original.SetPixel(0, 0, Color(0xFF102030));
  original.SetPixel(6, 4, Color(0x40FFFFFF));
  const std::vector<BYTE> png = EncodePng(original, "roundtrip.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  const std::unique_ptr<Bitmap> decoded = Decode(png);
  ASSERT_EQ(decoded->GetLastStatus(), Ok);
  EXPECT_EQ(decoded->GetWidth(), 7u);
  EXPECT_EQ(decoded->GetHeight(), 5u);
  EXPECT_EQ(decoded->GetHorizontalResolution(), 96);
  EXPECT_EQ(PixelAt(*decoded, 0, 0), 0xFF102030u);
  EXPECT_TRUE(ColorNear(PixelAt(*decoded, 6, 4), 0x40FFFFFF, 2));
  EXPECT_EQ(PixelAt(*decoded, 3, 3), 0u);
}

TEST(Bitmap, BrokenDataGivesNoPictureAndLeaksNothing) {
  Bitmap original(16, 16);
  original.SetPixel(3, 3, Color::Red);
  const std::vector<BYTE> png = EncodePng(original, "broken-source.png");
  const long before = LiveObjectCount();

  std::vector<std::vector<BYTE>> broken;
  broken.emplace_back();                                          // nothing at all
  broken.emplace_back(png.begin(), png.begin() + 8);              // the signature only
  broken.emplace_back(png.begin(), png.begin() + png.size() / 2); // truncated in the data
  std::vector<BYTE> corrupt = png;
  for (size_t i = 40; i < corrupt.size(); i += 3) corrupt[i] ^= 0x5A;
  broken.push_back(corrupt);
  broken.push_back(std::vector<BYTE>(64, 0xFF));                  // not an image

  for (size_t i = 0; i < broken.size(); ++i) {
    const std::unique_ptr<Bitmap> decoded = Decode(broken[i]);
    EXPECT_NE(decoded->GetLastStatus(), Ok) << "case " << i;
    EXPECT_EQ(decoded->GetWidth(), 0u) << "case " << i;
    Graphics g(decoded.get());
    EXPECT_NE(g.GetLastStatus(), Ok);
  }
  EXPECT_EQ(LiveObjectCount(), before);
  EXPECT_EQ(Bitmap(static_cast<IStream*>(nullptr)).GetLastStatus(), InvalidParameter);
}

TEST(Stream, KeepsItsBytesForTheBitmapAndReadsLikeAStream) {
  const BYTE data[] = {1, 2, 3, 4, 5};
  IStream* stream = SHCreateMemStream(data, sizeof data);
  ASSERT_NE(stream, nullptr);
  BYTE out[8] = {};
  ULONG read = 0;
  EXPECT_EQ(stream->Read(out, 3, &read), S_OK);
  EXPECT_EQ(read, 3u);
  EXPECT_EQ(stream->Read(out, 8, &read), S_FALSE);
  EXPECT_EQ(read, 2u);
  EXPECT_EQ(out[1], 5);
  ULONGLONG position = 99;
  EXPECT_EQ(stream->Seek(-1, STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position, 4u);
  EXPECT_EQ(stream->Seek(-10, STREAM_SEEK_SET, nullptr), E_INVALIDARG);
  EXPECT_EQ(stream->AddRef(), 2u);
  EXPECT_EQ(stream->Release(), 1u);
  EXPECT_EQ(stream->Release(), 0u);
  EXPECT_EQ(SHCreateMemStream(nullptr, 4), nullptr);
}

TEST(Bitmap, SaveRefusesUnknownEncodersAndUnwritablePaths) {
  Bitmap bitmap(2, 2);
  CLSID png, none{};
  ASSERT_EQ(GetEncoderClsid(L"image/png", &png), 0);
  EXPECT_EQ(GetEncoderClsid(L"image/x-unknown", &none), -1);
  EXPECT_EQ(bitmap.Save(L"/tmp/never.png", &none), InvalidParameter);
  EXPECT_EQ(bitmap.Save(L"/nonexistent-folder/x.png", &png), Win32Error);
  EXPECT_EQ(bitmap.Save(nullptr, &png), InvalidParameter);
}

}  // namespace
