#include "AirspeedGauge.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "AirspeedDial.h"
#include "platform/threading/SyncObjects.h"

using namespace Gdiplus;

double NextNeedleKnots(double current, double target) {
  constexpr double kEasing = 0.2, kSnap = 0.5;
  return std::fabs(target - current) <= kSnap ? target : current + (target - current) * kEasing;
}

void CAirspeedGauge::SetKnots(double knots) {
  // NaN would never equal the needle's speed: the worker would draw forever.
  if (std::isnan(knots)) return;
  CSingleLock lock(&stateLock, TRUE);
  targetKnots = std::clamp(knots, kMinKnots, kMaxKnots);
  WakeWorker();
}

void CAirspeedGauge::RenderFrame() {
  bool moved = false;
  double knots = 0;
  {
    // The worker's protocol (GaugeWnd.h): let it sleep under stateLock, so
    // that a SetKnots meanwhile is either seen here or wakes it again after.
    CSingleLock lock(&stateLock, TRUE);
    moved = shownKnots != targetKnots;
    shownKnots = NextNeedleKnots(shownKnots, targetKnots);
    knots = shownKnots;
    LetWorkerSleep();
  }

  RECT client;
  GetClientRect(&client);
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (!moved && LayersFit(width, height)) return;  // at rest
  if (moved) WakeWorker();  // the next easing step follows

  GaugeV3::GSurface frame;
  ComposeFrame(frame, width, height, knots);
  {
    CSingleLock lock(&surfaceLock, TRUE);
    backBuffer = frame;
  }
  InvalidateRect(nullptr, TRUE);
}

void CAirspeedGauge::ComposeFrame(GaugeV3::GSurface& frame, int width, int height, double knots) {
  if (!LayersFit(width, height)) BuildLayers(width, height);
  if (dialLayer.bitmap == nullptr) {
    frame.Release();
    return;
  }
  frame = dialLayer;  // a copy of the dial's pixels, drawn on below
  const std::unique_ptr<Graphics> graphics(frame.GetGraphics(SmoothingModeHighQuality));
  if (graphics == nullptr) return;
  const DialLayout layout = ComputeDialLayout(width, height);
  // The needle was rendered pointing up, which is the toolkit's angle 180.
  const auto turn = static_cast<float>(AngleOfKnots(knots) - 180);
  GaugeV3::DrawRotated(layout.centre, *graphics, needle, needleAt.X, needleAt.Y, turn);
  DrawHub(*graphics, layout);
}

void CAirspeedGauge::BuildLayers(int width, int height) {
  const DialLayout layout = ComputeDialLayout(width, height);
  needle.Release();
  if (!dialLayer.Create(width, height)) return;
  {
    const std::unique_ptr<Graphics> graphics(dialLayer.GetGraphics(SmoothingModeHighQuality));
    if (graphics != nullptr) DrawDial(*graphics, layout);
  }
  if (const std::unique_ptr<GaugeV3::GSurface> rendered = RenderNeedle(layout, &needleAt)) needle = *rendered;
}

bool CAirspeedGauge::LayersFit(int width, int height) const {
  return dialLayer.bitmap != nullptr && dialLayer.bitmap->GetWidth() == static_cast<UINT>(width) &&
         dialLayer.bitmap->GetHeight() == static_cast<UINT>(height);
}
