/*
 * Implements a drawing surface on top of QPainter. Each constructor picks a painter: an owned one
 * begun on a bitmap's QImage, a borrowed one from a device context that is saved on entry and
 * restored in the destructor, or none for a window handle, which can only measure. The Set calls
 * only record state in Impl: modes, the world transform and a clip kept in device pixels. Each
 * drawing call checks Broken() and then Impl::Ready(), and pushes that state onto the painter just
 * before it paints. GetHDC marks the graphics busy until ReleaseHDC is given back the same
 * pointer.
 */
#include "platform/graphics/Graphics.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QRegion>
#include <optional>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/private/Bridge.h"
#include "platform/graphics/private/ImageDraw.h"
#include "platform/graphics/private/PathGradientFill.h"
#include "platform/graphics/private/TextLayout.h"

namespace Gdiplus {

namespace {

// Resolution used when nothing supplies one, as with a window handle, which leaves Impl's dpi at
// these defaults.
constexpr int kScreenDpi = 96;

// Only these three modes turn on the painter's anti-aliasing; Default, HighSpeed, None and any
// other value draw aliased.
bool IsAntialiased(SmoothingMode mode) {
  return mode == SmoothingModeHighQuality || mode == SmoothingModeAntiAlias ||
         mode == SmoothingModeAntiAlias8x8;
}

// True for the modes with pixel centres on whole coordinates; Half and HighQuality give false, so
// they get no sampling shift.
bool HasHalfPixelOffset(PixelOffsetMode mode) {
  return mode == PixelOffsetModeDefault || mode == PixelOffsetModeHighSpeed ||
         mode == PixelOffsetModeNone;
}

// Where pixel centres lie. GDI+'s default puts them on whole coordinates
// (pixel 0 covers -0.5..0.5); the painter samples colours at half
// coordinates. Its anti-aliased coverage follows its sampling, while its
// aliased coverage already rounds as if centres lay on whole coordinates. So
// coverage and colour sampling are shifted separately, in device pixels:
double SamplingShift(PixelOffsetMode mode) { return HasHalfPixelOffset(mode) ? 0.5 : 0.0; }

// Worked values: default mode anti-aliased gives 0.5, aliased gives 0; Half mode anti-aliased
// gives 0, aliased gives -0.5.
double CoverageShift(PixelOffsetMode mode, bool antialiased) {
  return antialiased ? SamplingShift(mode) : SamplingShift(mode) - 0.5;
}

// The translation is multiplied after the world transform, so the shift is applied in device
// pixels after world mapping, not in world units.
QTransform Shifted(const QTransform& world, double shift) {
  return world * QTransform::fromTranslate(shift, shift);
}

// Any negative length reads up to the terminating zero; otherwise exactly length wide characters
// are taken.
QString TextOf(const WCHAR* string, INT length) {
  if (length < 0) return QString::fromWCharArray(string);
  return QString::fromWCharArray(string, length);
}

// Maps the hint onto Qt's antialiasing and hinting preferences; the default branch covers
// SystemDefault, AntiAliasGridFit and the ClearType hints.
void ApplyTextHint(QFont& font, TextRenderingHint hint) {
  switch (hint) {
    case TextRenderingHintSingleBitPerPixelGridFit:
    case TextRenderingHintSingleBitPerPixel:
      font.setStyleStrategy(QFont::NoAntialias);
      font.setHintingPreference(QFont::PreferFullHinting);
      break;
    case TextRenderingHintAntiAlias:
      font.setStyleStrategy(QFont::PreferAntialias);
      font.setHintingPreference(QFont::PreferNoHinting);
      break;
    default:
      font.setStyleStrategy(QFont::PreferAntialias);
      font.setHintingPreference(QFont::PreferFullHinting);
      break;
  }
}

}  // namespace

// Drawing state shared by every call. Only the setters change the modes, world and clip, and
// drawing reads them afresh each time, so a setter takes effect on the next draw.
struct Graphics::Impl {
  std::shared_ptr<QImage> target;  // keeps a bitmap's pixels alive while we draw
  std::unique_ptr<QPainter> ownedPainter;
  QPainter* painter = nullptr;     // null: measures only
  bool borrowedPainter = false;    // the window's painter: restored when we are done
  int dpiX = kScreenDpi;
  int dpiY = kScreenDpi;
  SmoothingMode smoothing = SmoothingModeNone;
  InterpolationMode interpolation = InterpolationModeBilinear;
  PixelOffsetMode pixelOffset = PixelOffsetModeDefault;
  TextRenderingHint textHint = TextRenderingHintSystemDefault;
  QTransform world;
  std::optional<QRegion> clip;     // in device pixels; none: the whole target
  // The device context handed out by GetHDC; its address is the handle, so it lives as long as the
  // graphics.
  HDC__ dc;
  // True between GetHDC and the matching ReleaseHDC; while it is set, Ready answers ObjectBusy.
  bool dcOut = false;

