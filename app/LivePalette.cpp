// The main dialog's palette in live mode: day, dusk, night or chosen by the
// sun at the place the sources (or the command line) give and the clock's
// time; its brightness; the face, the window around it and the links in
// its colours; the menu items, keys and settings that go with it.

#include <QCoreApplication>
#include <cmath>

#include "app/OrvaneDlg.h"
#include "app/daylight/SunAltitude.h"
#include "gauge/Palette.h"

namespace {

constexpr UINT kPaletteItems[] = {IDM_PALETTE_DAY, IDM_PALETTE_DUSK, IDM_PALETTE_NIGHT, IDM_PALETTE_AUTO};

COLORREF ColourRef(Gdiplus::ARGB colour) {
  return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

PaletteKind KindOf(orvane::daylight::Daylight daylight) {
  switch (daylight) {
    case orvane::daylight::Daylight::Day: return PaletteKind::Day;
    case orvane::daylight::Daylight::Dusk: return PaletteKind::Dusk;
    case orvane::daylight::Daylight::Night: return PaletteKind::Night;
  }
  return PaletteKind::Day;
}

// A text of the menu in the user's language (lupdate reads the literal).
std::wstring Wide(const QString& text) { return text.toStdWString(); }

}  // namespace

void COrvaneDlg::AppendPaletteMenu(CMenu& systemMenu) {
  CMenu palettes;
  if (!palettes.CreatePopupMenu()) return;
  palettes.AppendMenu(MF_STRING, IDM_PALETTE_DAY, Wide(QCoreApplication::translate("COrvaneDlg", "白天(&D)")).c_str());
  palettes.AppendMenu(MF_STRING, IDM_PALETTE_DUSK, Wide(QCoreApplication::translate("COrvaneDlg", "黄昏(&U)")).c_str());
  palettes.AppendMenu(MF_STRING, IDM_PALETTE_NIGHT, Wide(QCoreApplication::translate("COrvaneDlg", "夜间(&N)")).c_str());
  palettes.AppendMenu(MF_STRING, IDM_PALETTE_AUTO, Wide(QCoreApplication::translate("COrvaneDlg", "自动(&A)")).c_str());
  systemMenu.AppendMenu(MF_SEPARATOR);
  systemMenu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(palettes.m_hMenu),
                        Wide(QCoreApplication::translate("COrvaneDlg", "调色板(&P)")).c_str());
  systemMenu.AppendMenu(MF_STRING, IDM_BRIGHTER, Wide(QCoreApplication::translate("COrvaneDlg", "调亮(&B)\t+")).c_str());
  systemMenu.AppendMenu(MF_STRING, IDM_DIMMER, Wide(QCoreApplication::translate("COrvaneDlg", "调暗(&M)\t-")).c_str());
}

void COrvaneDlg::SetLivePalette(LivePalette chosen, double wanted) {
  if (liveFeed == nullptr) return;
  const double clamped = std::isfinite(wanted) ? ClampBrightness(wanted) : brightness;
  const bool newChoice = chosen != palette;
  palette = chosen;
  brightness = clamped;
  if (newChoice) sun = orvane::daylight::DaylightChooser();
  if (palette == LivePalette::Automatic)
    SetTimer(kSunTimer, kSunIntervalMs, nullptr);
  else
    KillTimer(kSunTimer);
  ShowPalette();
}

std::optional<PaletteKind> COrvaneDlg::SunPalette() {
  const std::optional<std::pair<double, double>> place = sourcePosition ? sourcePosition : givenPosition;
  if (!place) return std::nullopt;
  // The fix's own time where the source gave one (a receiver's clock is the
  // satellites'), moved on by the time passed since it came; else the
  // machine's.
  const std::chrono::system_clock::time_point when =
      sourcePosition && sourceTime
          ? *sourceTime + std::chrono::duration_cast<std::chrono::system_clock::duration>(steadyClock() - sourceTimeCame)
          : clock();
  const std::optional<double> altitude = orvane::daylight::SunAltitudeDegrees(place->first, place->second, when);
  if (!altitude) return std::nullopt;
  const std::optional<orvane::daylight::Daylight> daylight = sun.Choose(*altitude);
  return daylight ? std::optional<PaletteKind>(KindOf(*daylight)) : std::nullopt;
}

void COrvaneDlg::ShowPalette() {
  switch (palette) {
    case LivePalette::Day: shownKind = PaletteKind::Day; break;
    case LivePalette::Dusk: shownKind = PaletteKind::Dusk; break;
    case LivePalette::Night: shownKind = PaletteKind::Night; break;
    // With no place known, day; the tip says why.
    case LivePalette::Automatic: shownKind = SunPalette().value_or(PaletteKind::Day); break;
  }
  gauge.SetPalette(shownKind, brightness);
  const bool unchanged = windowShows && *windowShows == std::pair{shownKind, brightness};
  windowShows = std::pair{shownKind, brightness};
  if (!unchanged) ShowWindowColours();
  if (CMenu* menu = GetSystemMenu(FALSE)) {
    menu->CheckMenuRadioItem(IDM_PALETTE_DAY, IDM_PALETTE_AUTO, kPaletteItems[static_cast<int>(palette)]);
    menu->EnableMenuItem(IDM_BRIGHTER, brightness < 1 ? MF_ENABLED : MF_GRAYED);
    menu->EnableMenuItem(IDM_DIMMER, brightness > kDimmestBrightness ? MF_ENABLED : MF_GRAYED);
  }
  ShowTip();
}

void COrvaneDlg::ShowWindowColours() {
  const Palette colours = PaletteOf(shownKind, brightness, gauge.backgroundColor);
  faceColour = ColourRef(colours.background);
  // The links: the desktop's link colours by day, the face's own markings
  // at dusk and at night, where red is the flag's alone.
  for (CHyperLink* link : {&webLink, &mailLink}) {
    link->backColor = faceColour;
    if (shownKind == PaletteKind::Day) {
      link->linkColor = kLinkColor;
      link->visitedColor = kVisitedLinkColor;
      link->hoverColor = kHoverLinkColor;
    } else {
      link->linkColor = link->visitedColor = ColourRef(colours.label);
      link->hoverColor = ColourRef(colours.readout);
    }
    link->Invalidate();
  }
  Invalidate();
}

BOOL COrvaneDlg::OnEraseBkgnd(CDC* dc) {
  if (liveFeed == nullptr) return CDialog::OnEraseBkgnd(dc);
  RECT client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, faceColour);
  return TRUE;
}

std::wstring COrvaneDlg::AccessibleDescription() const {
  if (liveFeed == nullptr) return CDialog::AccessibleDescription();
  return Wide(QCoreApplication::translate("COrvaneDlg",
                                          "F11: full screen; P: next palette; + and -: brighter and dimmer; Right and "
                                          "Left: turn the heading bug, with Shift by ten degrees; B: the bug to the "
                                          "heading; Delete: no bug"));
}
