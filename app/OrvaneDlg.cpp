#include "app/OrvaneDlg.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <cwchar>
#include <string>

#include "app/AboutDlg.h"
#include "gauge/Vendor.h"
#include "platform/window/Icon.h"
#include "platform/window/ResourceHandle.h"

namespace {

// Gauge values (0 to 100, a full turn of the card) in the order they are fed.
constexpr double kHeadingFeed[] = {50, 20, 0, 60, 30, 70, 100, 90, 60, 50, 70, 30, 0};

}  // namespace

COrvaneDlg::COrvaneDlg(CWnd* parent)
    : CDialog(IDD_ORVANE_DIALOG, parent), icon(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME))) {}

COrvaneDlg::~COrvaneDlg() = default;

void COrvaneDlg::DoDataExchange(CDataExchange* exchange) {
  DDX_Control(exchange, IDC_WEB_LINK, webLink);
  DDX_Control(exchange, IDC_MAIL_LINK, mailLink);
}

BOOL COrvaneDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
    std::wstring aboutText;
    LoadString(AfxGetResourceHandle(), IDS_ABOUTBOX, aboutText);
    if (!aboutText.empty()) {
      systemMenu->AppendMenu(MF_SEPARATOR);
      systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText.c_str());
    }
    if (liveFeed != nullptr) AppendPaletteMenu(*systemMenu);
  }

  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);

  webLink.SetURL(kVendorWebUrl, kVendorWebAddress);
  mailLink.SetURL(kVendorMailUrl, kVendorMailAddress);

  if (liveFeed == nullptr) values.insert(values.end(), std::begin(kHeadingFeed), std::end(kHeadingFeed));

  if (CWnd* placeholder = GetDlgItem(IDC_GAUGE_PLACE)) {
    RECT place;
    placeholder->GetWindowRect(&place);
    ScreenToClient(&place);
    if (liveFeed != nullptr && skipIntro) gauge.SkipIntro();
    gauge.Create(this, place, IDC_GAUGE);
    // What assistive technology calls the gauge: the heading.
    gauge.SetWindowText(QCoreApplication::translate("COrvaneDlg", "航向").toStdWString().c_str());
  }

  if (liveFeed != nullptr) {
    if (settings != nullptr) userBug = settings->bug;
    gauge.SetHeadingValid(false);
    if (gaugeTip.Create(this)) gaugeTip.AddTool(&gauge, L"", nullptr, IDC_GAUGE);
    StartLiveWindow();
    SetLivePalette(startPalette.value_or(settings != nullptr ? settings->palette : LivePalette::Automatic),
                   settings != nullptr ? settings->brightness : 1.0);
    ShowLiveHeading(liveFeed->state());
    return TRUE;
  }
  SetTimer(kFeedTimer, kFeedIntervalMs, nullptr);
  return TRUE;
}

namespace {

HeadingReference GaugeReference(orvane::live::HeadingReference reference) {
  switch (reference) {
    case orvane::live::HeadingReference::True: return HeadingReference::True;
    case orvane::live::HeadingReference::Magnetic: return HeadingReference::Magnetic;
    case orvane::live::HeadingReference::CourseOverGround: return HeadingReference::CourseOverGround;
  }
  return HeadingReference::True;
}

QString ReferenceWords(orvane::live::HeadingReference reference) {
  switch (reference) {
    case orvane::live::HeadingReference::True: return QCoreApplication::translate("COrvaneDlg", "true heading");
    case orvane::live::HeadingReference::Magnetic: return QCoreApplication::translate("COrvaneDlg", "magnetic heading");
    case orvane::live::HeadingReference::CourseOverGround:
      return QCoreApplication::translate("COrvaneDlg", "course over ground");
  }
  return {};
}

// "231.1° true heading", to one decimal as instruments give it.
QString Described(const orvane::live::LiveHeadingState& state) {
  wchar_t degrees[16];
  std::swprintf(degrees, 16, L"%.1f", state.degrees);
  return QCoreApplication::translate("COrvaneDlg", "%1\u00B0 %2")
      .arg(QString::fromWCharArray(degrees), ReferenceWords(state.reference));
}

}  // namespace

