#include "platform/graphics/private/PngDecode.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstring>
#include <limits>
#include <new>

#include "platform/graphics/Image.h"

namespace Gdiplus::detail {

namespace {

// Whether every chunk before the image data (what the reader takes in to
// learn the size) fits in the bytes there are. The PNG library allocates a
// chunk's declared length before reading it, up to 2 GiB for a few bytes of
// input; such a chunk can only end in the data running out.
bool HeaderChunksFit(const BYTE* data, std::size_t size) {
  constexpr std::size_t kSignature = 8, kHead = 8, kFrame = 12;  // length and type; and the CRC
  std::size_t at = kSignature;
  while (size >= at && size - at >= kHead) {
    const std::size_t length = (std::size_t{data[at]} << 24) | (std::size_t{data[at + 1]} << 16) |
                               (std::size_t{data[at + 2]} << 8) | data[at + 3];
    // The image data, even cut short, is the reader's to refuse, as ever.
    if (std::memcmp(data + at + 4, "IDAT", 4) == 0 || std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
    if (size - at < kFrame || length > size - at - kFrame) return false;
    at += kFrame + length;
  }
  return true;  // no chunk head left: the reader refuses what is missing by itself
}

Status Decode(const BYTE* data, std::size_t size, DecodedPng& decoded) {
  if (size > static_cast<std::size_t>(std::numeric_limits<qsizetype>::max())) return OutOfMemory;
  if (!HeaderChunksFit(data, size)) return UnknownImageFormat;
  // The reader reads the caller's bytes in place.
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  // PNG and nothing else: no guessing the format from the bytes, so data of
  // another format meets the PNG reader and is refused by it.
  QImageReader reader(&buffer, "png");
  reader.setAutoDetectImageFormat(false);
  reader.setDecideFormatFromContent(false);

  // The header alone gives the size; a picture over the cap is refused
  // before its pixels are allocated. Qt's own allocation limit is
  // process-wide and left as the program has it: its default (128 MiB here)
  // still takes a 16-bit PNG at the cap, which needs exactly that.
  const QSize declared = reader.size();
  if (!declared.isValid() || declared.isEmpty()) return UnknownImageFormat;
  if (static_cast<long long>(declared.width()) * declared.height() > kMaxDecodedPixels) return OutOfMemory;

  QImage pixels;
  if (!reader.read(&pixels) || pixels.isNull()) return UnknownImageFormat;
  const bool hasAlpha = pixels.hasAlphaChannel();
  // In place where the depth allows (32- and 64-bit PNGs); a null image
  // means the converted pixels could not be had.
  pixels.convertTo(QImage::Format_ARGB32_Premultiplied);
  if (pixels.isNull()) return OutOfMemory;
  decoded.pixels = std::move(pixels);
  decoded.hasAlpha = hasAlpha;
  return Ok;
}

}  // namespace

Status DecodePng(const BYTE* data, std::size_t size, DecodedPng& decoded) {
  decoded = DecodedPng();
  try {
    return Decode(data, size, decoded);  // sets the picture only when it answers Ok
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
}

}  // namespace Gdiplus::detail