  // Ok when a good graphics can draw now.
  Status Ready() const {
    // Busy is checked first, so a measure-only graphics with its device context out reports
    // ObjectBusy rather than NotImplemented.
    if (dcOut) return ObjectBusy;
    if (painter == nullptr) return NotImplemented;
    return Ok;
  }

  // World to device pixels for the coverage of fills and outlines.
  QTransform VectorTransform() const {
    return Shifted(world, CoverageShift(pixelOffset, IsAntialiased(smoothing)));
  }

  // World to device pixels for where brush colours are sampled.
  QTransform SamplingTransform() const { return Shifted(world, SamplingShift(pixelOffset)); }

  // What a brush's own transform needs on top so that, drawn under
  // VectorTransform, it is sampled as SamplingTransform says.
  QTransform BrushCorrection() const {
    // Example: default mode aliased has sampling 0.5 and coverage 0, so the brush is moved half a
    // device pixel. Anti-aliased, the two agree, the shift is 0 and the brush is left alone. The
    // shift is conjugated by the world so it lands in device space once the painter applies
    // VectorTransform.
    const double shift = SamplingShift(pixelOffset) - CoverageShift(pixelOffset, IsAntialiased(smoothing));
    bool invertible = false;
    const QTransform toWorld = world.inverted(&invertible);
    // A world that cannot be inverted gets no correction rather than a broken brush transform.
    if (shift == 0 || !invertible) return QTransform();
    return world * QTransform::fromTranslate(shift, shift) * toWorld;
  }

  // Run before every fill and stroke, because Clear, DrawString and ApplyClip leave the painter
  // with other transforms and hints.
  void PrepareVector() {
    painter->setRenderHint(QPainter::Antialiasing, IsAntialiased(smoothing));
    painter->setTransform(VectorTransform());
  }

  // Sets the painter's clip from ours. A window's painter keeps what its
  // owner clipped it to; ours narrows that.
  void ApplyClip() {
    // With no painter the clip is still recorded, so IsClipEmpty keeps working on a measure-only
    // graphics.
    if (painter == nullptr) return;
    // On a borrowed painter, restore drops the clip we set last time, back to the state saved at
    // construction. Saving again keeps one level open for the destructor's restore.
    if (borrowedPainter) {
      painter->restore();
      painter->save();
    }
    // The clip region is in device pixels, so it must be set with no transform; the next draw sets
    // its own transform.
    painter->resetTransform();
    if (clip)
      painter->setClipRegion(*clip, borrowedPainter ? Qt::IntersectClip : Qt::ReplaceClip);
    else if (!borrowedPainter)
      painter->setClipping(false);
  }

  // The clip for a world rectangle, in device pixels: pixels whose centres
  // lie inside it (rounded edges when it stays upright).
  QRegion DeviceRegion(const RectF& rect) const {
    const QRectF area = ToQRectF(rect);
    // Only for translation and scaling. Example: identity world, rect (0, 0, 10, 10) rounds to
    // QRect pixels 0..9 inclusive. Pixel 10's centre sits on the right edge and is left out.
    if (world.type() <= QTransform::TxScale) {
      const QRectF mapped = world.mapRect(area);
      return QRegion(QRect(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                           QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1)));
    }
    // Rotated or sheared rectangles become an integer polygon region, so their edges are not
    // rounded by pixel centre.
    return QRegion(world.map(QPolygonF(area)).toPolygon());
  }

