#pragma once
// CGauge: the heading indicator. A compass card turns behind a fixed
// aircraft symbol inside a bevelled bezel. The owner sets a value on a 0 to
// 100 scale; the gauge turns it into a card angle of 0 to 360 degrees and,
// on its render worker, eases the card there a tenth of the remaining way per
// frame (never less than 3 degrees), composing each frame from three layers
// built once for the client size (and again when that size changes): the
// background, the card turned about the dial's centre, and the overlay. At
// the target it draws nothing and the worker sleeps.
//
// A live heading goes through SetHeading instead: the card turns so that the
// heading stands under the top index (counterclockwise by the heading) and
// eases the shorter way round; a flag on the card shows while no valid
// heading is known, and a readout in a strip of its own along the top gives
// the heading, large, and its reference, smaller, beside it (FaceKind::Live,
// Face.h: the dial moves into the square below the strip). The first live
// call brings the live face in, built anew; the demo's SetValue brings the
// plain face back, built anew too.
//
// While the client size keeps changing (the user drags the window's edge)
// the frames show the face last built, scaled to the new size, and the face
// is built for the size once it has held for kResizeSettleMs: a face per
// intermediate size would cost the worker a build per frame. A face of a new
// palette, kind or screen scale is built at once.
//
// The live face shows more of what a heading indicator and a navigation
// display show (SetNavigationMarks, FaceMarks.h for the shapes): a fixed
// lubber line at the top index and index marks every 45 degrees on the
// bezel; the course over ground's mark and the heading bug on the card's
// rim, turning with it; the rate of turn's pointer on a fixed scale along
// the top arc; and their readouts, smaller, beside the heading. Each moving
// mark eases as the card does and shows only while its quantity is set.
//
// SetPalette chooses the colours of the face (day, dusk or night, at a
// brightness; see Palette.h): the worker builds the face again in them
// once, as for a new size, and sleeps. Day at full brightness, the palette
// until one is set, is the plain face.
//
// Assistive technology sees a dial named by the window text (the owner
// gives it one), whose value is in degrees from 0 to 360: the card's angle
// for a value, the heading under the top index for a live heading, as the
// last frame shows it; its description gives the unit, the reference and
// whether the flag is up, then after "; " the marks set (DescribeNavigationMarks),
// in the user's language (context "CGauge"). While
// assistive technology listens it hears of a turn at most twice a second
// and once the card has come to rest; of a change of the marks' words at
// most as often, the last change told once the pause is over.
//
// Instantiate as GaugeWindow<CGauge> (see GaugeWnd.h), create with Create.
// Its members follow the frame protocol of GaugeWnd.h: the setters' state
// under stateLock, the layers and currentAngle the worker's, shownAngle and
// started atomics the worker publishes.
//
// Angles are degrees, positive clockwise on the screen. For SetValue 0 and
// 360 are different angles and the card turns through their plain
// difference; for SetHeading they are one.

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "gauge/FaceKind.h"
#include "gauge/NavigationMarks.h"
#include "gauge/GaugeWnd.h"
#include "gauge/Palette.h"
#include "toolkit/Surface.h"

// What a live heading is measured against.
enum class HeadingReference { True, Magnetic, CourseOverGround };

// The live readout's two texts, side by side along the top: the heading in
// whole degrees ("072°", 359.6 is "000°"), or "---°" while it is not valid;
// and the reference ("TRUE", "MAG", "COG", in the user's language through
// Translated("CGauge", ...), platform/resources/Translation.h), or "" before
// any heading is known. Both empty: no readout (the demo face).
struct HeadingReadout {
  std::wstring heading, reference;
  bool operator==(const HeadingReadout&) const = default;
};

class CGauge : public CGaugeWnd {
  DECLARE_DYNAMIC(CGauge)

