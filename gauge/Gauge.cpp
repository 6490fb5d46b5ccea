#include "gauge/Gauge.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>

#include "gauge/Face.h"
#include "gauge/FaceMarks.h"
#include "platform/resources/Translation.h"
#include "platform/window/Accessible.h"
#include "toolkit/Images.h"

using namespace Gdiplus;

namespace {

constexpr double kMinValue = 0, kMaxValue = 100;
constexpr double kMinAngle = 0, kMaxAngle = 360;
constexpr double kAngleRange = kMaxAngle - kMinAngle;
constexpr double kEasingDivisor = 10;  // each frame goes a tenth of the remaining way
constexpr double kMinStep = 3;         // ... but at least this many degrees
constexpr DWORD kFirstFaceRetryMs = 100, kLongestFaceRetryMs = 5000;

// The frame scaled into a new surface of width x height, its aspect kept,
// centred; the surface stays empty when the frame is.
GaugeV3::GSurface Scaled(const GaugeV3::GSurface& frame, int width, int height) {
  GaugeV3::GSurface scaled;
  if (frame.bitmap == nullptr) return scaled;
  scaled.Create(width, height);
  const std::unique_ptr<Graphics> graphics(scaled.GetGraphics(SmoothingModeDefault));
  if (graphics != nullptr) GaugeV3::DrawImageFitted(0, 0, width, height, *graphics, frame);
  return scaled;
}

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

double TargetAngleOfHeading(double degrees) {
  if (!std::isfinite(degrees)) return std::nan("");
  double angle = std::fmod(-degrees, kAngleRange);
  if (angle < 0) angle += kAngleRange;
  const auto single = static_cast<float>(angle);
  // A heading a hair above a whole turn would round up to 360 itself.
  return single >= static_cast<float>(kAngleRange) ? 0.0 : single;
}

double NextCardAngleShortWay(double current, double target) {
  if (current == target) return current;
  double difference = std::fmod(target - current, kAngleRange);
  if (difference > kAngleRange / 2) difference -= kAngleRange;
  if (difference <= -kAngleRange / 2) difference += kAngleRange;
  if (std::fabs(difference) < kMinStep) return target;
  double step = difference / kEasingDivisor;
  if (std::fabs(step) < kMinStep) step = step > 0 ? kMinStep : -kMinStep;
  if (std::fabs(difference - step) < kMinStep) return target;
  double next = std::fmod(current + step, kAngleRange);
  if (next < 0) next += kAngleRange;
  return next;
}

MarkAngles NextMarkAngles(const MarkAngles& current, const MarkAngles& target) {
  const auto step = [](const std::optional<double>& from, const std::optional<double>& to, auto next) {
    return from && to ? std::optional<double>(next(*from, *to)) : to;
  };
  return MarkAngles{step(current.course, target.course, NextCardAngleShortWay),
                    step(current.bug, target.bug, NextCardAngleShortWay),
                    step(current.rate, target.rate, NextCardAngle)};
}

HeadingReadout FormatHeadingReadout(bool known, bool valid, double degrees, HeadingReference reference) {
  HeadingReadout readout;
  if (!known) {
    readout.heading = L"---\u00B0";
    return readout;
  }
  switch (reference) {
    case HeadingReference::True: readout.reference = Translated("CGauge", "TRUE"); break;
    case HeadingReference::Magnetic: readout.reference = Translated("CGauge", "MAG"); break;
    case HeadingReference::CourseOverGround: readout.reference = Translated("CGauge", "COG"); break;
  }
  if (!valid) {
    readout.heading = L"---\u00B0";
    return readout;
  }
  const int whole = static_cast<int>(std::lround(degrees)) % 360;
  wchar_t text[8];
  std::swprintf(text, 8, L"%03d\u00B0", whole);
  readout.heading = text;
  return readout;
}

DWORD NextFaceRetryPause(DWORD previous) {
  if (previous == 0) return kFirstFaceRetryMs;
  return previous >= kLongestFaceRetryMs / 2 ? kLongestFaceRetryMs : previous * 2;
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
  {
    CSingleLock lock(&stateLock, TRUE);
    targetAngle = angle;
    liveHeading = false;
    turnShortWay = false;
    WakeWorker();
  }
  described_.live = false;
  TellDescription();
  TellTurn();
}

void CGauge::SetHeading(double degrees) {
  const double angle = TargetAngleOfHeading(degrees);
  if (std::isnan(angle)) return;
  {
    CSingleLock lock(&stateLock, TRUE);
    targetAngle = angle;
    headingDegrees = std::fmod(kAngleRange - angle, kAngleRange);
    liveHeading = turnShortWay = headingKnown = headingValid = true;
    WakeWorker();
  }
  described_.live = described_.known = described_.valid = true;
  TellDescription();
  TellTurn();
}

void CGauge::SetHeadingValid(bool valid) {
  {
    CSingleLock lock(&stateLock, TRUE);
    const bool nowValid = valid && headingKnown;
    // Nothing to draw, nothing to wake for: a source that says the same
    // again and again costs no frame.
    if (liveHeading && headingValid == nowValid) return;
    liveHeading = true;
    headingValid = nowValid;
    WakeWorker();
  }
  described_.live = true;
  described_.valid = valid && described_.known;
  TellDescription();
}

void CGauge::SetHeadingReference(HeadingReference reference) {
  {
    CSingleLock lock(&stateLock, TRUE);
    if (liveHeading && headingReference == reference) return;
    liveHeading = true;
    headingReference = reference;
    WakeWorker();
  }
  described_.live = true;
  described_.reference = reference;
  TellDescription();
}

void CGauge::SetNavigationMarks(const NavigationMarks& marks) {
  const NavigationMarks kept = NormalisedNavigationMarks(marks);
  {
    CSingleLock lock(&stateLock, TRUE);
    if (liveHeading && navigationMarks == kept) return;
    liveHeading = true;
    navigationMarks = kept;
    WakeWorker();
  }
  marksSet_ = kept;
  described_.live = true;
  described_.marks = DescribeNavigationMarks(kept);
  TellDescription();
}

void CGauge::SetRateFullScale(double degreesAMinute) {
  if (!std::isfinite(degreesAMinute) || degreesAMinute <= 0) return;
  CSingleLock lock(&stateLock, TRUE);
  if (rateFullScale == degreesAMinute) return;
  rateFullScale = degreesAMinute;
  WakeWorker();
}

void CGauge::SetPalette(PaletteKind kind, double brightness) {
  if (std::isnan(brightness)) return;
  if (kind != PaletteKind::Day && kind != PaletteKind::Dusk && kind != PaletteKind::Night) return;
  const PaletteChoice choice{kind, ClampBrightness(brightness)};
  {
    CSingleLock lock(&stateLock, TRUE);
    if (paletteWanted == choice) return;
    paletteWanted = choice;
    WakeWorker();
  }
  paletteSet_ = choice;
}

UINT CGauge::AccessibleRole() const { return ROLE_SYSTEM_DIAL; }

std::wstring CGauge::AccessibleDescription() const {
  if (!described_.live) return Translated("CGauge", "degrees");
  std::wstring heading = Translated("CGauge", "degrees");
  if (!described_.valid) {
    heading = Translated("CGauge", "degrees; HDG flag: no valid heading");
  } else {
    switch (described_.reference) {
      case HeadingReference::True: heading = Translated("CGauge", "degrees, true heading"); break;
      case HeadingReference::Magnetic: heading = Translated("CGauge", "degrees, magnetic heading"); break;
      case HeadingReference::CourseOverGround: heading = Translated("CGauge", "degrees, course over ground"); break;
    }
  }
  return described_.marks.empty() ? heading : heading + L"; " + described_.marks;
}

BOOL CGauge::AccessibleValue(double* value, double* minimum, double* maximum) const {
  const double angle = shownAngle.load(std::memory_order_relaxed);
  // Live, the heading under the top index: the card turned counterclockwise by it.
  if (value != nullptr) *value = described_.live ? std::fmod(kAngleRange - angle, kAngleRange) : angle;
  if (minimum != nullptr) *minimum = 0;
  if (maximum != nullptr) *maximum = kAngleRange;
  return TRUE;
}

void CGauge::TellTurn() {
  BOOL listening = FALSE;
  if (tellingTurn_ || !SystemParametersInfo(SPI_GETSCREENREADER, 0, &listening, 0) || !listening) return;
  tellingTurn_ = SetTimer(kTurnTimer, kTurnToldEveryMs, nullptr) != 0;
}

void CGauge::TellDescription() {
  // Said once per change, not for every reading that changes nothing.
  if (described_ == toldDescription_) return;
  // The marks' words change with nearly every reading: told no more often
  // than a turn is, the last words once the pause is over.
  Told otherwiseAsTold = described_;
  otherwiseAsTold.marks = toldDescription_.marks;
  const auto now = std::chrono::steady_clock::now();
  const auto pause = std::chrono::milliseconds(kTurnToldEveryMs);
  if (otherwiseAsTold == toldDescription_ && now - descriptionToldAt_ < pause) {
    if (!descriptionWaits_) {
      const auto rest = std::chrono::ceil<std::chrono::milliseconds>(pause - (now - descriptionToldAt_)).count();
      descriptionWaits_ = SetTimer(kDescriptionTimer, static_cast<UINT>(std::max<long long>(rest, 1)), nullptr) != 0;
    }
    return;
  }
  toldDescription_ = described_;
  descriptionToldAt_ = now;
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

void CGauge::OnTimer(UINT_PTR id) {
  if (id == kDescriptionTimer) {
    KillTimer(kDescriptionTimer);
    descriptionWaits_ = false;
    TellDescription();
    return;
  }
  if (id != kTurnTimer) return CGaugeWnd::OnTimer(id);
  const double angle = shownAngle.load(std::memory_order_relaxed);
  bool resting = false;
  {
    CSingleLock lock(&stateLock, TRUE);
    resting = angle == targetAngle;
  }
  stillTicks_ = angle == tickAngle_ ? stillTicks_ + 1 : 0;
  tickAngle_ = angle;
  // A late tick can follow the one before closely: the clock decides.
  const auto now = std::chrono::steady_clock::now();
  const bool due = now - toldAt_ >= std::chrono::milliseconds(kTurnToldEveryMs);
  if (angle != toldAngle_ && due) {
    toldAngle_ = angle;
    toldAt_ = now;
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
  }
  if ((resting && angle == toldAngle_) || stillTicks_ >= 2) {
    KillTimer(kTurnTimer);
    tellingTurn_ = false;
  }
}

void CGauge::OnDestroy() {
  KillTimer(kTurnTimer);
  KillTimer(kDescriptionTimer);
  tellingTurn_ = descriptionWaits_ = false;
  CGaugeWnd::OnDestroy();
}

BOOL CGauge::Create(CWnd* parent, const RECT& rect, UINT id) {
  {
    // A child shows on its parent's screen.
    CSingleLock lock(&stateLock, TRUE);
    dotsPerInch = GetDpiForWindow(parent != nullptr ? parent->GetSafeHwnd() : nullptr);
  }
  return CGaugeWnd::Create(parent, rect, id);
}

void CGauge::OnSize(UINT type, int cx, int cy) {
  {
    CSingleLock lock(&stateLock, TRUE);
    dotsPerInch = GetDpiForWindow(m_hWnd);
  }
  CGaugeWnd::OnSize(type, cx, cy);
}

void CGauge::RenderFrame() {
  started = TRUE;
  bool moved = false, flagWanted = false;
  HeadingReadout readoutWanted;
  NavigationMarks marks;
  double rateFullScaleWanted = kDefaultRateFullScale;
  PaletteChoice palette;
  FaceKind kind = FaceKind::Demo;
  UINT scale = 0;
  {
    // A value arriving meanwhile either is seen here or sets the run event
    // after this reset: it is never lost.
    CSingleLock lock(&stateLock, TRUE);
    if (currentAngle != targetAngle) {
      moved = true;
      currentAngle = turnShortWay ? NextCardAngleShortWay(currentAngle, targetAngle)
                                  : NextCardAngle(currentAngle, targetAngle);
    }
    if (liveHeading) {
      kind = FaceKind::Live;
      flagWanted = !headingValid;
      readoutWanted = FormatHeadingReadout(headingKnown, headingValid, headingDegrees, headingReference);
      marks = navigationMarks;
      rateFullScaleWanted = rateFullScale;
    }
    palette = paletteWanted;
    scale = dotsPerInch;
    LetWorkerSleep();
  }

  // The marks step on the worker's own state: only the card's target is shared.
  MarkAngles marksWanted{marks.courseDegrees, marks.bugDegrees, std::nullopt};
  if (marks.rateOfTurn) marksWanted.rate = RatePointerAngle(*marks.rateOfTurn, rateFullScaleWanted);
  const MarkAngles marksBefore = marksShown;
  marksShown = NextMarkAngles(marksShown, marksWanted);
  moved = moved || !(marksShown == marksBefore);
  const NavigationReadout marksReadoutWanted = FormatNavigationReadout(marks);

  RECT client;
  GetClientRect(&client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const auto now = std::chrono::steady_clock::now();
  if (sizeSeen.cx != width || sizeSeen.cy != height) {
    sizeSeen = SIZE{width, height};
    sizeSeenSince = now;
  }
  // A face of another size than the client area (the window is being
  // resized) is built again once that size has held: the card must turn
  // about the new centre. Until then the face last built is shown scaled.
  // A face of another palette, kind or screen scale is built at once.
  const Image* background = backgroundLayer.bitmap;
  const bool resized = background != nullptr && (background->GetWidth() != static_cast<UINT>(width) ||
                                                  background->GetHeight() != static_cast<UINT>(height));
  const auto held = now - sizeSeenSince;
  const auto settle = std::chrono::milliseconds(kResizeSettleMs);
  const bool faceNew = background == nullptr || !(palette == faceChoice) || kind != faceKind ||
                       scale != faceDotsPerInch || (resized && held >= settle);
  // No room, or more than any bitmap holds: sleep until a new value or a
  // new size (OnSize) wakes the worker. A size that may work starts its
  // pauses afresh.
  if ((faceNew || resized) &&
      (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxBitmapPixels)) {
    faceRetryPause = 0;
    return;
  }
  if (faceNew) {
    faceChoice = palette;
    faceKind = kind;
    faceDotsPerInch = scale;
    BuildFace(width, height);
    if (backgroundLayer.bitmap == nullptr) {
      faceRetryPause = NextFaceRetryPause(faceRetryPause);
      WakeWorkerAfter(faceRetryPause);
      return;
    }
    faceRetryPause = 0;
  }
  const bool scaled = !faceNew && resized;
  // The face follows once the size has held: the frame that finds it so.
  if (scaled)
    WakeWorkerAfter(static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(settle - held).count()));
  const bool readoutChanged = !(readoutWanted == readoutShown) || !(marksReadoutWanted == marksReadoutShown);
  const bool liveChanged = flagWanted != flagShown || readoutChanged;
  const bool sizeChanged = frameSize.cx != width || frameSize.cy != height;
  if (!faceNew && !moved && !liveChanged && !sizeChanged) return;
  // The flag and the readout go with the face's size, scaled with it.
  const int faceWidth = static_cast<int>(backgroundLayer.bitmap->GetWidth());
  const int faceHeight = static_cast<int>(backgroundLayer.bitmap->GetHeight());
  // A flag of the old size, kind or palette is dropped with the old face, raised or not.
  if (faceNew) flagLayer.Release();
  if (flagWanted && flagLayer.bitmap == nullptr) BuildFlag(faceWidth, faceHeight);
  if (faceNew || readoutChanged) BuildReadout(faceWidth, faceHeight, readoutWanted, marksReadoutWanted);
  flagShown = flagWanted;
  readoutShown = readoutWanted;
  marksReadoutShown = marksReadoutWanted;
  faceScaled = scaled;

  // Another frame follows: the next easing step, or the rest of the turn.
  // While the face is scaled, the pause brings it unless the card moves.
  if (!scaled || moved) WakeWorker();

  GaugeV3::GSurface frame;
  ComposeFrame(frame, faceWidth, faceHeight);
  if (scaled) frame = Scaled(frame, width, height);
  {
    CSingleLock lock(&surfaceLock, TRUE);
    backBuffer = frame;
    backBufferColor = faceBackground;
  }
  frameSize = SIZE{width, height};
  shownAngle.store(currentAngle, std::memory_order_relaxed);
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
  const FaceLayout layout = ComputeFaceLayout(width, height, faceKind);
  const auto angle = static_cast<float>(currentAngle);
  const bool live = faceKind == FaceKind::Live;
  if (!startFromBackground) GaugeV3::DrawImageAt(backgroundLayer, *graphics, 0, 0);
  // The drawing layer turns the card over only the pixels it can reach.
  GaugeV3::DrawRotated(layout.centre, *graphics, cardLayer, 0, 0, angle);
  // The marks under the overlay: the lubber line stays whole over any of them.
  if (live) {
    DrawCardMarks(*graphics, layout, facePalette, angle, marksShown);
    DrawRateOfTurn(*graphics, layout, facePalette, marksShown);
  }
  GaugeV3::DrawImageAt(overlayLayer, *graphics, 0, 0, overlayContent);
  for (const Rect& part : overlayMarks) GaugeV3::DrawImageAt(overlayLayer, *graphics, 0, 0, part);
  if (flagShown) GaugeV3::DrawImageAt(flagLayer, *graphics, flagPlace.X, flagPlace.Y);
  GaugeV3::DrawImageAt(readoutLayer, *graphics, 0, 0);
}
