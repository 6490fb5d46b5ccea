// The link label in a small dialog on Qt's off-screen platform, driven by
// real mouse events: its text and target, hovering, clicking while hovering,
// sizing, cursor and tooltip.

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <chrono>

#include "tests/hyperlink/LinkDialog.h"

namespace orvane::test {
namespace {

using namespace std::chrono_literals;

using LinkLabel = WithHandlers<kSchemeHandlers>;

TEST_F(LinkLabel, EmptyTextShowsTheTargetAndTextWithoutTargetBecomesIt) {
  {
    LabelSetup setup;
    setup.text = L"";
    setup.presetUrl = L"http://www.orvane.example/";
    LinkDialog dialog(setup);
    std::wstring text;
    dialog.link.GetWindowText(text);
    EXPECT_EQ(text, L"http://www.orvane.example/");
    EXPECT_EQ(dialog.link.url, L"http://www.orvane.example/");
  }
  {
    LinkDialog dialog;
    EXPECT_EQ(dialog.link.url, L"www.orvane.example");
    EXPECT_TRUE(dialog.link.GetStyle() & SS_NOTIFY) << "the label reports clicks";
  }
}

TEST_F(LinkLabel, SetUrlChangesTargetAndTipButNotTheText) {
  LinkDialog dialog;
  dialog.link.SetURL(L"mailto:pilot@orvane.example", L"pilot@orvane.example");
  std::wstring text;
  dialog.link.GetWindowText(text);
  EXPECT_EQ(text, L"www.orvane.example");
  EXPECT_EQ(dialog.link.url, L"mailto:pilot@orvane.example");
  EXPECT_EQ(dialog.link.toolTip.GetText(&dialog.link, 1), L"pilot@orvane.example");
}

TEST_F(LinkLabel, ShowsItsTooltipAndTheHandCursorOverIt) {
  LinkDialog dialog;
  dialog.link.SetURL(L"http://www.orvane.example/", L"Orvane on the web");
  QWidget* label = dialog.Label();
  dialog.PointAtLabel();
  ASSERT_TRUE(WaitFor([&] { return dialog.link.hovering; }));
  EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);