  QFont TextFont(const Font& font, const QPaintDevice* device) const {
    QFont qfont = Bridge::ToQFont(font, device);
    ApplyTextHint(qfont, textHint);
    return qfont;
  }

  // Ascent and cell height are passed in pixels: the font's em size times its per-em metrics.
  detail::TextBlock LayOut(const QString& text, const Font& font, const QFont& qfont,
                           const QPaintDevice* device, const RectF& layout,
                           const StringFormat& format) const {
    const auto& f = Bridge::Of(font);
    return detail::LayOutText(text, QFontMetricsF(qfont, device), f.emPixels * f.ascentPerEm,
                              f.emPixels * f.cellPerEm, ToQRectF(layout), format);
  }

  void Fill(const Brush& brush, const QPainterPath& area) {
    // Path gradients do not go through a QBrush. FillPathGradient gets both transforms and sets up
    // the painter itself, so PrepareVector is skipped.
    if (brush.GetType() == BrushTypePathGradient) {
      detail::FillPathGradient(*painter, VectorTransform(), SamplingTransform(), area,
                               Bridge::Of(static_cast<const PathGradientBrush&>(brush)),
                               IsAntialiased(smoothing));
      return;
    }
    PrepareVector();
    QBrush paint = Bridge::ToQBrush(brush);
    // The correction is multiplied after the brush's own transform, so any brush transform the
    // caller set still applies first.
    paint.setTransform(paint.transform() * BrushCorrection());
    painter->fillPath(area, paint);
  }

  // What an image draw needs of this graphics.
  detail::ImageTarget ImageDrawTarget() const {
    // The world is passed without any pixel-offset shift, since images ignore the offset. target
    // is null when drawing through a borrowed painter.
    return detail::ImageTarget{*painter, target.get(), world, interpolation, clip};
  }
};

// Errors are sticky: each failure path calls SetBroken and leaves painter null.
Graphics::Graphics(Image* image) : impl(std::make_unique<Impl>()) {
  if (MakingFailed()) return;
  if (image == nullptr || Bridge::Pixels(*image) == nullptr) {
    SetBroken(InvalidParameter);
    return;
  }
  // Holding the shared pointer keeps the bitmap's pixels alive even if the image is destroyed
  // first.
  impl->target = Bridge::Of(*image).pixels;
  impl->ownedPainter = std::make_unique<QPainter>();
  // One painter per bitmap at a time: a second graphics on it is busy.
  const bool busy = impl->target->paintingActive();
  // Pixels shared with a clone are copied before we draw, so the clone stays as it was.
  if (!busy) impl->target->detach();
  // A busy bitmap and a failed begin both land here; the status is chosen by asking the image
  // whether some painter is active on it.
  if (busy || !impl->ownedPainter->begin(impl->target.get())) {
    impl->ownedPainter.reset();
    SetBroken(impl->target->paintingActive() ? ObjectBusy : OutOfMemory);
    // target is released only after the status check, which still reads it.
    impl->target.reset();
    return;
  }
  impl->painter = impl->ownedPainter.get();
  // Resolution comes from the bitmap's own dots-per-meter, so DrawImage at a point and text sizes
  // follow it.
  impl->dpiX = impl->target->logicalDpiX();
  impl->dpiY = impl->target->logicalDpiY();
}

// A device context whose painter is null gives a graphics that measures at the context's
// resolution but cannot draw.
Graphics::Graphics(HDC hdc) : impl(std::make_unique<Impl>()) {
  if (MakingFailed()) return;
  if (hdc == nullptr) {
    SetBroken(InvalidParameter);
    return;
  }
  impl->painter = hdc->painter;
  impl->dpiX = hdc->dpiX;
  impl->dpiY = hdc->dpiY;
  if (impl->painter != nullptr) {
    // This save is what ApplyClip and the destructor restore to, leaving the owner's painter as it
    // was handed over.
    impl->painter->save();
    impl->borrowedPainter = true;
  }
}

// No painter and 96 DPI: drawing calls answer NotImplemented, while MeasureString works.
Graphics::Graphics(HWND hwnd, BOOL) : impl(std::make_unique<Impl>()) {
  if (MakingFailed()) return;
  if (hwnd == nullptr) SetBroken(InvalidParameter);
}

