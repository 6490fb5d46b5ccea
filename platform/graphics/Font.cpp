/*
 * Builds a Font from a LOGFONTW record: the face name, a clamped weight, the style flags, and an
 * em height taken from lfHeight using the face's Windows ascent and descent. The Impl keeps the
 * QFont together with emPixels, ascentPerEm and cellPerEm. GetSize and GetHeight answer from these
 * values, and Bridge::ToQFont turns emPixels into a fractional point size for one paint device. A
 * font whose making failed, or that got a null argument, has no Impl, and every getter then
 * answers its empty value.
 */
#include "platform/graphics/Font.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRawFont>
#include <algorithm>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/private/Bridge.h"

namespace Gdiplus {

namespace {

// The em height used when lfHeight is 0.
constexpr double kDefaultEmPixels = 12;
constexpr int kProbePixels = 1000;  // large enough that rounded metrics do not matter

// Stops at the first zero or after LF_FACESIZE - 1 (31) characters, so an array with no terminator
// is never read past its end.
QString FaceName(const LOGFONTW& logfont) {
  int length = 0;
  while (length < LF_FACESIZE - 1 && logfont.lfFaceName[length] != 0) ++length;
  return QString::fromWCharArray(logfont.lfFaceName, length);
}

// The caller must make sure that offset + 1 lies inside the table. As a signed value, the bytes
// 0xFF 0xF0 give 65520 - 65536 = -16.
int BigEndian16(const QByteArray& table, int offset, bool isSigned) {
  const auto hi = static_cast<unsigned char>(table[offset]);
  const auto lo = static_cast<unsigned char>(table[offset + 1]);
  const int value = (hi << 8) | lo;
  return isSigned && value >= 0x8000 ? value - 0x10000 : value;
}

struct VerticalMetrics {
  double ascentPerEm;
  double descentPerEm;
};

// The ascent and descent that Windows lays text out with: the OS/2 table's
// usWinAscent and usWinDescent (else hhea's), which can differ from the
// typographic metrics the painter itself prefers.
VerticalMetrics WindowsMetrics(const QFont& font) {
  // At 1000 pixels the painter's rounded metrics, divided by kProbePixels below, still give
  // accurate ratios per em.
  QFont probe(font);
  probe.setPixelSize(kProbePixels);
  const QRawFont raw = QRawFont::fromFont(probe);
  const double unitsPerEm = raw.isValid() ? raw.unitsPerEm() : 0;
  if (unitsPerEm > 0) {
    const QByteArray os2 = raw.fontTable("OS/2");
    // 78 bytes are needed to hold the two unsigned 16-bit values at offsets 74 and 76.
    if (os2.size() >= 78)
      return {BigEndian16(os2, 74, false) / unitsPerEm, BigEndian16(os2, 76, false) / unitsPerEm};
    const QByteArray hhea = raw.fontTable("hhea");
    // Both values are signed here, and the descent is negated so that a stored negative one comes
    // out positive. For example, 2048 units per em, 1854 and -434 give 0.905 and 0.212.
    if (hhea.size() >= 8)
      return {BigEndian16(hhea, 4, true) / unitsPerEm, -BigEndian16(hhea, 6, true) / unitsPerEm};
  }
  // Used when the raw font or both tables are unavailable.
  const QFontMetricsF metrics(probe);
  return {metrics.ascent() / kProbePixels, metrics.descent() / kProbePixels};
}

}  // namespace

Font::Font(HDC hdc, const LOGFONTW* logfont) : impl(std::make_unique<Impl>()) {
  // The base has already marked the font broken with OutOfMemory; dropping the Impl makes every
  // getter see no font.
  if (MakingFailed()) {
    impl.reset();
    return;
  }
  if (hdc == nullptr || logfont == nullptr) {
    impl.reset();
    SetBroken(InvalidParameter);
    return;
  }
  QFont font(FaceName(*logfont));
  // Weights outside 1..1000 are clamped into that range before the cast.
  const LONG weight = logfont->lfWeight == 0 ? FW_NORMAL : std::clamp<LONG>(logfont->lfWeight, 1, 1000);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(logfont->lfItalic != 0);
  font.setUnderline(logfont->lfUnderline != 0);
  font.setStrikeOut(logfont->lfStrikeOut != 0);
  impl->font = font;
  const VerticalMetrics metrics = WindowsMetrics(font);
  // When the sum is zero, the Impl keeps the values it was made with, so the division below does
  // not use a zero cell.
  if (metrics.ascentPerEm + metrics.descentPerEm > 0) {
    impl->ascentPerEm = metrics.ascentPerEm;
    impl->cellPerEm = metrics.ascentPerEm + metrics.descentPerEm;
  }
  // lfHeight 20 with cellPerEm 1.25 gives 16 pixels of em, and lfHeight -16 gives 16 directly.
  if (logfont->lfHeight > 0)
    impl->emPixels = logfont->lfHeight / impl->cellPerEm;
  else if (logfont->lfHeight < 0)
    impl->emPixels = -static_cast<double>(logfont->lfHeight);
  else
    impl->emPixels = kDefaultEmPixels;
}

Font::~Font() = default;

Font* Font::Clone() const {
  auto* copy = new Font();
  // The copy already carries OutOfMemory; the caller owns it either way.
  if (copy->MakingFailed()) return copy;
  if (impl)
    copy->impl = std::make_unique<Impl>(*impl);
  else
    copy->SetBroken(InvalidParameter);
  return copy;
}

BOOL Font::IsAvailable() const { return impl != nullptr; }

REAL Font::GetSize() const { return impl ? static_cast<REAL>(impl->emPixels) : 0; }

INT Font::GetStyle() const {
  if (!impl) return FontStyleRegular;
  // DemiBold and anything heavier count as bold.
  INT style = impl->font.weight() >= QFont::DemiBold ? FontStyleBold : FontStyleRegular;
  if (impl->font.italic()) style |= FontStyleItalic;
  if (impl->font.underline()) style |= FontStyleUnderline;
  if (impl->font.strikeOut()) style |= FontStyleStrikeout;
  return style;
}

// The dpi is ignored because everything is in pixels. 16 × 1.25 = 20, which gives back a positive
// lfHeight.
REAL Font::GetHeight(REAL) const {
  return impl ? static_cast<REAL>(impl->emPixels * impl->cellPerEm) : 0;
}

Status Font::GetFamilyName(WCHAR name[LF_FACESIZE]) const {
  if (!impl) {
    // The broken status is answered but not recorded again as the last status.
    if (name != nullptr) name[0] = 0;  // no family: the empty name
    return Broken();
  }
  if (name == nullptr) return SetStatus(InvalidParameter);
  // QFontInfo names the face actually matched. Cutting it to 31 characters leaves room for the
  // terminator.
  const QString family = QFontInfo(impl->font).family().left(LF_FACESIZE - 1);
  const int length = family.toWCharArray(name);
  name[length] = 0;
  return Ok;
}

// Dereferences impl, so it must not be given a font without one. 16 pixels at 96 dpi give 12
// points, and at 144 dpi give 8 points; a device reporting no DPI is taken as 96.
QFont Bridge::ToQFont(const Font& font, const QPaintDevice* device) {
  QFont result = font.impl->font;
  const int dpi = device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
  // Point sizes are the only fractional size a font takes; the painter turns
  // them back into exactly these pixels on this device.
  result.setPointSizeF(font.impl->emPixels * 72.0 / dpi);
  return result;
}

}  // namespace Gdiplus
