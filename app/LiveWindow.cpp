// The main dialog's window in live mode: resizable and full screen, the
// gauge in the largest square above the links, F11 and Escape, and the
// place and size the settings remember.

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "app/OrvaneDlg.h"
#include "platform/window/DialogTemplate.h"

namespace {

// The smallest gauge the live window may be dragged to, in pixels at 96 dots
// an inch (scaled with the screen): one a pilot can still read, with the
// links below it.
constexpr LONG kSmallestGaugeSide = 120;

RECT PlaceOf(CWnd* dialog, CWnd* child) {
  RECT place{};
  if (child == nullptr) return place;
  child->GetWindowRect(&place);
  dialog->ScreenToClient(&place);
  return place;
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// The largest square inside area, centred in it.
RECT CentredSquare(const RECT& area) {
  const LONG side = std::max<LONG>(0, std::min(Width(area), Height(area)));
  const LONG left = area.left + (Width(area) - side) / 2, top = area.top + (Height(area) - side) / 2;
  return RECT{left, top, left + side, top + side};
}

// A remembered window rectangle moved onto the screens there are now: a
// screen taken away since must not leave the window out of reach.
RECT OnAScreen(RECT window) {
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary == nullptr) return window;
  const double ratio = primary->devicePixelRatio();
  const QRect available = primary->availableVirtualGeometry();
  const QRect screen(QPoint(static_cast<int>(available.left() * ratio), static_cast<int>(available.top() * ratio)),
                     QSize(static_cast<int>(available.width() * ratio), static_cast<int>(available.height() * ratio)));
  const LONG width = std::min<LONG>(Width(window), screen.width()), height = std::min<LONG>(Height(window), screen.height());
  const LONG left = std::clamp<LONG>(window.left, screen.left(), screen.left() + screen.width() - width);
  const LONG top = std::clamp<LONG>(window.top, screen.top(), screen.top() + screen.height() - height);
  return RECT{left, top, left + width, top + height};
}

}  // namespace

void COrvaneDlg::StartLiveWindow() {
  RECT client;
  GetClientRect(&client);
  templateClient = SIZE{client.right, client.bottom};
  gaugePlace = PlaceOf(this, GetDlgItem(IDC_GAUGE_PLACE));
  webPlace = PlaceOf(this, &webLink);
  mailPlace = PlaceOf(this, &mailLink);
  ModifyStyle(0, WS_THICKFRAME);
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  // Before the window shows its frame is not known yet: the rectangle moved
  // to is taken as the client's size at the frame's corner.
  if (settings != nullptr && settings->windowRect) {
    const RECT window = OnAScreen(*settings->windowRect);
    MoveWindow(window.left, window.top, Width(window), Height(window));
  }
  LayOutLive(templateClient.cx, templateClient.cy);
  GetClientRect(&client);
  LayOutLive(client.right, client.bottom);
  if (startFullScreen || (settings != nullptr && settings->fullScreen)) SetLiveFullScreen(true);
  if (!fullScreen) {
    GetClientRect(&client);
    startedClient = SIZE{client.right, client.bottom};
  }
}

void COrvaneDlg::SetLiveFullScreen(bool fullScreen) {
  if (liveFeed == nullptr || (IsFullScreen() != FALSE) == fullScreen) return;
  if (fullScreen) normalWindow = PlaceAndClient();
  SetFullScreen(fullScreen ? TRUE : FALSE);
  this->fullScreen = fullScreen;
  RECT client;
  GetClientRect(&client);
  LayOutLive(client.right, client.bottom);
}

RECT COrvaneDlg::PlaceAndClient() const {
  RECT window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  return RECT{window.left, window.top, window.left + client.right, window.top + client.bottom};
}

void COrvaneDlg::LayOutLive(int cx, int cy) {
  if (liveFeed == nullptr || gauge.GetSafeHwnd() == nullptr || templateClient.cx == 0) return;
  const bool fullScreen = IsFullScreen() != FALSE;
  // The links keep their distances from the left and bottom edges; the
  // gauge's area keeps its margins from the edges and the links.
  const LONG down = cy - templateClient.cy;
  for (auto [link, place] : {std::pair{&webLink, webPlace}, std::pair{&mailLink, mailPlace}}) {
    link->ShowWindow(fullScreen ? SW_HIDE : SW_SHOW);
    if (!fullScreen) link->SetWindowPos(nullptr, place.left, place.top + down, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  const RECT area = fullScreen ? RECT{0, 0, cx, cy}
                               : RECT{gaugePlace.left, gaugePlace.top, cx - (templateClient.cx - gaugePlace.right),
                                      gaugePlace.bottom + down};
  const RECT square = CentredSquare(area);
  gauge.MoveWindow(square.left, square.top, Width(square), Height(square));
}

void COrvaneDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  LayOutLive(cx, cy);
}

void COrvaneDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
  if (liveFeed == nullptr || templateClient.cx == 0) return;
  // A readable gauge is as large to the eye on a screen of any scale.
  const LONG smallest = static_cast<LONG>(std::lround(kSmallestGaugeSide * GetDpiForWindow(m_hWnd) / 96.0));
  const LONG besides = gaugePlace.left + (templateClient.cx - gaugePlace.right);
  const LONG aboveAndBelow = gaugePlace.top + (templateClient.cy - gaugePlace.bottom);
  info->ptMinTrackSize = POINT{std::max<LONG>(smallest + besides, Width(mailPlace) + mailPlace.left * 2),
                               smallest + aboveAndBelow};
}

BOOL COrvaneDlg::PreTranslateMessage(MSG* message) {
  // Keys of this window only: a key in a dialog it owns (the About box) goes
  // up the same parents, and is that dialog's.
  const bool ours = message->hwnd == m_hWnd || IsChild(m_hWnd, message->hwnd);
  if (liveFeed != nullptr && ours && message->message == WM_KEYDOWN) {
    if (message->wParam == VK_F11) {
      userToggledFullScreen = true;
      SetLiveFullScreen(IsFullScreen() == FALSE);
      return TRUE;
    }
    if (message->wParam == VK_ESCAPE && IsFullScreen()) {
      userToggledFullScreen = true;
      SetLiveFullScreen(false);
      return TRUE;
    }
    const struct {
      WPARAM key;
      UINT command;
    } keys[] = {{VK_OEM_PLUS, IDM_BRIGHTER}, {VK_PRIOR, IDM_BRIGHTER}, {VK_OEM_MINUS, IDM_DIMMER}, {VK_NEXT, IDM_DIMMER}};
    for (const auto& [key, command] : keys)
      if (message->wParam == key) {
        OnSysCommand(command, 0);
        return TRUE;
      }
    if (message->wParam == 'P') {
      OnSysCommand(IDM_PALETTE_DAY + ((static_cast<UINT>(palette) + 1) % 4 << 4), 0);
      return TRUE;
    }
  }
  if (liveFeed != nullptr && ours && HandleBugInput(*message)) return TRUE;
  return CDialog::PreTranslateMessage(message);
}