Graphics::~Graphics() {
  // Undoes the constructor's save, or the save ApplyClip re-opened, so the borrowed painter keeps
  // no state of ours.
  if (impl->borrowedPainter) impl->painter->restore();
  if (impl->ownedPainter) impl->ownedPainter->end();
}

HDC Graphics::GetHDC() {
  // A broken graphics reports its construction status; a second GetHDC before release reports
  // ObjectBusy.
  if (Broken() != Ok || impl->dcOut) {
    SetStatus(Broken() != Ok ? Broken() : ObjectBusy);
    return nullptr;
  }
  // The context copies the current painter and resolution, so fonts made from it measure like this
  // graphics.
  impl->dc = HDC__{impl->painter, impl->dpiX, impl->dpiY};
  impl->dcOut = true;
  return &impl->dc;
}

void Graphics::ReleaseHDC(HDC hdc) {
  // Any other pointer is ignored and the graphics stays busy.
  if (hdc == &impl->dc) impl->dcOut = false;
}

// Both resolutions answer 0 on a broken graphics.
REAL Graphics::GetDpiX() const { return Broken() != Ok ? 0 : static_cast<REAL>(impl->dpiX); }
REAL Graphics::GetDpiY() const { return Broken() != Ok ? 0 : static_cast<REAL>(impl->dpiY); }

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  if (Broken() != Ok) return Broken();
  // Range checks rely on the enum values running contiguously from the first to the last accepted
  // mode.
  if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8) return SetStatus(InvalidParameter);
  impl->smoothing = mode;
  return Ok;
}
SmoothingMode Graphics::GetSmoothingMode() const {
  return Broken() != Ok ? SmoothingModeInvalid : impl->smoothing;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode) {
  if (Broken() != Ok) return Broken();
  if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic)
    return SetStatus(InvalidParameter);
  impl->interpolation = mode;
  return Ok;
}
InterpolationMode Graphics::GetInterpolationMode() const {
  return Broken() != Ok ? InterpolationModeInvalid : impl->interpolation;
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode) {
  if (Broken() != Ok) return Broken();
  if (mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf) return SetStatus(InvalidParameter);
  impl->pixelOffset = mode;
  return Ok;
}
PixelOffsetMode Graphics::GetPixelOffsetMode() const {
  return Broken() != Ok ? PixelOffsetModeInvalid : impl->pixelOffset;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint) {
  if (Broken() != Ok) return Broken();
  if (hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit)
    return SetStatus(InvalidParameter);
  impl->textHint = hint;
  return Ok;
}
TextRenderingHint Graphics::GetTextRenderingHint() const {
  // A broken graphics answers SystemDefault, as this enum check has no invalid value to return.
  return Broken() != Ok ? TextRenderingHintSystemDefault : impl->textHint;
}

Status Graphics::SetTransform(const Matrix* matrix) {
  if (Broken() != Ok) return Broken();
  if (matrix == nullptr || Bridge::IsBroken(*matrix)) return SetStatus(InvalidParameter);
  impl->world = Bridge::ToQTransform(*matrix);
  return Ok;
}

Status Graphics::GetTransform(Matrix* matrix) const {
  if (Broken() != Ok) return Broken();
  if (matrix == nullptr || Bridge::IsBroken(*matrix)) return SetStatus(InvalidParameter);
  Bridge::Assign(*matrix, impl->world);
  return Ok;
}

Status Graphics::ResetTransform() {
  if (Broken() != Ok) return Broken();
  impl->world.reset();
  return Ok;
}

Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order) {
  if (Broken() != Ok) return Broken();
  if (matrix == nullptr || Bridge::IsBroken(*matrix)) return SetStatus(InvalidParameter);
  // Composed through a Matrix so Multiply's order rules apply; the world is written back only on
  // success, so a failure leaves it unchanged.
  Matrix world;
  Bridge::Assign(world, impl->world);
  const Status status = world.Multiply(matrix, order);
  if (status != Ok) return SetStatus(status);
  impl->world = Bridge::ToQTransform(world);
  return Ok;
}

