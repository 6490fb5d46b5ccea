// Decoding images from streams: PNGs of every kind read back pixel for
// pixel, and the bad input a decoder meets: other image formats, headers
// declaring more pixels than the cap, memory running out while the decoded
// pixels are converted.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics/Gdiplus.h"
#include "tests/support/CraftedPng.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;
using orvane::test::ColorNear;
using orvane::test::EncodeImage;
using orvane::test::PixelAt;
using orvane::test::WithChunkClaiming;
using orvane::test::WithDeclaredSize;

namespace {

// The sanitizers' allocators end the process when memory runs out instead of
// answering null, so nothing can be learnt from running short under them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::unique_ptr<Bitmap> Decode(const std::vector<std::uint8_t>& bytes) {
  IStream* stream = SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size()));
  auto bitmap = std::make_unique<Bitmap>(stream);
  stream->Release();  // the bitmap holds its own reference while it lives
  return bitmap;
}

QImage Filled(int width, int height, QImage::Format format, QRgb colour) {
  QImage picture(width, height, format);
  picture.fill(QColor::fromRgba(colour));
  return picture;
}

// Meant for a process of its own: caps the address space a little above what
// the process already uses, then decodes the PNG and ends with the decode's
// status, or 100 when a failed decode still has pixels. The headroom takes
// the decode of a 4096 x 4096 grey PNG (16 MiB) but not its conversion to
// 32-bit pixels (64 MiB more).
[[noreturn]] void DecodeWithTheAddressSpaceNearlyFull(const std::vector<std::uint8_t>& png) {
  constexpr rlim_t kHeadroom = 40u << 20;
  // Qt's reader is set up before memory runs short.
  Decode(EncodeImage(Filled(1, 1, QImage::Format_Grayscale8, 0xFF808080u), "png"));
  rlim_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + kHeadroom;
  const rlimit cap{limit, limit};
  if (setrlimit(RLIMIT_AS, &cap) != 0) std::_Exit(101);
  const std::unique_ptr<Bitmap> bitmap = Decode(png);
  const Status status = bitmap->GetLastStatus();
  std::_Exit(bitmap->GetWidth() == 0 ? status : 100);
}

// A small picture of one kind of PNG: the pixels Qt gives for it (colours
// not premultiplied) are what the decoded bitmap must give back.
struct PngKind {
  const char* name;
  QImage::Format format;  // Qt writes each as a PNG of its own colour type and depth
  PixelFormat decodedFormat;
};

void PrintTo(const PngKind& kind, std::ostream* os) { *os << kind.name; }

QImage PictureOf(QImage::Format format) {
  const QRgb colours[] = {0xFFE83535u, 0xFF123456u, 0x80FF8040u, 0x00000000u, 0xFFFFFFFFu, 0x40102030u};
  QImage picture(5, 3, format);
  if (format == QImage::Format_Indexed8) picture.setColorTable(QList<QRgb>(std::begin(colours), std::end(colours)));
  if (format == QImage::Format_Mono) picture.setColorTable({0xFF000000u, 0xFFFFFFFFu});
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const int i = (x + 2 * y) % 6;
      if (picture.colorCount() > 0)
        picture.setPixel(x, y, static_cast<uint>(i % picture.colorCount()));
      else
        picture.setPixelColor(x, y, QColor::fromRgba(colours[i]));
    }
  return picture;
}

class PngKindTest : public ::testing::TestWithParam<PngKind> {};

TEST_P(PngKindTest, DecodesPixelForPixel) {
  const PngKind& kind = GetParam();
  const QImage picture = PictureOf(kind.format);
  const std::unique_ptr<Bitmap> bitmap = Decode(EncodeImage(picture, "png"));
  ASSERT_EQ(bitmap->GetLastStatus(), Ok);
  ASSERT_EQ(bitmap->GetWidth(), 5u);
  ASSERT_EQ(bitmap->GetHeight(), 3u);
  EXPECT_EQ(bitmap->GetPixelFormat(), kind.decodedFormat);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const QRgb expected = picture.pixel(x, y);
      const int alpha = qAlpha(expected);
      // Translucent colours lose a little to the premultiplied storage.
      EXPECT_TRUE(ColorNear(PixelAt(*bitmap, x, y), alpha == 0 ? 0 : expected, alpha == 255 || alpha == 0 ? 0 : 2))
          << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PngKindTest,
    ::testing::Values(PngKind{"Rgba8", QImage::Format_ARGB32, PixelFormat32bppARGB},
                      PngKind{"Rgb8", QImage::Format_RGB32, PixelFormat32bppRGB},
                      PngKind{"Grey8", QImage::Format_Grayscale8, PixelFormat32bppRGB},
                      PngKind{"PaletteWithAlpha", QImage::Format_Indexed8, PixelFormat32bppARGB},
                      PngKind{"OneBit", QImage::Format_Mono, PixelFormat32bppRGB},
                      PngKind{"Rgba16", QImage::Format_RGBA64, PixelFormat32bppARGB},
                      PngKind{"Grey16", QImage::Format_Grayscale16, PixelFormat32bppRGB}),
    [](const ::testing::TestParamInfo<PngKind>& kind) { return std::string(kind.param.name); });

