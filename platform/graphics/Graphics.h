#pragma once
// A drawing surface: a bitmap, a window being painted, or the desktop.
//
// Conventions (where they differ from the underlying painter, we follow these):
//  - World coordinates are pixels, y down; angles are degrees, positive
//    clockwise on the screen. The world transform maps world to device pixels.
//  - Pixel offset: with the default mode (Default, HighSpeed, None) pixel
//    centres lie on whole coordinates, so pixel (0, 0) covers -0.5..0.5. An
//    anti-aliased fill of the rectangle (0, 0, 10, 10) therefore half covers
//    columns 0 and 10. With Half or HighQuality, pixel (0, 0) covers 0..1.
//    The offset applies to fills, outlines and gradients, not to images: an
//    unscaled draw of a bitmap at a whole-pixel position is an exact pixel
//    copy in every interpolation mode.
//  - Smoothing: HighQuality, AntiAlias and AntiAlias8x8 anti-alias fills and
//    outlines; Default, HighSpeed and None do not.
//  - Interpolation: NearestNeighbor samples the nearest pixel; every other
//    mode samples bilinearly (there is no bicubic filter).
//  - Text rendering hint: SingleBitPerPixel(GridFit) draws without
//    anti-aliasing; AntiAlias draws unhinted grey-scale outlines; the other
//    hints draw hinted grey-scale outlines.
//  - A graphics made on the desktop (or on any window handle) measures with
//    96 DPI and draws nothing (NotImplemented).
//  - Errors are sticky per object: a graphics whose making failed (on a bad
//    image, a null handle, a busy bitmap) answers every call with the status
//    its construction got and draws nothing.

#include <memory>

#include "platform/graphics/GdiplusBase.h"
#include "platform/graphics/GdiplusEnums.h"

namespace Gdiplus {

class Brush;
class Font;
class GraphicsPath;
class Image;
class Matrix;
class Pen;
class StringFormat;
class ImageAttributes;  // not supported: pass null

using DrawImageAbort = BOOL (*)(VOID* callbackData);

class Graphics : public GdiplusBase {
 public:
  // Draws on a bitmap; the bitmap's pixels stay alive while this graphics does.
  explicit Graphics(Image* image);
  // Draws with the painter of a device context (see DeviceContext.h).
  explicit Graphics(HDC hdc);
  // Measures for a window, 96 DPI; draws nothing.
  explicit Graphics(HWND hwnd, BOOL icm = FALSE);
  ~Graphics();

  static Graphics* FromImage(Image* image) { return new Graphics(image); }
  static Graphics* FromHDC(HDC hdc) { return new Graphics(hdc); }
  static Graphics* FromHWND(HWND hwnd, BOOL icm = FALSE) { return new Graphics(hwnd, icm); }

  // A device context of this graphics, for making fonts. Until ReleaseHDC the
  // graphics is busy: its drawing calls answer ObjectBusy.
  HDC GetHDC();
  void ReleaseHDC(HDC hdc);

  REAL GetDpiX() const;
  REAL GetDpiY() const;

  Status SetSmoothingMode(SmoothingMode mode);
  SmoothingMode GetSmoothingMode() const;
  Status SetInterpolationMode(InterpolationMode mode);
  InterpolationMode GetInterpolationMode() const;
  Status SetPixelOffsetMode(PixelOffsetMode mode);
  PixelOffsetMode GetPixelOffsetMode() const;
  Status SetTextRenderingHint(TextRenderingHint hint);
  TextRenderingHint GetTextRenderingHint() const;

  Status SetTransform(const Matrix* matrix);
  Status GetTransform(Matrix* matrix) const;
  Status ResetTransform();
  Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
  Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
  Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

  // The clip: drawing calls change only pixels whose centres lie inside it.
  // A rectangle is given in world coordinates and turned into device pixels
  // by the world transform of the moment (a later transform does not move
  // it). Replace and Intersect are supported; other modes are NotImplemented.
  // An empty rectangle clips everything away.
  Status SetClip(const RectF& rect, CombineMode combineMode = CombineModeReplace);
  Status SetClip(const Rect& rect, CombineMode combineMode = CombineModeReplace);
  // No clip: the whole target.
  Status ResetClip();
  BOOL IsClipEmpty() const;

  // Sets every pixel of the target (inside the clip), ignoring the world transform.
  Status Clear(const Color& color);

  // A rectangle with a non-positive width or height fills nothing (Ok).
  Status FillRectangle(const Brush* brush, const RectF& rect);
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
  Status FillRectangle(const Brush* brush, const Rect& rect);
  Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
  Status FillEllipse(const Brush* brush, const RectF& rect);
  Status FillPath(const Brush* brush, const GraphicsPath* path);
  Status DrawPath(const Pen* pen, const GraphicsPath* path);
  Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  Status DrawRectangle(const Pen* pen, const RectF& rect);

  // At a point, sized by the image's resolution against this graphics'
  // (an image of the same resolution lands one pixel per pixel).
  Status DrawImage(Image* image, REAL x, REAL y);
  Status DrawImage(Image* image, const PointF& point);
  // Scaled into a rectangle.
  Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
  Status DrawImage(Image* image, const RectF& rect);
  // The source rectangle, in pixels (UnitPixel only), into the destination.
  Status DrawImage(Image* image, const RectF& destination, REAL srcx, REAL srcy, REAL srcwidth,
                   REAL srcheight, Unit srcUnit, const ImageAttributes* attributes = nullptr,
                   DrawImageAbort callback = nullptr, VOID* callbackData = nullptr);

  // length -1: the text runs to its terminating zero. A null text, font or
  // brush is InvalidParameter; a null format stands for GenericDefault.
  Status DrawString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                    const StringFormat* format, const Brush* brush);
  Status DrawString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                    const StringFormat* format, const Brush* brush);
  // The box the same DrawString would lay the text out in: the advance width
  // of the longest line by the height of the lines, placed by the alignments.
  Status MeasureString(const WCHAR* string, INT length, const Font* font,
                       const RectF& layoutRect, const StringFormat* format, RectF* boundingBox,
                       INT* codepointsFitted = nullptr, INT* linesFilled = nullptr) const;

 private:
  friend struct Bridge;
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace Gdiplus
