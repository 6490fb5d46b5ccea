#pragma once
// Fonts made from a LOGFONTW record against a device context.
//
// A positive lfHeight is the cell height (ascent + descent) in pixels of the
// target; a negative one is the em height in pixels; 0 means 12 pixels of em.
// lfWeight picks the face's nearest weight (0 means 400): 400 regular, 700
// bold. lfItalic, lfUnderline and lfStrikeOut are honoured; the other fields
// are ignored. The face name is read up to its terminating zero and at most
// 31 characters; a face that is not installed is drawn by the closest
// installed face.

#include <memory>

#include "platform/graphics/GdiplusBase.h"
#include "platform/graphics/GdiplusEnums.h"

inline constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};

inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;

namespace Gdiplus {

class Font : public GdiplusBase {
 public:
  // InvalidParameter for a null device context or record.
  Font(HDC hdc, const LOGFONTW* logfont);
  ~Font();
  Font* Clone() const;  // a new font owned by the caller

  BOOL IsAvailable() const;
  REAL GetSize() const;     // the em height, in pixels
  Unit GetUnit() const { return impl ? UnitPixel : UnitWorld; }
  INT GetStyle() const;     // FontStyle flags
  // The distance between two lines, in pixels (ascent + descent).
  REAL GetHeight(REAL dpi) const;
  // The family actually drawn, as a zero-terminated name of at most 31 characters.
  Status GetFamilyName(WCHAR name[LF_FACESIZE]) const;

 private:
  friend struct Bridge;
  struct Impl;
  std::unique_ptr<Impl> impl;
  Font() = default;
};

}  // namespace Gdiplus