 public:
  // Written only by the worker (and freed after it has stopped).
  GaugeV3::GSurface backgroundLayer;  // a bitmap here means all three layers are built
  GaugeV3::GSurface cardLayer;        // drawn turned by currentAngle about the window centre
  GaugeV3::GSurface overlayLayer;     // drawn last
  // The part of the overlay layer that holds anything (the aircraft and a
  // transparent rim), in its pixels, found when the face is built: frames
  // lay only this part.
  Gdiplus::Rect overlayContent;
  // The live face, built when first needed for the client size (worker):
  GaugeV3::GSurface flagLayer;        // the warning flag, laid at flagPlace while it shows
  Gdiplus::Point flagPlace;
  GaugeV3::GSurface readoutLayer;     // the readout's strip along the top, laid at (0, 0)
  // Whether the last frame showed the face scaled from the size it was built
  // for, a face for the client size to follow once that size holds.
  bool faceScaled = false;
  bool flagShown = false;             // whether the last frame shows the flag
  HeadingReadout readoutShown;        // the readout the last frame shows
  // The live face's marks in the last frame (worker only): where the moving
  // ones stand, and the secondary readout's texts.
  MarkAngles marksShown;
  NavigationReadout marksReadoutShown;
  // The parts of the overlay layer that hold the fixed marks (the live
  // face's lubber line and index marks), laid as overlayContent is; no two
  // of them, overlayContent included, overlap.
  std::vector<Gdiplus::Rect> overlayMarks;

  double targetAngle = 0.0;           // under stateLock; always exact in single precision
  // Under stateLock: the live heading's state (see SetHeading).
  bool liveHeading = false;           // the gauge shows a live heading, not the demo
  bool turnShortWay = false;          // easing takes the shorter way round (SetHeading)
  bool headingKnown = false;          // a heading was ever set
  bool headingValid = false;          // the heading is current: no flag
  double headingDegrees = 0.0;        // the last heading set, in [0, 360)
  HeadingReference headingReference = HeadingReference::True;
  NavigationMarks navigationMarks;    // under stateLock: as SetNavigationMarks kept them
  // Under stateLock: the rate of turn at which the pointer reaches the end
  // of its scale, degrees a minute (SetRateFullScale).
  double rateFullScale = kDefaultRateFullScale;
  PaletteChoice paletteWanted;        // under stateLock: the palette SetPalette asked for
  // Worker only: the palette the layers are drawn in, and the colour the
  // face sits on in it (the dial square's corners, the window beside it),
  // kept by BuildFace.
  PaletteChoice faceChoice;
  Gdiplus::ARGB faceBackground = 0;
  Palette facePalette{};              // faceChoice's colours, those the layers and the marks are drawn in
  // Worker only: the kind of face the layers (flag and readout too) are
  // laid out for; set it before building by hand. The screen scale the face
  // was built at (dotsPerInch when it was built).
  FaceKind faceKind = FaceKind::Demo;
  UINT faceDotsPerInch = 0;
  // Under stateLock: GetDpiForWindow as Create and OnSize last saw it.
  UINT dotsPerInch = 0;
  // Worker only: the client size the frames last saw and since when, and
  // the size of the last frame handed over.
  SIZE sizeSeen{};
  std::chrono::steady_clock::time_point sizeSeenSince{};
  SIZE frameSize{};
  double currentAngle = 0.0;          // the angle of the last composed frame; worker only
  // currentAngle once that frame is handed over: the angle on the screen,
  // for the main thread.
  std::atomic<double> shownAngle{0.0};
  // The pause before the face is tried again after it failed to build for a
  // size the drawing layer can make (memory ran short), in milliseconds; 0
  // while the face builds. Worker only.
  DWORD faceRetryPause = 0;
  // Set by the worker's first frame after the intro splash; never cleared.
  // Read by the owner on the main thread to know the splash is over.
  std::atomic<BOOL> started{FALSE};

  // Destruction releases overlayLayer, cardLayer and backgroundLayer, in
  // that order (the reverse of their declaration), after GaugeWindow has
  // stopped the worker.

  // How long, in milliseconds, a new client size must hold before the face
  // is built for it: a drag of the window's edge brings a new size every few
  // tens of milliseconds, while a pause this long reads as the end of it and
  // is still too short for the scaled face's softness to catch the eye.
  static constexpr DWORD kResizeSettleMs = 150;

  // Creates the window (see CGaugeWnd::Create), taking the screen scale of
  // the parent, where the gauge first shows.
  BOOL Create(CWnd* parent, const RECT& rect, UINT id) override;

  // Main thread. Sets the target for a value on the 0 to 100 scale (see
  // TargetAngleOfValue) and wakes the worker. A value that is not a number
  // is ignored: the target stays.
  void SetValue(double value);

  // Main thread. The live heading: degrees clockwise from north, any finite
  // number taken modulo 360 (-10 is 350, 725 is 5); the card turns
  // counterclockwise by it so that it stands under the top index, the
  // shorter way round. Makes the heading valid (the flag goes). Not a number
  // or an infinity is ignored. Brings in the live face (flag and readout).
  void SetHeading(double degrees);
  // Main thread. Whether the heading is current: false raises the flag and
  // leaves the card where it is; true lowers it once a heading is known.
  // Brings in the live face.
  void SetHeadingValid(bool valid);
  // Main thread. What the heading is measured against, for the readout.
  void SetHeadingReference(HeadingReference reference);

