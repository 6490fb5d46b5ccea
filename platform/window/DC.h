#pragma once
// CDC: a device context as the window layer's handlers see it. It carries
// the text colour, background mode and colour and the selected font that a
// control paints its text with, paints solid rectangles while a window
// paints, and measures text at any time.
//
// A CDC made for a paint (CPaintDC, or the one a control hands to its
// OnEraseBkgnd and CtlColor handlers) paints through that paint's painter;
// CClientDC only measures, since windows are painted only when they paint.
// Main thread only.

#include <memory>
#include <string>

#include "platform/graphics/DeviceContext.h"
#include "platform/window/StockObjects.h"

class CFont;
class CWnd;
class QPaintDevice;
class QPainter;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

class CDC {
 public:
  CDC() = default;
  virtual ~CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;  // the painting context; null for a measuring context

  // Each setter returns the previous value.
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return textColor; }
  int SetBkMode(int mode);  // TRANSPARENT or OPAQUE; anything else is refused (0)
  int GetBkMode() const { return backgroundMode; }
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return backgroundColor; }

  // Selects a font for measuring and drawing text and returns the one that
  // was selected before (null when that was the window's own font). A null
  // font or one without a font made is refused (null, nothing changes).
  CFont* SelectObject(CFont* font);

  // The size of one line of text in the selected font, in device pixels: the width
  // its glyphs advance (rounded up) and the font's line height.
  SIZE GetTextExtent(const std::wstring& text) const;
  SIZE GetTextExtent(const WCHAR* text, int count) const;

  // Fills the rectangle (device coordinates of the window) with a colour.
  // Nothing happens outside a paint or for a null rectangle.
  void FillSolidRect(LPCRECT rect, COLORREF color);

 protected:
  // Paints through painter (may be null: measure only), whose unit is
  // painterScale device pixels, on device (whose resolution fonts are
  // measured at); the window's font (null: the dialog font) is the one
  // selected first.
  void Bind(QPainter* painter, double painterScale, const QPaintDevice* device,
            std::shared_ptr<const HFONT__> windowFont);

 private:
  friend struct WindowAccess;
  HDC__ context;
  double painterPixels = 1.0;  // device pixels per unit of the painter
  const QPaintDevice* device = nullptr;
  std::shared_ptr<const HFONT__> font;  // kept alive while selected here
  CFont* selected = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF backgroundColor = RGB(255, 255, 255);
  int backgroundMode = OPAQUE;
};

// A context for measuring text in a window's font. Paints nothing.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window);
};
