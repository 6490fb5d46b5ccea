#pragma once
// COrvaneDlg: the main dialog (template 102). It hosts the heading gauge in
// place of its hidden placeholder control and the two links below it, and
// once a second feeds the gauge the next value of its list, starting only
// after the gauge has played its intro and drawn its first own frame. With a
// live feed it shows the live heading instead: the gauge's heading, flag and
// readout, and a tip over the gauge that says where the heading comes from
// or why there is none. Its system menu carries the About box. Main thread
// only.

#include <string>
#include <vector>

#include "app/Resource.h"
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

  // Live: shows the feed's state on the gauge and in its tip.
  void ShowLiveHeading(const orvane::live::LiveHeadingState& state);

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
  // The feed timer stops before the gauge's window (and its worker) goes.
  void OnDestroy() override;
};
