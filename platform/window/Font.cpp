#include "platform/window/Font.h"

#include <QPaintDevice>
#include <algorithm>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/private/Bridge.h"
#include "platform/window/private/DevicePixels.h"
#include "platform/window/private/DialogFont.h"
#include "platform/window/private/FontHandle.h"

IMPLEMENT_DYNAMIC(CFont, CObject)

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kScreenDpi = 96;

// The drawing layer reads the record: one meaning of a LOGFONTW everywhere.
std::shared_ptr<HFONT__> MakeFontHandle(const LOGFONTW& logfont, CFont* object) {
  HDC__ measuring;
  const Gdiplus::Font reading(&measuring, &logfont);
  auto handle = std::make_shared<HFONT__>();
  handle->logfont = logfont;
  handle->font = Gdiplus::Bridge::Of(reading).font;
  handle->emPixels = reading.GetSize();
  handle->object = object;
  return handle;
}

}  // namespace

QFont QFontFor(const HFONT__& font, const QPaintDevice* device) {
  QFont result = font.font;
  const double dpi = device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : kScreenDpi;
  // The record's pixels are device pixels at the primary screen's scale, as
  // a program sizes its fonts once for the system's resolution; in logical
  // pixels the font is then one size on every screen, and Qt draws it at
  // each screen's full resolution.
  const double scale = DeviceScale(nullptr);
  // A point size is the only fractional size a font takes; the painter
  // turns it back into exactly these pixels on this device.
  result.setPointSizeF(font.emPixels / scale * kPointsPerInch / dpi);
  return result;
}

CFont::CFont() = default;

// A context may still hold the handle: it must not lead back to this object.
CFont::~CFont() { DeleteObject(); }

BOOL CFont::CreateFontIndirect(const LOGFONTW* logfont) {
  if (logfont == nullptr || handle != nullptr) return FALSE;
  handle = MakeFontHandle(*logfont, this);
  return TRUE;
}

BOOL CFont::DeleteObject() {
  if (handle == nullptr) return FALSE;
  handle->object = nullptr;
  handle.reset();
  return TRUE;
}

BOOL CFont::GetLogFont(LOGFONTW* logfont) const {
  if (logfont == nullptr || handle == nullptr) return FALSE;
  *logfont = handle->logfont;
  return TRUE;
}

CFont* CFont::FromHandle(HFONT font) { return font != nullptr ? font->object : nullptr; }

// ---- the dialog font and the stock objects

LOGFONTW DialogLogFont() {
  constexpr int kEmPixels = 12;
  LOGFONTW record{};
  record.lfHeight = -ToDevice(kEmPixels, DeviceScale(nullptr));
  record.lfWeight = FW_NORMAL;
  const wchar_t face[] = L"Tahoma";
  std::copy(std::begin(face), std::end(face), record.lfFaceName);
  return record;
}

namespace {

CFont& DialogFontObject() {
  static CFont font;
  if (font.GetSafeHandle() == nullptr) {
    const LOGFONTW record = DialogLogFont();
    font.CreateFontIndirect(&record);
  }
  return font;
}

}  // namespace

QFont DialogFont(const QPaintDevice* device) { return QFontFor(*FontAccess::Of(DialogFontObject()), device); }

// The hollow brush: the only stock brush a handler asks for.
struct HBRUSH__ {};

HGDIOBJ GetStockObject(int index) {
  static HBRUSH__ hollowBrush;
  switch (index) {
    case NULL_BRUSH:
      return &hollowBrush;
    case DEFAULT_GUI_FONT:
    case ANSI_VAR_FONT:
      return DialogFontObject().GetSafeHandle();
    default:
      return nullptr;
  }
}