  // Main thread. What the live face shows beside the heading (see
  // NavigationMarks): each mark and its readout while its quantity is set.
  // A value that is not finite is taken as not set, degrees modulo 360, a
  // speed as NormalisedNavigationMarks says. Brings in the live face; wakes
  // the worker only when the marks kept change. A mark newly set appears
  // where it stands; one moved eases there (on the card the shorter way
  // round).
  void SetNavigationMarks(const NavigationMarks& marks);
  // Main thread: the marks as last set and kept (normalised).
  NavigationMarks NavigationMarksSet() const { return marksSet_; }
  // Main thread. The rate of turn, degrees a minute, at which the pointer
  // reaches the end of its scale (kDefaultRateFullScale, a vessel's, until
  // set): the scale's ticks stand at its thirds. Not a positive finite
  // number is ignored.
  void SetRateFullScale(double degreesAMinute);

  // Main thread, before Create too. The palette of the face: kind at
  // brightness, clamped to [kDimmestBrightness, 1] (PaletteOf); brightness
  // not a number is ignored, as is a kind outside the enumeration. A new
  // palette wakes the worker, which builds the face again in it (the flag
  // and the readout too) and sleeps; the same palette again wakes nothing.
  // The intro splash keeps backgroundColor whatever the palette.
  void SetPalette(PaletteKind kind, double brightness);
  // Main thread: the palette last set (clamped), day at 1 before any.
  PaletteChoice PaletteSet() const { return paletteSet_; }

  // Main thread: what assistive technology learns (see above).
  UINT AccessibleRole() const override;
  std::wstring AccessibleDescription() const override;
  BOOL AccessibleValue(double* value, double* minimum, double* maximum) const override;
  // How often, at most, a turn is told while it lasts.
  static constexpr UINT kTurnToldEveryMs = 500;

  // One frame on the worker: one easing step under stateLock, the face built
  // if it is not yet or was built for another palette, kind (live or demo)
  // or screen scale, then a frame composed and handed over with
  // faceBackground, the colour it sits on. A face of another client size is
  // built once that size has held for kResizeSettleMs; until then the frame
  // is the face's own composed at its size and drawn scaled to the client
  // size, its aspect kept, centred (faceScaled), and the frame asks for
  // another after the rest of that time (WakeWorkerAfter). At the target,
  // with the face built for the client size and the flag and readout as the
  // last frame shows them, nothing is drawn and the worker sleeps: a change
  // of the flag or the readout alone draws one frame. The moving marks step
  // with the card, each on its own (NextMarkAngles): a frame follows while
  // any moves, and the rest includes them. A client area
  // without room for a face (zero width or height), or larger than any
  // bitmap (see kMaxBitmapPixels), draws nothing and lets the worker sleep
  // until a new value or a new size wakes it. A face whose background layer
  // could not be made for any other reason (memory ran short) draws nothing
  // either and is tried again after a pause that grows with each failure in
  // a row (NextFaceRetryPause), or sooner when a value or a size wakes the
  // worker.
  void RenderFrame() override;

  // Gives all three layers a width x height bitmap and draws the face into
  // them (see Face.h for the geometry, faceKind's) in faceChoice's palette,
  // whose background it keeps in faceBackground. Worker thread, or any thread
  // while no worker runs. A layer whose bitmap or graphics cannot be had is
  // left without drawing; without the aircraft picture the overlay stays
  // transparent.
  void BuildFace(int width, int height);
  // Draws the warning flag into flagLayer for a width x height face of
  // faceKind and places it (see FaceLayout::headingFlag), in faceChoice's
  // palette. Worker thread, as BuildFace.
  void BuildFlag(int width, int height);
  // Draws the readout into readoutLayer, a strip along the top of a width x
  // height face (see FaceLayout::readoutHeight), in faceChoice's palette's
  // readout colour, bold: the heading from the left edge, the reference
  // after it, both centred on the strip's middle line; then the marks'
  // texts, smaller, in the rest of the strip up to a margin from the right
  // edge as LayOutSecondaryTexts places them (ReadoutLayout.h: at most the
  // reference's size, at least a third of the heading's and 9 pixels; a
  // text without room is left out, never drawn over another). An empty
  // heading readout leaves the layer empty. Worker thread, as BuildFace.
  void BuildReadout(int width, int height, const HeadingReadout& readout, const NavigationReadout& marks = {});

