/*
 * Implements string formats. User formats start from given flags or are copied field by field, and
 * two library-owned statics serve as the shared generic formats. Each setter returns the stored
 * broken status when there is one, refuses out-of-range enum values through SetStatus, and
 * otherwise stores the value.
 */
#include "platform/graphics/StringFormat.h"

namespace Gdiplus {

namespace {
bool IsAlignment(StringAlignment align) {
  // Both alignment setters accept only Near through Far.
  return align >= StringAlignmentNear && align <= StringAlignmentFar;
}

constexpr INT kTypographicFlags =
    StringFormatFlagsLineLimit | StringFormatFlagsNoClip | StringFormatFlagsNoFitBlackBox;
}  // namespace

StringFormat::StringFormat(INT formatFlags) : flags(formatFlags) {}

StringFormat::StringFormat(const StringFormat* format) {
  // A null or broken source leaves this format broken with default fields, so its getters return
  // their fixed defaults.
  if (format == nullptr || format->Broken() != Ok) {
    SetBroken(InvalidParameter);
    return;
  }
  flags = format->flags;
  alignment = format->alignment;
  lineAlignment = format->lineAlignment;
  trimming = format->trimming;
}

StringFormat::StringFormat(Shared, INT sharedFlags, StringTrimming sharedTrimming)
    : GdiplusBase(LibraryOwned{}), flags(sharedFlags), trimming(sharedTrimming) {}

StringFormat::~StringFormat() = default;

StringFormat* StringFormat::Clone() const { return new StringFormat(this); }

// A function-local static built on the first call; every call returns the same address.
const StringFormat* StringFormat::GenericDefault() {
  static const StringFormat generic(Shared{}, 0, StringTrimmingCharacter);
  return &generic;
}

const StringFormat* StringFormat::GenericTypographic() {
  static const StringFormat typographic(Shared{}, kTypographicFlags, StringTrimmingNone);
  return &typographic;
}

Status StringFormat::SetAlignment(StringAlignment align) {
  if (Broken() != Ok) return Broken();
  if (!IsAlignment(align)) return SetStatus(InvalidParameter);
  alignment = align;
  return Ok;
}

Status StringFormat::SetLineAlignment(StringAlignment align) {
  if (Broken() != Ok) return Broken();
  if (!IsAlignment(align)) return SetStatus(InvalidParameter);
  lineAlignment = align;
  return Ok;
}

Status StringFormat::SetFormatFlags(INT newFlags) {
  if (Broken() != Ok) return Broken();
  // Flags are stored as given, with no check against known bits.
  flags = newFlags;
  return Ok;
}

Status StringFormat::SetTrimming(StringTrimming newTrimming) {
  if (Broken() != Ok) return Broken();
  if (newTrimming < StringTrimmingNone || newTrimming > StringTrimmingEllipsisPath)
    return SetStatus(InvalidParameter);
  trimming = newTrimming;
  return Ok;
}

}  // namespace Gdiplus