TEST(ImageDecode, OtherImageFormatsAreRefused) {
  const QImage picture = PictureOf(QImage::Format_ARGB32);
  const long before = LiveObjectCount();
  for (const char* format : {"bmp", "ppm", "xpm"}) {
    const std::vector<std::uint8_t> bytes = EncodeImage(picture, format);
    ASSERT_FALSE(bytes.empty()) << format;
    const std::unique_ptr<Bitmap> bitmap = Decode(bytes);
    EXPECT_EQ(bitmap->GetLastStatus(), UnknownImageFormat) << format;
    EXPECT_EQ(bitmap->GetWidth(), 0u) << format;
  }
  EXPECT_EQ(LiveObjectCount(), before);
}

TEST(ImageDecode, HeadersDeclaringMoreThanTheCapAreRefusedBeforeDecoding) {
  static_assert(kMaxDecodedPixels == 4096 * 4096, "the cases sit at the cap");
  // Each is a 1 x 1 PNG whose header declares another size.
  const struct {
    std::uint32_t width, height;
    Status expected;
  } cases[] = {
      {4097, 4096, OutOfMemory},
      {4096, 4097, OutOfMemory},
      {65536, 65536, OutOfMemory},
      {1000000, 1000000, OutOfMemory},
      {4096, 4096, UnknownImageFormat},     // at the cap: read, then the data runs out
      {2000000, 1, UnknownImageFormat},     // a side the PNG reader itself refuses
      {0, 1, UnknownImageFormat},
  };
  const std::vector<std::uint8_t> tiny = EncodeImage(PictureOf(QImage::Format_ARGB32).copy(0, 0, 1, 1), "png");
  const long before = LiveObjectCount();
  for (const auto& c : cases) {
    const std::unique_ptr<Bitmap> bitmap = Decode(WithDeclaredSize(tiny, c.width, c.height));
    EXPECT_EQ(bitmap->GetLastStatus(), c.expected) << c.width << " x " << c.height;
    EXPECT_EQ(bitmap->GetWidth(), 0u) << c.width << " x " << c.height;
  }
  EXPECT_EQ(LiveObjectCount(), before);
}

TEST(ImageDecode, AChunkClaimingMoreThanThereIsIsRefusedBeforeReading) {
  // The PNG library would allocate the declared length first: up to 2 GiB
  // for a few bytes (the fuzz target's seed chunk-claiming-2gib.png).
  const std::vector<std::uint8_t> tiny = EncodeImage(PictureOf(QImage::Format_ARGB32).copy(0, 0, 1, 1), "png");
  const long before = LiveObjectCount();
  std::vector<std::uint8_t> endingAtTheClaim = WithChunkClaiming(tiny, "sPLT", 0x7FFFFFF0u);
  endingAtTheClaim.resize(33 + 8);  // signature, header, then the claiming chunk's length and type alone
  const std::vector<std::uint8_t> cases[] = {
      WithChunkClaiming(tiny, "sPLT", 0x7FFFFFF0u),
      WithChunkClaiming(tiny, "zTXt", 0x10000000u),
      WithChunkClaiming(tiny, "sPLT", static_cast<std::uint32_t>(tiny.size())),
      endingAtTheClaim,
  };
  for (const auto& png : cases) {
    const std::unique_ptr<Bitmap> bitmap = Decode(png);
    EXPECT_EQ(bitmap->GetLastStatus(), UnknownImageFormat) << png.size() << " bytes";
    EXPECT_EQ(bitmap->GetWidth(), 0u) << png.size() << " bytes";
  }
  EXPECT_EQ(LiveObjectCount(), before);
}

TEST(ImageDecode, AWholePictureAtTheCapDecodes) {
  QImage picture(4096, 4096, QImage::Format_Mono);
  picture.setColorTable({0xFF000000u, 0xFFFFFFFFu});
  picture.fill(0);
  picture.setPixel(4095, 4095, 1);
  const std::unique_ptr<Bitmap> bitmap = Decode(EncodeImage(picture, "png"));
  ASSERT_EQ(bitmap->GetLastStatus(), Ok);
  EXPECT_EQ(bitmap->GetWidth(), 4096u);
  EXPECT_EQ(bitmap->GetHeight(), 4096u);
  EXPECT_EQ(PixelAt(*bitmap, 0, 0), 0xFF000000u);
  EXPECT_EQ(PixelAt(*bitmap, 4095, 4095), 0xFFFFFFFFu);
}

TEST(ImageDecode, MemoryRunningOutInTheConversionIsOutOfMemoryNotAnEmptyPicture) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers' allocators do not answer null";
  const std::vector<std::uint8_t> png = EncodeImage(Filled(4096, 4096, QImage::Format_Grayscale8, 0xFF808080u), "png");
  ASSERT_FALSE(png.empty());
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(DecodeWithTheAddressSpaceNearlyFull(png), ::testing::ExitedWithCode(OutOfMemory), "");
}

}  // namespace
