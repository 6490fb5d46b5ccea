#include "app/TestPicture.h"

#include <algorithm>
#include <memory>

using namespace Gdiplus;

namespace {

void FillDisc(Graphics& g, PointF center, REAL radius, const Brush& brush) {
  g.FillEllipse(&brush, RectF(center.X - radius, center.Y - radius, 2 * radius, 2 * radius));
}

void DrawCentredText(Graphics& g, const WCHAR* text, PointF at, LONG height, LONG weight, ARGB color) {
  LOGFONTW logfont{};
  const WCHAR face[] = L"Tahoma";
  std::copy(std::begin(face), std::end(face), logfont.lfFaceName);
  logfont.lfHeight = height;
  logfont.lfWeight = weight;
  HDC dc = g.GetHDC();
  Font font(dc, &logfont);
  g.ReleaseHDC(dc);
  StringFormat format(StringFormat::GenericTypographic());
  format.SetAlignment(StringAlignmentCenter);
  format.SetLineAlignment(StringAlignmentCenter);
  SolidBrush ink{Color(color)};
  g.DrawString(text, -1, &font, RectF(at.X, at.Y, 0, 0), &format, &ink);
}

}  // namespace

Bitmap* DrawTestPicture(int width, int height) {
  auto bitmap = std::make_unique<Bitmap>(width, height);
  if (bitmap->GetLastStatus() != Ok) return nullptr;
  Graphics g(bitmap.get());
  g.Clear(Color(0xFFF0F0F0));
  g.SetSmoothingMode(SmoothingModeHighQuality);
  g.SetTextRenderingHint(TextRenderingHintAntiAlias);

  const PointF center(width * 0.5f, height * 0.5f);
  const REAL r = std::min(width, height) * 0.5f * 0.98f;
  const RectF outer(center.X - r, center.Y - r, 2 * r, 2 * r);
  LinearGradientBrush bezel(outer, Color(0xFF000000), Color(0xFF3C3C3C), LinearGradientModeForwardDiagonal);
  FillDisc(g, center, r, bezel);
  const REAL inner = r * 0.94f;
  LinearGradientBrush rim(RectF(center.X - inner, center.Y - inner, 2 * inner, 2 * inner),
                          Color(0xFF3C3C3C), Color(0xFF000000), LinearGradientModeForwardDiagonal);
  FillDisc(g, center, inner, rim);

  GraphicsPath face;
  const REAL faceRadius = r * 0.9f;
  face.AddEllipse(center.X - faceRadius, center.Y - faceRadius, 2 * faceRadius, 2 * faceRadius);
  PathGradientBrush glow(&face);
  glow.SetCenterColor(Color(0xFF8090A0));
  Color surround(0xFF404850);
  INT count = 1;
  glow.SetSurroundColors(&surround, &count);
  g.FillPath(&glow, &face);

  const DashStyle styles[] = {DashStyleDash, DashStyleDot, DashStyleDashDot, DashStyleDashDotDot};
  for (int i = 0; i < 4; ++i) {
    Pen pen(Color(0xFFFFD75F), 2.0f);
    pen.SetDashStyle(styles[i]);
    const REAL ring = faceRadius * (0.85f - 0.1f * i);
    g.DrawRectangle(&pen, RectF(center.X - ring * 0.7f, center.Y - ring * 0.7f, ring * 1.4f, ring * 1.4f));
  }

  DrawCentredText(g, L"Orvane", PointF(center.X, center.Y - r * 0.15f), static_cast<LONG>(r * 0.3f),
                  FW_BOLD, 0xFFE6E6E6);
  DrawCentredText(g, L"航向 drawing layer", PointF(center.X, center.Y + r * 0.2f),
                  static_cast<LONG>(r * 0.13f), FW_NORMAL, 0xFFCADAFF);
  return bitmap.release();
}
