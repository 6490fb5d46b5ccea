#pragma once
// Image bytes for tests of decoding: pictures encoded by Qt's own writers,
// and PNG bytes whose header declares another size than their data holds.

#include <QImage>
#include <cstdint>
#include <vector>

namespace orvane::test {

// The picture encoded by Qt in the given format ("png", "bmp", "ppm" ...).
// A PNG's bit depth and colour type follow the image's format: Mono is
// 1-bit, Grayscale8 grey, Indexed8 a palette, RGBA64 16-bit RGBA. Empty
// when Qt cannot write the picture in that format.
std::vector<std::uint8_t> EncodeImage(const QImage& image, const char* format);

// The PNG bytes with the size in their header (the IHDR chunk, always
// first) changed to width x height and the chunk's CRC made right again,
// so that a reader takes the header for good while the data still holds
// the small picture.
std::vector<std::uint8_t> WithDeclaredSize(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height);

// The PNG bytes with a chunk of the given type put right after the header,
// its length field saying length while only the rest of the file follows:
// a chunk that claims far more than there is.
std::vector<std::uint8_t> WithChunkClaiming(std::vector<std::uint8_t> png, const char type[4], std::uint32_t length);

}  // namespace orvane::test
