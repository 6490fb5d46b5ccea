#pragma once
// CAirspeedGauge: an airspeed indicator on the gauge framework. The owner
// sets a speed; the render worker eases the needle there a fifth of the
// remaining way per frame and sleeps once it rests. Each frame is the dial,
// drawn once per size, with the needle turned over it.
//
// Instantiate as GaugeWindow<CAirspeedGauge> (gauge/GaugeWnd.h): its
// destructor stops the worker before this class's members go. Create it as
// any gauge, with Create(parent, rect, id).
//
// Threads: SetKnots on the main thread; RenderFrame on the worker. stateLock
// guards targetKnots; the layers belong to whoever composes (the worker, or
// any thread while no worker runs).

#include "gauge/GaugeWnd.h"
#include "toolkit/Surface.h"

class CAirspeedGauge : public CGaugeWnd {
 public:
  // Main thread. Where the needle goes, in knots, clamped to the dial's 0 to
  // 200. A speed that is not a number is ignored.
  void SetKnots(double knots);

  // One frame on the worker: one easing step, then, when the needle moved
  // or the size changed, a frame composed and handed to the window. At rest
  // nothing is drawn and the worker sleeps until SetKnots or a new size
  // wakes it.
  void RenderFrame() override;

  // Composes the gauge with the needle at knots (no easing) into frame, made
  // width x height; the dial is drawn first when its size differs. A size the
  // drawing layer refuses leaves the frame empty; a speed that is not a
  // number draws the dial without the needle.
  void ComposeFrame(GaugeV3::GSurface& frame, int width, int height, double knots);

 private:
  // Draws the dial and renders the needle for this size.
  void BuildLayers(int width, int height);
  // True when the layers were built for this size.
  bool LayersFit(int width, int height) const;

  double targetKnots = 0;       // under stateLock
  double shownKnots = 0;        // the needle of the last frame; worker only
  GaugeV3::GSurface dialLayer;  // everything that does not move
  GaugeV3::GSurface needle;     // rendered pointing up
  Gdiplus::RectF needleAt;      // where the unturned needle is drawn
};

// The needle one frame later: a fifth of the way to target, snapping to it
// within half a knot.
double NextNeedleKnots(double current, double target);
