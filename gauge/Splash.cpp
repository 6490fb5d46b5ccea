#include "gauge/Splash.h"

#include <algorithm>
#include <memory>
#include <string>

#include "gauge/Vendor.h"
#include "toolkit/Text.h"

using namespace Gdiplus;

namespace {

constexpr ARGB kAddressColor = 0xFF3C3C3C;
constexpr ARGB kCountdownColor = 0xFF5A5A5A;
constexpr const wchar_t* kSplashFace = L"Tahoma";

GaugeV3::GFont SplashFont(ARGB color, int size, int weight) {
  GaugeV3::GFont font;
  font.faceName = kSplashFace;
  font.color = color;
  font.size = size;
  font.weight = weight;
  return font;
}

}  // namespace

SplashLayout ComputeSplashLayout(int width, int height) {
  // Lengths are single precision; products with the decimal factors are
  // formed in double precision before they are truncated or rounded.
  SplashLayout layout;
  layout.cx = static_cast<float>(width * 0.5);
  layout.cy = static_cast<float>(height * 0.5);
  layout.radius = static_cast<float>(0.5 * std::min(width, height));
  layout.baseSize = static_cast<int>(layout.radius * 0.35);
  layout.addressSize = static_cast<int>(layout.baseSize * 0.7);
  layout.countdownSize = static_cast<int>(layout.baseSize * 1.6);
  layout.top = static_cast<float>(layout.cy - layout.radius * 0.6);
  layout.addressY = static_cast<float>(layout.top + layout.baseSize / 2 + layout.radius * 0.15);
  layout.countdownY = static_cast<float>(layout.addressY + layout.addressSize / 2 + layout.radius * 0.4);
  return layout;
}

void PaintSplash(GaugeV3::GSurface& surface, ARGB background, int width, int height, int countdown) {
  surface.Create(width, height);
  const std::unique_ptr<Graphics> graphics(surface.GetGraphics(SmoothingModeDefault));
  if (graphics == nullptr) return;  // no bitmap for this size: nothing to draw

  const INT w = static_cast<INT>(surface.bitmap->GetWidth());
  const INT h = static_cast<INT>(surface.bitmap->GetHeight());
  SolidBrush fill{Color(background)};
  graphics->FillRectangle(&fill, Rect(0, 0, w, h));

  const SplashLayout layout = ComputeSplashLayout(w, h);
  GaugeV3::GFont addressFont = SplashFont(kAddressColor, layout.addressSize, 400);
  GaugeV3::DrawTextCentered(kVendorWebAddress, PointF(layout.cx, layout.addressY), 0, addressFont,
                            *graphics);
  GaugeV3::GFont countdownFont = SplashFont(kCountdownColor, layout.countdownSize, 700);
  const std::wstring number = std::to_wstring(countdown);
  GaugeV3::DrawTextCentered(number.c_str(), PointF(layout.cx, layout.countdownY), 0, countdownFont,
                            *graphics);
}
