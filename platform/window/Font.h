#pragma once
// CFont: a font made from a LOGFONTW record, to put on windows (CWnd::SetFont)
// and to select into device contexts. The record means what it means to the
// drawing layer (platform/graphics/Font.h): a positive lfHeight is the cell
// height in pixels, a negative one the em height; lfUnderline underlines.
//
// A window keeps the look of a font put on it even if the CFont goes first;
// GetFont then answers null. Stock fonts come from GetStockObject
// (StockObjects.h) and CFont::FromHandle. Main thread only.

#include <memory>

#include "platform/graphics/Font.h"
#include "platform/window/RuntimeClass.h"
#include "platform/window/StockObjects.h"

class CFont : public CObject {
  DECLARE_DYNAMIC(CFont)

 public:
  CFont();
  ~CFont() override;
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  // Makes the font. FALSE for a null record or when this object already has
  // a font.
  BOOL CreateFontIndirect(const LOGFONTW* logfont);
  // Lets the font go; the object can make another.
  BOOL DeleteObject();
  // Copies the record the font was made from; FALSE (nothing copied) without
  // a font or for a null record.
  BOOL GetLogFont(LOGFONTW* logfont) const;

  HFONT GetSafeHandle() const { return handle.get(); }
  operator HFONT() const { return handle.get(); }

  // The CFont that owns the handle (a stock font included), or null.
  static CFont* FromHandle(HFONT font);

 private:
  friend struct FontAccess;
  std::shared_ptr<HFONT__> handle;
};