// With the default Prepend order the translation happens in world coordinates, before the current
// world transform.
Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) {
  if (Broken() != Ok) return Broken();
  Matrix step;
  const Status status = step.Translate(dx, dy);
  return status != Ok ? SetStatus(status) : MultiplyTransform(&step, order);
}

Status Graphics::RotateTransform(REAL angle, MatrixOrder order) {
  if (Broken() != Ok) return Broken();
  Matrix step;
  const Status status = step.Rotate(angle);
  return status != Ok ? SetStatus(status) : MultiplyTransform(&step, order);
}

Status Graphics::SetClip(const RectF& rect, CombineMode combineMode) {
  if (Broken() != Ok) return Broken();
  if (!IsFinite(rect)) return SetStatus(InvalidParameter);
  if (combineMode != CombineModeReplace && combineMode != CombineModeIntersect) return SetStatus(NotImplemented);
  // A non-positive width or height gives an empty region, which clips every pixel away.
  const QRegion area = rect.Width > 0 && rect.Height > 0 ? impl->DeviceRegion(rect) : QRegion();
  // Intersect with no clip yet means the whole target, so the result is just the new area.
  impl->clip = combineMode == CombineModeIntersect && impl->clip ? *impl->clip & area : area;
  // Pushed to the painter at once, because the rectangle was mapped with the world transform of
  // this moment.
  impl->ApplyClip();
  return Ok;
}

Status Graphics::SetClip(const Rect& rect, CombineMode combineMode) {
  return SetClip(RectF(static_cast<REAL>(rect.X), static_cast<REAL>(rect.Y), static_cast<REAL>(rect.Width),
                       static_cast<REAL>(rect.Height)),
                 combineMode);
}

Status Graphics::ResetClip() {
  if (Broken() != Ok) return Broken();
  impl->clip.reset();
  impl->ApplyClip();
  return Ok;
}

// No clip at all counts as not empty; the broken state is not consulted.
BOOL Graphics::IsClipEmpty() const { return impl->clip && impl->clip->isEmpty(); }

Status Graphics::Clear(const Color& color) {
  if (Broken() != Ok) return Broken();
  if (const Status s = impl->Ready(); s != Ok) return SetStatus(s);
  QPainter& p = *impl->painter;
  p.save();
  p.resetTransform();
  // Source composition writes the colour, alpha included, without blending it with what is there;
  // the painter's clip still limits it.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(QRect(0, 0, p.device()->width(), p.device()->height()), ToQColor(color.GetValue()));
  p.restore();
  return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& rect) {
  if (Broken() != Ok) return Broken();
  if (brush == nullptr || !IsFinite(rect) || !Bridge::IsUsable(*brush)) return SetStatus(InvalidParameter);
  if (const Status s = impl->Ready(); s != Ok) return SetStatus(s);
  // The size test comes after Ready, so a busy or measure-only graphics reports its status even
  // for an empty rectangle.
  if (rect.Width <= 0 || rect.Height <= 0) return Ok;
  QPainterPath area;
  area.addRect(ToQRectF(rect));
  impl->Fill(*brush, area);
  return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
  return FillRectangle(brush, RectF(x, y, width, height));
}

Status Graphics::FillRectangle(const Brush* brush, const Rect& rect) {
  return FillRectangle(brush, RectF(static_cast<REAL>(rect.X), static_cast<REAL>(rect.Y),
                                    static_cast<REAL>(rect.Width), static_cast<REAL>(rect.Height)));
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
  return FillRectangle(brush, Rect(x, y, width, height));
}

