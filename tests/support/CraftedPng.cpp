#include "tests/support/CraftedPng.h"

#include <zlib.h>

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <cstddef>

namespace orvane::test {

namespace {

// Where the IHDR chunk lies after the 8-byte signature: its length (4
// bytes), its type (4), its data (13, width and height first, big-endian)
// and the CRC (4) over type and data.
constexpr std::size_t kIhdrType = 12;
constexpr std::size_t kIhdrWidth = 16;
constexpr std::size_t kIhdrHeight = 20;
constexpr std::size_t kIhdrCrc = 29;
constexpr std::size_t kIhdrEnd = 33;

void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

}  // namespace

std::vector<std::uint8_t> EncodeImage(const QImage& image, const char* format) {
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image)) return {};
  return std::vector<std::uint8_t>(encoded.begin(), encoded.end());
}

std::vector<std::uint8_t> WithDeclaredSize(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height) {
  if (png.size() < kIhdrEnd) return png;
  PutBigEndian(png, kIhdrWidth, width);
  PutBigEndian(png, kIhdrHeight, height);
  const uLong crc = crc32(0L, png.data() + kIhdrType, static_cast<uInt>(kIhdrCrc - kIhdrType));
  PutBigEndian(png, kIhdrCrc, static_cast<std::uint32_t>(crc));
  return png;
}

std::vector<std::uint8_t> WithChunkClaiming(std::vector<std::uint8_t> png, const char type[4], std::uint32_t length) {
  if (png.size() < kIhdrEnd) return png;
  std::vector<std::uint8_t> chunk(8);
  PutBigEndian(chunk, 0, length);
  std::copy(type, type + 4, chunk.begin() + 4);
  png.insert(png.begin() + kIhdrEnd, chunk.begin(), chunk.end());
  return png;
}

}  // namespace orvane::test
