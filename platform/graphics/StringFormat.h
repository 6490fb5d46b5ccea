#pragma once
// How a string is laid out in its layout rectangle: alignment along the line
// (Near = left) and of the lines (Near = top), flags and trimming.
//
// With a layout rectangle of zero width and height and Center on both axes,
// the text is centred on the rectangle's corner point.

#include "platform/graphics/GdiplusBase.h"
#include "platform/graphics/GdiplusEnums.h"

namespace Gdiplus {

class StringFormat : public GdiplusBase {
 public:
  explicit StringFormat(INT formatFlags = 0);
  // A copy of another format; of none, or of a broken one, a broken format.
  explicit StringFormat(const StringFormat* format);
  ~StringFormat();

  StringFormat* Clone() const;  // a new format owned by the caller

  // The shared formats of the layer; copy them before changing anything.
  // The typographic one has no padding, no clipping and whole lines only
  // (flags LineLimit | NoClip | NoFitBlackBox, trimming None).
  static const StringFormat* GenericDefault();
  static const StringFormat* GenericTypographic();

  Status SetAlignment(StringAlignment align);
  StringAlignment GetAlignment() const { return Broken() != Ok ? StringAlignmentNear : alignment; }
  Status SetLineAlignment(StringAlignment align);
  StringAlignment GetLineAlignment() const { return Broken() != Ok ? StringAlignmentNear : lineAlignment; }
  Status SetFormatFlags(INT flags);
  INT GetFormatFlags() const { return Broken() != Ok ? 0 : flags; }
  Status SetTrimming(StringTrimming trimming);
  StringTrimming GetTrimming() const { return Broken() != Ok ? StringTrimmingNone : trimming; }

 private:
  struct Shared {};
  StringFormat(Shared, INT flags, StringTrimming trimming);

  INT flags = 0;
  StringAlignment alignment = StringAlignmentNear;
  StringAlignment lineAlignment = StringAlignmentNear;
  StringTrimming trimming = StringTrimmingCharacter;
};

}  // namespace Gdiplus
