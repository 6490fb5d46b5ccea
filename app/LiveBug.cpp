// The live dialog's heading bug: set by the user with the keys and the
// wheel, shown with the other marks beside the heading, remembered in the
// settings.

#include "app/NavigationPicture.h"
#include "app/OrvaneDlg.h"
#include "gauge/NavigationMarks.h"

namespace {

constexpr double kSmallStep = 1, kLargeStep = 10;  // degrees

double Step(bool shift) { return shift ? kLargeStep : kSmallStep; }

}  // namespace

bool COrvaneDlg::HandleBugInput(const MSG& message) {
  if (message.message == WM_MOUSEWHEEL) {
    if (message.hwnd != gauge.m_hWnd) return false;
    // A touchpad turns in small steps: a notch's worth turns the bug once.
    wheelTurn += GET_WHEEL_DELTA_WPARAM(message.wParam);
    const int notches = wheelTurn / WHEEL_DELTA;
    wheelTurn -= notches * WHEEL_DELTA;
    if (notches != 0) TurnBug(notches * Step(GET_KEYSTATE_WPARAM(message.wParam) & MK_SHIFT));
    return true;
  }
  if (message.message != WM_KEYDOWN) return false;
  const bool shift = GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
  switch (message.wParam) {
    case VK_RIGHT: TurnBug(Step(shift)); return true;
    case VK_LEFT: TurnBug(-Step(shift)); return true;
    case 'B': TurnBug(0); return true;
    case VK_DELETE:
      if (!userBug) return true;
      userBug.reset();
      userSetBug = true;
      ShowNavigation();
      ShowTip();
      return true;
    default: return false;
  }
}

void COrvaneDlg::TurnBug(double degrees) {
  // Before any heading there is nothing to set the bug from.
  if (!shownState || !shownState->known) return;
  // B (no turn) sets the bug to the heading, wherever it was.
  userBug = TurnedBug(degrees == 0 ? std::nullopt : userBug, *shownState, degrees);
  userSetBug = true;
  ShowNavigation();
  ShowTip();
}

void COrvaneDlg::ShowNavigation() {
  if (!shownState) return;
  const NavigationPicture picture = PictureOf(*shownState, userBug);
  NavigationMarks marks;
  marks.courseDegrees = picture.courseDegrees;
  marks.speedKnots = picture.speedKnots;
  marks.bugDegrees = picture.bugDegrees;
  marks.rateOfTurn = picture.rateOfTurn;
  gauge.SetNavigationMarks(marks);
  navigationWords = picture.words;
}