// Errors from building the ellipse are returned as they are; brush checks happen in FillPath.
Status Graphics::FillEllipse(const Brush* brush, const RectF& rect) {
  if (Broken() != Ok) return Broken();
  GraphicsPath path;
  if (const Status s = path.AddEllipse(rect); s != Ok) return SetStatus(s);
  return FillPath(brush, &path);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
  if (Broken() != Ok) return Broken();
  if (brush == nullptr || path == nullptr || !Bridge::IsUsable(*brush) || Bridge::IsBroken(*path))
    return SetStatus(InvalidParameter);
  if (const Status s = impl->Ready(); s != Ok) return SetStatus(s);
  impl->Fill(*brush, Bridge::Of(*path).path);
  return Ok;
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
  if (Broken() != Ok) return Broken();
  if (pen == nullptr || path == nullptr || !Bridge::IsUsable(*pen) || Bridge::IsBroken(*path))
    return SetStatus(InvalidParameter);
  if (const Status s = impl->Ready(); s != Ok) return SetStatus(s);
  impl->PrepareVector();
  // Pens get no BrushCorrection; only the coverage transform applies to outlines.
  impl->painter->strokePath(Bridge::Of(*path).path, Bridge::ToQPen(*pen));
  return Ok;
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (Broken() != Ok) return Broken();
  GraphicsPath path;
  if (const Status s = path.AddLine(x1, y1, x2, y2); s != Ok) return SetStatus(s);
  return DrawPath(pen, &path);
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& rect) {
  if (Broken() != Ok) return Broken();
  GraphicsPath path;
  if (const Status s = path.AddRectangle(rect); s != Ok) return SetStatus(s);
  return DrawPath(pen, &path);
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y) {
  if (Broken() != Ok) return Broken();
  if (image == nullptr || Bridge::Pixels(*image) == nullptr) return SetStatus(InvalidParameter);
  const QImage& pixels = *Bridge::Pixels(*image);
  // In floating point: a fine target's resolution times a width overflows an int.
  const auto width = static_cast<REAL>(static_cast<double>(pixels.width()) * impl->dpiX /
                                       image->GetHorizontalResolution());
  const auto height = static_cast<REAL>(static_cast<double>(pixels.height()) * impl->dpiY /
                                        image->GetVerticalResolution());
  return DrawImage(image, RectF(x, y, width, height));
}

Status Graphics::DrawImage(Image* image, const PointF& point) { return DrawImage(image, point.X, point.Y); }

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height) {
  return DrawImage(image, RectF(x, y, width, height));
}

Status Graphics::DrawImage(Image* image, const RectF& rect) {
  if (Broken() != Ok) return Broken();
  if (image == nullptr || Bridge::Pixels(*image) == nullptr) return SetStatus(InvalidParameter);
  const QImage& pixels = *Bridge::Pixels(*image);
  // The whole image is the source, in pixels.
  return DrawImage(image, rect, 0, 0, static_cast<REAL>(pixels.width()),
                   static_cast<REAL>(pixels.height()), UnitPixel);
}

Status Graphics::DrawImage(Image* image, const RectF& destination, REAL srcx, REAL srcy,
                           REAL srcwidth, REAL srcheight, Unit srcUnit,
                           const ImageAttributes* attributes, DrawImageAbort, VOID*) {
  if (Broken() != Ok) return Broken();
  if (image == nullptr || Bridge::Pixels(*image) == nullptr || !IsFinite(destination) ||
      !IsFinite(RectF(srcx, srcy, srcwidth, srcheight)))
    return SetStatus(InvalidParameter);
  if (srcUnit != UnitPixel || attributes != nullptr) return SetStatus(NotImplemented);
  if (const Status s = impl->Ready(); s != Ok) return SetStatus(s);
  // A zero destination side or a non-positive source side draws nothing and is Ok; a negative
  // destination size is passed on as it is.
  if (destination.Width == 0 || destination.Height == 0 || srcwidth <= 0 || srcheight <= 0) return Ok;
  // The status from DrawImagePixels is recorded with SetStatus, so failures show up like any other
  // error.
  return SetStatus(
      detail::DrawImagePixels(impl->ImageDrawTarget(), {*Bridge::Pixels(*image), Bridge::TurnSource(*image)},
                              ToQRectF(destination), QRectF(srcx, srcy, srcwidth, srcheight)));
}

