#include "gauge/Gauge.h"

#include <cmath>
#include <memory>

using namespace Gdiplus;

namespace {

constexpr double kMinValue = 0, kMaxValue = 100;
constexpr double kMinAngle = 0, kMaxAngle = 360;
constexpr double kAngleRange = kMaxAngle - kMinAngle;
constexpr double kEasingDivisor = 10;  // each frame goes a tenth of the remaining way
constexpr double kMinStep = 3;         // ... but at least this many degrees

}  // namespace

IMPLEMENT_DYNAMIC(CGauge, CGaugeWnd)

double TargetAngleOfValue(double value) {
  double angle = (value - kMinValue) * (kMaxAngle - kMinAngle) / (kMaxValue - kMinValue) + kMinAngle;
  if (std::fabs(angle - kMinAngle) > kAngleRange)
    angle = kMaxAngle;
  else if (std::fabs(angle - kMaxAngle) > kAngleRange)
    angle = kMinAngle;
  return static_cast<float>(angle);
}

double NextCardAngle(double current, double target) {
  if (current == target) return current;
  double step = (target - current) / kEasingDivisor;
  if (std::fabs(step) < kMinStep) step = step > 0 ? kMinStep : -kMinStep;
  const double next = current + step;
  return std::fabs(target - next) < kMinStep ? target : next;
}

void CGauge::SetValue(double value) {
  const double angle = TargetAngleOfValue(value);
  // NaN would never equal the card's angle: the worker would draw forever.
  if (std::isnan(angle)) return;
  CSingleLock lock(&stateLock, TRUE);
  targetAngle = angle;
  if (worker.thread.load() != nullptr) worker.runEvent.SetEvent();
}

void CGauge::RenderFrame() {
  started = TRUE;
  bool moved = false;
  {
    // A value arriving meanwhile either is seen here or sets the run event
    // after this reset: it is never lost.
    CSingleLock lock(&stateLock, TRUE);
    if (currentAngle != targetAngle) {
      moved = true;
      currentAngle = NextCardAngle(currentAngle, targetAngle);
    }
    if (worker.thread.load() != nullptr) worker.runEvent.ResetEvent();
  }

  RECT client;
  GetClientRect(&client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (backgroundLayer.bitmap == nullptr) {
    // No room: sleep until a new value or a new size (OnSize) wakes the worker.
    if (width <= 0 || height <= 0) return;
    BuildFace(width, height);
  } else if (!moved) {
    return;
  }

  // Another frame follows: the next easing step, or a retry of a failed face.
  if (worker.thread.load() != nullptr) worker.runEvent.SetEvent();

  GaugeV3::GSurface frame;
  ComposeFrame(frame, width, height);
  {
    CSingleLock lock(&surfaceLock, TRUE);
    backBuffer = frame;
  }
  InvalidateRect(nullptr, TRUE);
}

void CGauge::ComposeFrame(GaugeV3::GSurface& surface, int width, int height) const {
  // Laying the background on a transparent frame copies it: the frame can
  // start as the background itself, its pixels copied once drawn on.
  const Image* background = backgroundLayer.bitmap;
  const bool startFromBackground = background != nullptr && !backgroundLayer.borrowed &&
                                   background->GetWidth() == static_cast<UINT>(width) &&
                                   background->GetHeight() == static_cast<UINT>(height);
  if (startFromBackground)
    surface = backgroundLayer;
  else
    surface.Create(width, height);
  const std::unique_ptr<Graphics> graphics(surface.GetGraphics(SmoothingModeDefault));
  if (graphics == nullptr) return;
  const PointF centre(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
  const auto angle = static_cast<float>(currentAngle);
  if (!startFromBackground) GaugeV3::DrawImageAt(backgroundLayer, *graphics, 0, 0);
  // The card is drawn whole: the raster engine's turned sampling depends on
  // where its spans start, so a clipped or partial draw would differ.
  GaugeV3::DrawRotated(centre, *graphics, cardLayer, 0, 0, angle);
  GaugeV3::DrawImageAt(overlayLayer, *graphics, 0, 0, overlayContent);
}