void COrvaneDlg::ShowLiveHeading(const orvane::live::LiveHeadingState& state) {
  // A new position alone (once a second at most) leaves the gauge asleep.
  const bool positionAlone = shownState && [&] {
    orvane::live::LiveHeadingState heading = state;
    heading.position = shownState->position;
    return heading == *shownState;
  }();
  if (state.position) {
    const bool placeWasKnown = sourcePosition.has_value();
    sourcePosition = std::pair{state.position->fix.latitude, state.position->fix.longitude};
    // A fix's time, and when it came: the sun is reckoned at that time plus
    // what has passed since, so a source fallen silent never stops the day.
    if (!shownState || !shownState->position || shownState->position->fix.time != state.position->fix.time) {
      sourceTime = state.position->fix.time;
      sourceTimeCame = steadyClock();
    }
    // The sun is looked at when a place first comes, and then once a minute.
    if (!placeWasKnown && palette == LivePalette::Automatic) ShowPalette();
  }
  shownState = state;
  if (positionAlone) return;
  QString tip;
  if (state.known) gauge.SetHeadingReference(GaugeReference(state.reference));
  // Each pattern is filled in one pass: a %1 in a server's words stays as sent.
  if (state.valid) {
    gauge.SetHeading(state.degrees);
    tip = QCoreApplication::translate("COrvaneDlg", "%1 from %2")
              .arg(Described(state), QString::fromStdString(state.source));
  } else {
    gauge.SetHeadingValid(false);
    tip = state.known ? QCoreApplication::translate("COrvaneDlg", "No heading: %1 (last %2)")
                            .arg(state.problem, Described(state))
                      : QCoreApplication::translate("COrvaneDlg", "No heading: %1").arg(state.problem);
  }
  headingTip = tip;
  ShowNavigation();
  ShowTip();
}

void COrvaneDlg::ShowTip() {
  QString tip = headingTip;
  for (const QString& line : navigationWords) tip += QLatin1Char('\n') + line;
  if (liveFeed != nullptr && palette == LivePalette::Automatic && !sourcePosition && !givenPosition)
    tip += QLatin1Char('\n') + QCoreApplication::translate("COrvaneDlg",
                                                           "Automatic palette: day, as no source gives a position (give one "
                                                           "with --position LAT,LON)");
  if (gaugeTip.IsCreated()) gaugeTip.UpdateTipText(tip.toStdWString().c_str(), &gauge, IDC_GAUGE);
}

void COrvaneDlg::OnSysCommand(UINT id, LPARAM lParam) {
  const UINT command = id & 0xFFF0;
  if (command == IDM_ABOUTBOX) {
    CAboutDlg about;
    about.DoModal();
  } else if (liveFeed != nullptr && command >= IDM_PALETTE_DAY && command <= IDM_PALETTE_AUTO) {
    userChose = true;
    SetLivePalette(static_cast<LivePalette>((command - IDM_PALETTE_DAY) >> 4), brightness);
  } else if (liveFeed != nullptr && (command == IDM_BRIGHTER || command == IDM_DIMMER)) {
    userChose = true;
    SetLivePalette(palette, command == IDM_BRIGHTER ? BrighterStep(brightness) : DimmerStep(brightness));
  } else {
    CDialog::OnSysCommand(id, lParam);
  }
}

void COrvaneDlg::OnPaint() {
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
  DrawIcon(dc.m_hDC, x, y, icon);
}

HICON COrvaneDlg::OnQueryDragIcon() { return icon; }

void COrvaneDlg::OnTimer(UINT_PTR id) {
  if (id == kSunTimer) ShowPalette();
  // The index moves before it is used: the first value fed is the list's second.
  if (id == kFeedTimer && gauge.started && !values.empty()) {
    ++feedIndex;
    if (feedIndex >= values.size()) feedIndex = 0;
    gauge.SetValue(values[feedIndex]);
  }
  CDialog::OnTimer(id);
}

void COrvaneDlg::OnDestroy() {
  if (liveFeed != nullptr && settings != nullptr) {
    // What the user chose in this run is kept; what the command line asked
    // for this run alone (--palette, --fullscreen) is not. Full screen is
    // told by what the dialog last did: the window's own state is gone by now.
    LiveSettings now;
    now.fullScreen = userToggledFullScreen ? fullScreen : settings->fullScreen;
    now.palette = userChose ? palette : settings->palette;
    now.brightness = userChose ? brightness : settings->brightness;
    now.bug = userSetBug ? userBug : settings->bug;
    now.windowRect = fullScreen ? normalWindow : std::optional<RECT>(PlaceAndClient());
    // A file that could not be read stays as it is until the user changes
    // the window's size, full screen or the palette (a window manager may
    // move the window alone).
    RECT client;
    GetClientRect(&client);
    const bool userChanged = userChose || userToggledFullScreen || userSetBug ||
                             (!fullScreen && (client.right != startedClient.cx || client.bottom != startedClient.cy));
    if (!(now == *settings) && (!settingsUnreadable || userChanged)) {
      QString problem;
      if (!SaveLiveSettings(now, &problem)) std::fprintf(stderr, "orvane: %s\n", qPrintable(problem));
      *settings = now;
    }
  }
  CDialog::OnDestroy();
  KillTimer(kFeedTimer);
  KillTimer(kSunTimer);
}
