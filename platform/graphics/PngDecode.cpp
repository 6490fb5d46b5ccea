#include "platform/graphics/private/PngDecode.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <limits>
#include <new>

#include "platform/graphics/Image.h"

namespace Gdiplus::detail {

namespace {

Status Decode(const BYTE* data, std::size_t size, DecodedPng& decoded) {
  if (size > static_cast<std::size_t>(std::numeric_limits<qsizetype>::max())) return OutOfMemory;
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