  // Composes the frame for currentAngle into surface, made width x height:
  // background, card turned about the centre of faceKind's dial
  // (ComputeFaceLayout; (width / 2, height / 2) for the demo), overlay, then the
  // flag when flagShown and the readout layer when it has a bitmap. The live
  // face's marks go in as marksShown says, between the card and the
  // overlay: the bug and the course mark (turned with the card by
  // currentAngle), then the rate scale and its pointer; the fixed marks
  // come with the overlay (overlayMarks), over all of them. A size
  // the drawing layer refuses leaves the surface empty. The frame is that of
  // drawing each layer whole; it starts as a shared copy of the background
  // when the sizes agree, turns the card only in the rows it can reach and
  // lays only the overlay's content.
  void ComposeFrame(GaugeV3::GSurface& surface, int width, int height) const;

 protected:
  // The turn timer: tells assistive technology the card's angle when it
  // changed, never twice within kTurnToldEveryMs, and stops once the card
  // rests on its target, or no frame has moved it for two ticks (no room
  // to draw, a face that cannot be built).
  void OnTimer(UINT_PTR id) override;
  // The turn timer goes with the window.
  void OnDestroy() override;
  // Keeps the screen scale for the worker, then wakes it (CGaugeWnd).
  void OnSize(UINT type, int cx, int cy) override;

 private:
  // faceChoice's colours, the day face on backgroundColor.
  Palette FaceColours() const;
  // Main thread: starts telling a turn, when assistive technology listens.
  void TellTurn();
  // Main thread: tells assistive technology that the description changed.
  void TellDescription();
  static constexpr UINT_PTR kTurnTimer = 1;
  bool tellingTurn_ = false;  // the turn timer runs
  double toldAngle_ = -1;     // the angle last told; -1: none
  double tickAngle_ = -1;     // the angle the last tick saw
  int stillTicks_ = 0;        // ticks in a row that saw no new frame
  std::chrono::steady_clock::time_point toldAt_{};
  // What the description says, as the setters last left it (main thread).
  struct Told {
    bool live = false, known = false, valid = false;
    HeadingReference reference = HeadingReference::True;
    std::wstring marks;  // DescribeNavigationMarks
    bool operator==(const Told&) const = default;
  } described_, toldDescription_;
  // When the description was last told, and whether a change of the marks
  // alone waits for the pause to end (the description timer runs).
  std::chrono::steady_clock::time_point descriptionToldAt_{};
  bool descriptionWaits_ = false;
  static constexpr UINT_PTR kDescriptionTimer = 2;
  NavigationMarks marksSet_;  // main thread: what NavigationMarksSet answers
  PaletteChoice paletteSet_;  // main thread: what PaletteSet answers
};

// The card angle for a gauge value: value x 3.6, then clamped so that an
// angle more than 360 from 0 becomes 360 and otherwise one more than 360
// from 360 becomes 0 (so -150 gives 360), rounded to single precision. Not a
// number for a value that is not a number; infinities give 360.
double TargetAngleOfValue(double value);

// The card angle that puts a heading under the top index: 360 - heading
// modulo 360, in [0, 360), rounded to single precision. Not a number for a
// heading that is not finite.
double TargetAngleOfHeading(double degrees);

// The card angle one frame later on the shorter way round to target: a tenth
// of the signed difference in (-180, 180], at least 3 degrees, snapping to
// the target once within 3 degrees of it; in [0, 360).
double NextCardAngleShortWay(double current, double target);

// The moving marks one frame later on the way to target: a mark newly
// wanted appears where it stands, one no longer wanted goes; the course
// mark and the bug step as NextCardAngleShortWay, the rate pointer as
// NextCardAngle.
MarkAngles NextMarkAngles(const MarkAngles& current, const MarkAngles& target);

// The readout for the live heading's state.
HeadingReadout FormatHeadingReadout(bool known, bool valid, double degrees, HeadingReference reference);

// The pause before the next try at building a face, in milliseconds, after
// one that waited previous (0: the first failure): 100, doubled each time,
// at most 5000.
DWORD NextFaceRetryPause(DWORD previous);

// The card angle one frame later: a tenth of the way to target, at least 3
// degrees, snapping to the target once within 3 degrees of it.
double NextCardAngle(double current, double target);