  QHelpEvent help(QEvent::ToolTip, label->rect().center(), dialog.LabelCentre());
  QApplication::sendEvent(label, &help);
  EXPECT_TRUE(WaitFor([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Orvane on the web"));
  QToolTip::hideText();
}

TEST_F(LinkLabel, WithoutALinkCursorTheWindowKeepsItsOwn) {
  LinkDialog dialog;
  dialog.link.linkCursor = nullptr;
  dialog.PointAtLabel();
  ASSERT_TRUE(WaitFor([&] { return dialog.link.hovering; }));
  EXPECT_EQ(dialog.Label()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(LinkLabel, PointerOverItTurnsItRedAndUnderlinedAndLeavingRestoresIt) {
  LinkDialog dialog;
  QCursor::setPos(dialog.Outside());
  ASSERT_TRUE(ShowsUntil(dialog, dialog.link.linkColor, false));

  // States, not latencies: entering is handled on the move itself, leaving
  // on the next 100 ms hover tick, and a loaded machine may be slower.
  dialog.PointAtLabel();
  EXPECT_TRUE(ShowsUntil(dialog, dialog.link.hoverColor, true)) << "red and underlined";
  EXPECT_TRUE(dialog.link.hovering);

  QCursor::setPos(dialog.Outside());
  EXPECT_TRUE(ShowsUntil(dialog, dialog.link.linkColor, false)) << "back to blue without underline";
  EXPECT_FALSE(dialog.link.hovering);

  dialog.link.visited = TRUE;
  dialog.PointAtLabel();
  ASSERT_TRUE(ShowsUntil(dialog, dialog.link.hoverColor, true));
  QCursor::setPos(dialog.Outside());
  EXPECT_TRUE(ShowsUntil(dialog, dialog.link.visitedColor, false)) << "or to purple once visited";
}

TEST_F(LinkLabel, AClickWhileHoveringShowsTheVisitedColourUnderlinedUntilThePointerMovesOrLeaves) {
  LinkDialog dialog;
  dialog.link.SetURL(L"http://www.orvane.example/", L"tip");
  dialog.PointAtLabel();
  ASSERT_TRUE(ShowsUntil(dialog, dialog.link.hoverColor, true));

  QTest::mouseClick(dialog.Label(), Qt::LeftButton, Qt::NoModifier, dialog.Label()->rect().center());
  EXPECT_EQ(NextRecordedCall(), std::vector<std::wstring>{L"http://www.orvane.example/"});
  EXPECT_FALSE(dialog.link.hovering);
  EXPECT_TRUE(ShowsUntil(dialog, dialog.link.visitedColor, true)) << "purple, still underlined";
  // Hover ticks come and go while the pointer rests inside: nothing changes.
  QTest::qWait(300);
  EXPECT_TRUE(ShowsUntil(dialog, dialog.link.visitedColor, true, 0ms));

  QCursor::setPos(dialog.LabelCentre() + QPoint(1, 0));
  EXPECT_TRUE(ShowsUntil(dialog, dialog.link.hoverColor, true)) << "a move over it is hovering again";
  QCursor::setPos(dialog.Outside());
  EXPECT_TRUE(ShowsUntil(dialog, dialog.link.visitedColor, false));
}

// ---- sizing

struct SizingCase {
  const char* name;
  DWORD style;
  RECT rect;
  BOOL adjustToFit;
};

class LinkSizing : public WithHandlers<kSchemeHandlers>, public ::testing::WithParamInterface<SizingCase> {};

// Checks the window against the text's extent in the underlined font: the
// fixed edge or centre stays, the size becomes the extent plus the frame.
TEST_P(LinkSizing, FitsTheTextKeepingWhatTheStyleFixes) {
  const SizingCase& sizing = GetParam();
  LabelSetup setup;
  setup.style = sizing.style | WS_VISIBLE;
  setup.rect = sizing.rect;
  setup.adjustToFit = sizing.adjustToFit;
  LinkDialog dialog(setup);

  CClientDC dc(&dialog.link);
  dc.SelectObject(&dialog.link.underlineFont);
  std::wstring text;
  dialog.link.GetWindowText(text);
  const SIZE extent = dc.GetTextExtent(text);
  const LONG frame = (sizing.style & WS_BORDER) ? 2 : 0;
  const RECT before = sizing.rect;
  RECT after;
  dialog.link.GetWindowRect(&after);
  dialog.host.window.ScreenToClient(&after);

  const LONG width = after.right - after.left, height = after.bottom - after.top;
  if (!sizing.adjustToFit) {
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.bottom, before.bottom);
    return;
  }
  const LONG wantedWidth = extent.cx + frame, wantedHeight = extent.cy + frame;
  if (sizing.style & SS_CENTER) {
    EXPECT_EQ(after.left + after.right, before.left + before.right);
    EXPECT_TRUE(width == wantedWidth || width == wantedWidth + 1) << width;
  } else if (sizing.style & SS_RIGHT) {
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(width, wantedWidth);
  } else {
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(width, wantedWidth);
  }
  if (sizing.style & SS_CENTERIMAGE) {
    EXPECT_EQ(after.top + after.bottom, before.top + before.bottom);
    EXPECT_TRUE(height == wantedHeight || height == wantedHeight + 1) << height;
  } else {
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(height, wantedHeight);
  }

  // The measured extent is what the text takes when drawn: the ink of the
  // hovered (underlined) text reaches across the client area and stays in it.
  dialog.PointAtLabel();
  ASSERT_TRUE(ShowsUntil(dialog, dialog.link.hoverColor, true));
  const QImage shown = dialog.Shown();
  const QColor face = ToQColor(GetSysColor(COLOR_3DFACE));
  int inkLeft = shown.width(), inkRight = -1;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (ChannelDistance(shown.pixelColor(x, y), face) > 40) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
      }
  EXPECT_LE(inkLeft, 2);
  EXPECT_GE(inkRight, shown.width() - 3);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, LinkSizing,
    ::testing::Values(SizingCase{"LeftWithBorder100Wide", SS_LEFT | WS_BORDER, RECT{20, 20, 120, 60}, TRUE},
                      SizingCase{"Centred", SS_CENTER, RECT{10, 20, 301, 40}, TRUE},
                      SizingCase{"Right", SS_RIGHT | WS_BORDER, RECT{10, 20, 300, 40}, TRUE},
                      SizingCase{"CentredVertically", SS_LEFT | SS_CENTERIMAGE, RECT{20, 10, 60, 71}, TRUE},
                      SizingCase{"CentredBothWays", SS_CENTER | SS_CENTERIMAGE, RECT{10, 10, 300, 70}, TRUE},
                      SizingCase{"NotAdjusted", SS_LEFT, RECT{20, 20, 120, 60}, FALSE}),
    [](const ::testing::TestParamInfo<SizingCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orvane::test
