#pragma once
// COrvaneDlg: the main dialog (template 102). It hosts the heading gauge in
// place of its hidden placeholder control and the two links below it, and
// once a second feeds the gauge the next value of its list, starting only
// after the gauge has played its intro and drawn its first own frame. With a
// live feed it shows the live heading instead: the gauge's heading, flag and
// readout, and a tip over the gauge that says where the heading comes from
// or why there is none. Its system menu carries the About box. Main thread
// only.

#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/LiveSettings.h"
#include "app/Resource.h"
#include "app/daylight/DaylightChooser.h"
#include "gauge/Gauge.h"
#include "hyperlink/HyperLink.h"
#include "live/LiveHeadingFeed.h"
#include "platform/window/Dialog.h"
#include "platform/window/ToolTip.h"

class COrvaneDlg : public CDialog {
 public:
  // No window yet; the icon is loaded.
  explicit COrvaneDlg(CWnd* parent = nullptr);
  ~COrvaneDlg() override;

  // Constructed in this order, destroyed in the reverse.
  HICON icon;                    // icon 128
  GaugeWindow<CGauge> gauge;     // its window is made in OnInitDialog
  std::vector<double> values;    // the heading feed, filled in OnInitDialog
  CHyperLink webLink;            // control 1001
  CHyperLink mailLink;           // control 1002
  // The live feed, owned by the application object; null: the demo feed.
  orvane::live::LiveHeadingFeed* liveFeed = nullptr;
  CToolTipCtrl gaugeTip;         // live: over the gauge

  // Live: the window starts full screen (else as the settings remember it);
  // the gauge skips its intro; the settings it starts from, kept when the
  // user changes the window (null: nothing is remembered).
  bool startFullScreen = false;
  bool skipIntro = false;
  std::optional<LivePalette> startPalette;  // the command line's, over the settings'
  LiveSettings* settings = nullptr;
  // Live: the settings file could not be read; it is written over only once
  // the user resizes the window or takes it to full screen or back.
  bool settingsUnreadable = false;

  // Live: the place the automatic palette reads when no source gives one
  // (latitude, longitude in degrees), and the clock it reads the time from.
  std::optional<std::pair<double, double>> givenPosition;
  std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };
  std::function<std::chrono::steady_clock::time_point()> steadyClock = [] { return std::chrono::steady_clock::now(); };

  // Live: shows the feed's state on the gauge and in its tip.
  void ShowLiveHeading(const orvane::live::LiveHeadingState& state);
  // Live: the palette (the automatic one follows the sun) and its brightness,
  // for the face and the window around it; remembered in the settings.
  void SetLivePalette(LivePalette palette, double brightness);
  LivePalette LivePaletteChosen() const { return palette; }
  double LiveBrightness() const { return brightness; }
  // Live: the palette the face shows now.
  PaletteKind ShownPalette() const { return shownKind; }
  // Live: full screen (the links give way to the gauge) or back.
  void SetLiveFullScreen(bool fullScreen);

  // The position in values of the value fed last. One for the whole
  // process: a second dialog goes on where the first stopped.
  static inline unsigned feedIndex = 0;

 protected:
  // Binds controls 1001 and 1002 to the links.
  void DoDataExchange(CDataExchange* exchange) override;
  // The About item, the icons, the links' targets, the feed list, the gauge
  // over the placeholder and the feed timer; live, the feed's state and the
  // gauge's tip instead of the list and the timer. TRUE.
  BOOL OnInitDialog() override;
  // The About item (16 with any low four bits) opens the About box.
  void OnSysCommand(UINT id, LPARAM lParam) override;
  // Draws the icon centred while minimised, where the desktop paints
  // minimised windows at all.
  void OnPaint() override;
  HICON OnQueryDragIcon() override;
  // The feed timer feeds the next value once the gauge has started.
  void OnTimer(UINT_PTR id) override;
  // The feed timer stops before the gauge's window (and its worker) goes;
  // live, the window's place, size and full screen go to the settings.
  void OnDestroy() override;
  // Live: the gauge fills the largest square above the links, centred (the
  // whole window in full screen).
  void OnSize(UINT type, int cx, int cy) override;
  // Live: small enough for a corner of a screen, large enough to read.
  void OnGetMinMaxInfo(MINMAXINFO* info) override;
  // Live: F11 goes full screen and back; Escape leaves full screen before
  // it ends the program; P goes to the next palette; + and Page Up make it
  // brighter, - and Page Down dimmer; the heading bug's keys and the wheel
  // over the gauge (HandleBugInput).
  BOOL PreTranslateMessage(MSG* message) override;
  // Live: the window's face in the palette's colour.
  BOOL OnEraseBkgnd(CDC* dc) override;
  // Live: the keys, for assistive technology.
  std::wstring AccessibleDescription() const override;

 private:
  // Live: makes the window resizable and remembers where the template put
  // the gauge and the links, then restores the window as the settings say.
  void StartLiveWindow();
  void LayOutLive(int cx, int cy);
  // Live: the window's top left corner and its client's size (see LiveSettings).
  RECT PlaceAndClient() const;
  // Live: the palette items of the system menu.
  void AppendPaletteMenu(CMenu& systemMenu);
  // Live: the palette chosen, or the sun's at the known place and time,
  // on the gauge, the window and the links; the menu's marks follow.
  void ShowPalette();
  // Live: the window's face and the links in the shown palette's colours.
  void ShowWindowColours();
  std::optional<std::pair<PaletteKind, double>> windowShows;  // what the window was last painted for
  // The day, dusk or night of the sun; nothing without a place.
  std::optional<PaletteKind> SunPalette();
  // Live: the heading's tip, and why the automatic palette shows day when
  // it knows no place.
  void ShowTip();
  QString headingTip;
  // Live: the marks beside the heading (NavigationPicture.h) on the gauge,
  // and their words for the tip, under the heading's (ShowTip shows them).
  void ShowNavigation();
  QStringList navigationWords;
  // Live: the user's heading bug. Right and Left turn it by a degree, with
  // Shift by ten, B sets it to the heading shown, Delete takes it away; a
  // notch of the wheel over the gauge turns it by a degree, away from the
  // user clockwise, with Shift by ten. True when the message was one of these.
  bool HandleBugInput(const MSG& message);
  void TurnBug(double degrees);
  std::optional<UserBug> userBug;    // nullopt: none
  bool userSetBug = false;           // the user changed the bug in this run
  int wheelTurn = 0;                 // the wheel's turn short of a notch (touchpads)

  // Live: the template's client size and the places it gave, which the
  // layout keeps at the same distances from the edges.
  SIZE templateClient{};
  RECT gaugePlace{}, webPlace{}, mailPlace{};
  std::optional<RECT> normalWindow;  // the window before it went full screen
  bool fullScreen = false;           // what SetLiveFullScreen last made it
  LivePalette palette = LivePalette::Automatic;
  double brightness = 1;
  PaletteKind shownKind = PaletteKind::Day;
  COLORREF faceColour = 0;           // the window's face in the shown palette
  orvane::daylight::DaylightChooser sun;
  std::optional<std::pair<double, double>> sourcePosition;  // the last a source gave
  std::optional<std::chrono::system_clock::time_point> sourceTime;  // its fix's time, when it had one
  std::chrono::steady_clock::time_point sourceTimeCame{};         // when that fix came
  std::optional<orvane::live::LiveHeadingState> shownState;  // the feed's state last shown
  SIZE startedClient{};              // the client size once the window was set up
  bool userChose = false;            // the user chose a palette or brightness
  bool userToggledFullScreen = false;  // the user went full screen or back
};