Status Graphics::DrawString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                            const StringFormat* format, const Brush* brush) {
  if (Broken() != Ok) return Broken();
  if (string == nullptr || font == nullptr || brush == nullptr || !font->IsAvailable() ||
      !IsFinite(layoutRect) || !Bridge::IsUsable(*brush) || length < -1 ||
      (format != nullptr && Bridge::IsBroken(*format)))
    return SetStatus(InvalidParameter);
  if (const Status s = impl->Ready(); s != Ok) return SetStatus(s);
  if (format == nullptr) format = StringFormat::GenericDefault();
  // Checked after Ready, so a busy graphics answers ObjectBusy first.
  if (brush->GetType() == BrushTypePathGradient) return SetStatus(NotImplemented);  // text has no such ink
  const QBrush ink = Bridge::ToQBrush(*brush);
  QPainter& p = *impl->painter;
  const QFont qfont = impl->TextFont(*font, p.device());
  const detail::TextBlock block = impl->LayOut(TextOf(string, length), *font, qfont, p.device(),
                                               layoutRect, *format);
  p.save();
  // Text uses the world transform unshifted, and smoothing does not affect it; only the hint below
  // sets its anti-aliasing.
  p.setTransform(impl->world);
  p.setRenderHint(QPainter::TextAntialiasing,
                  impl->textHint != TextRenderingHintSingleBitPerPixel &&
                      impl->textHint != TextRenderingHintSingleBitPerPixelGridFit);
  // Clipping to the layout box needs a positive area: the point overload passes a 0 × 0 box and
  // draws unclipped.
  if (layoutRect.Width > 0 && layoutRect.Height > 0 && !(format->GetFormatFlags() & StringFormatFlagsNoClip))
    p.setClipRect(ToQRectF(layoutRect), Qt::IntersectClip);
  p.setFont(qfont);
  // drawText paints with the pen, so the brush becomes a zero-width pen carrying the ink.
  p.setPen(QPen(ink, 0));
  for (const detail::TextLine& line : block.lines) p.drawText(line.baselineStart, line.text);
  // Restores the transform, clip, font and hints so the next call starts from the state it
  // expects.
  p.restore();
  return Ok;
}

Status Graphics::DrawString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush) {
  return DrawString(string, length, font, RectF(origin.X, origin.Y, 0, 0), format, brush);
}

Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font,
                               const RectF& layoutRect, const StringFormat* format,
                               RectF* boundingBox, INT* codepointsFitted, INT* linesFilled) const {
  if (Broken() != Ok) return Broken();
  if (string == nullptr || font == nullptr || boundingBox == nullptr || !font->IsAvailable() ||
      !IsFinite(layoutRect) || length < -1 || (format != nullptr && Bridge::IsBroken(*format)))
    return SetStatus(InvalidParameter);
  // Ready is not used here: measuring needs no painter, so only an outstanding device context
  // blocks it.
  if (impl->dcOut) return SetStatus(ObjectBusy);
  if (format == nullptr) format = StringFormat::GenericDefault();
  // Without a painter, measure against a stand-in device of our resolution.
  QImage standIn;
  // Without a painter, a 1 × 1 image carrying this graphics' resolution is measured against, so
  // metrics match GetDpiX and GetDpiY.
  const QPaintDevice* device = impl->painter != nullptr ? impl->painter->device() : nullptr;
  if (device == nullptr) {
    standIn = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    standIn.setDotsPerMeterX(DotsPerMeter(impl->dpiX));
    standIn.setDotsPerMeterY(DotsPerMeter(impl->dpiY));
    device = &standIn;
  }
  const QString text = TextOf(string, length);
  const detail::TextBlock block =
      impl->LayOut(text, *font, impl->TextFont(*font, device), device, layoutRect, *format);
  const QRectF& box = block.box;
  *boundingBox = RectF(static_cast<REAL>(box.x()), static_cast<REAL>(box.y()),
                       static_cast<REAL>(box.width()), static_cast<REAL>(box.height()));
  // Counts every codepoint of the text, a surrogate pair as one, whatever the layout fitted.
  if (codepointsFitted != nullptr) *codepointsFitted = static_cast<INT>(text.toUcs4().size());
  if (linesFilled != nullptr) *linesFilled = static_cast<INT>(block.lines.size());
  return Ok;
}

// Builds a device context around a painter. If the painter has no device, the resolution keeps
// HDC__'s own defaults.
HDC__ PainterDeviceContext(QPainter& painter) {
  HDC__ dc;
  dc.painter = &painter;
  if (painter.device() != nullptr) {
    dc.dpiX = painter.device()->logicalDpiX();
    dc.dpiY = painter.device()->logicalDpiY();
  }
  return dc;
}

}  // namespace Gdiplus
