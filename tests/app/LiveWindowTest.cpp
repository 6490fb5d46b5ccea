// The main dialog in live mode on a real X server: a window of any size with
// the gauge in the largest square above the links, a smallest size, full
// screen by F11 and back by Escape (which then ends the dialog), and the
// settings that remember it; the demo's window stays as it is. Also the
// settings file itself: read back as written, a broken or unreadable one
// giving the defaults and a line for the user.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/InitGDIPlus.h"
#include "app/LiveSettings.h"
#include "app/OrvaneDlg.h"
#include "gauge/Face.h"
#include "gauge/Palette.h"
#include "platform/graphics/GdiplusBase.h"
#include "tests/support/BackgroundProgram.h"
#include "tests/support/EventLoop.h"
#include "tests/live/NmeaTestLines.h"
#include "tests/support/Luminance.h"

using orvane::test::RunModal;
using orvane::test::WaitFor;

namespace {

RECT Place(const CWnd& dialog, const CWnd& child) {
  RECT place{};
  child.GetWindowRect(&place);
  dialog.ScreenToClient(&place);
  return place;
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

class LiveDialog : public COrvaneDlg {
 public:
  using COrvaneDlg::OnSysCommand;
  using COrvaneDlg::AccessibleDescription;
  using COrvaneDlg::OnTimer;
  QWidget* Widget() const { return WidgetOfHandle(m_hWnd); }
  RECT Client() const {
    RECT client{};
    GetClientRect(&client);
    return client;
  }
};

// The settings file of this test program (its own configuration folder).
QString SettingsFile() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("orvane/orvane.conf"));
}

class LiveWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    gdiPlus.Acquire();
    QFile::remove(SettingsFile());
    QString problem;
    port = orvane::test::FreeUdpPort();
    const auto source = orvane::live::ParseSourceAddress(QStringLiteral("udp://127.0.0.1:%1").arg(port), &problem);
    ASSERT_TRUE(source.has_value()) << problem.toStdString();
    feed = std::make_unique<orvane::live::LiveHeadingFeed>(
        *source, orvane::live::LiveHeadingFeed::Options{}, [this](const orvane::live::LiveHeadingState& state) {
          if (made != nullptr && made->m_hWnd != nullptr) made->ShowLiveHeading(state);
        });
    ASSERT_TRUE(feed->Open(&problem)) << problem.toStdString();
    made = std::make_unique<LiveDialog>();
    made->liveFeed = feed.get();
    made->settings = &settings;
    made->skipIntro = true;
  }
  void TearDown() override {
    made.reset();  // the gauge's drawing objects go with it
    gdiPlus.Release();
    EXPECT_EQ(Gdiplus::LiveObjectCount(), 0);
  }
  // The gauge is the largest square of the area, centred in it (within a
  // device pixel, which rounding at a fractional scale may take).
  static void ExpectSquareCentredIn(const RECT& gauge, const RECT& area) {
    const LONG side = std::min(Width(area), Height(area));
    EXPECT_NEAR(Width(gauge), side, 1);
    EXPECT_NEAR(Height(gauge), side, 1);
    EXPECT_LE(std::abs((gauge.left + gauge.right) - (area.left + area.right)), 2);
    EXPECT_LE(std::abs((gauge.top + gauge.bottom) - (area.top + area.bottom)), 2);
  }

  quint16 port = 0;  // the feed's
  std::unique_ptr<orvane::live::LiveHeadingFeed> feed;
  LiveSettings settings;
  std::unique_ptr<LiveDialog> made;  // made in SetUp, gone before TearDown's count
};

// Device pixels throughout: the template's places at the screen's scale.
TEST_F(LiveWindow, TheGaugeFillsTheLargestSquareAboveTheLinksAtAnySize) {
  LiveDialog& dialog = *made;
  RunModal(dialog, [&] {
    // At the template's size: the template's place for the gauge (282 x 244 at scale 1).
    const RECT place = Place(dialog, *dialog.GetDlgItem(IDC_GAUGE_PLACE));
    const RECT start = dialog.Client();
    ExpectSquareCentredIn(Place(dialog, dialog.gauge), place);
    const RECT web = Place(dialog, dialog.webLink);
    const LONG linksBelow = start.bottom - web.top;
    const double scale = dialog.Widget()->devicePixelRatioF();
    for (const SIZE logical : {SIZE{800, 600}, SIZE{400, 700}, SIZE{1000, 330}}) {
      const SIZE size{static_cast<LONG>(logical.cx * scale), static_cast<LONG>(logical.cy * scale)};
      SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
      dialog.MoveWindow(0, 0, size.cx, size.cy);
      ASSERT_TRUE(WaitFor([&] { return Width(dialog.Client()) > start.right || Height(dialog.Client()) > start.bottom; }));
      const RECT client = dialog.Client();
      // The links keep their distance from the bottom edge, the gauge its
      // margins from the edges and from the links (a device pixel either way
      // for rounding at a fractional scale).
      EXPECT_NEAR(client.bottom - Place(dialog, dialog.webLink).top, linksBelow, 1);
      EXPECT_NEAR(Place(dialog, dialog.webLink).left, web.left, 1);
      ExpectSquareCentredIn(Place(dialog, dialog.gauge),
                            RECT{place.left, place.top, client.right - (start.right - place.right),
                                 client.bottom - (start.bottom - place.bottom)});
      EXPECT_TRUE(dialog.webLink.IsWindowVisible());
    }
    // Never smaller than a readable gauge and its links.
    dialog.MoveWindow(0, 0, 20, 20);
    QApplication::processEvents();
    EXPECT_GE(Width(Place(dialog, dialog.gauge)), 120);
    EXPECT_LE(Place(dialog, dialog.mailLink).right, dialog.Client().right) << "the links still fit";
  });
}

// F11 goes full screen, where the links give way to the gauge; Escape
// comes back to the window as it was, and only then ends the dialog.
TEST_F(LiveWindow, F11GoesFullScreenAndEscapeComesBackBeforeItEnds) {
  LiveDialog& dialog = *made;
  bool endedTooSoon = false;
  const INT_PTR result = RunModal(dialog, [&] {
    dialog.MoveWindow(20, 30, 500, 450);
    ASSERT_TRUE(WaitFor([&] { return Width(dialog.Client()) > 315; }));
    RECT before;
    dialog.GetWindowRect(&before);
    QTest::keyClick(dialog.Widget(), Qt::Key_F11);
    // The screen in device pixels, as the window's client rectangle is.
    const QScreen* display = dialog.Widget()->screen();
    const QSize screen = (QSizeF(display->geometry().size()) * display->devicePixelRatio()).toSize();
    ASSERT_TRUE(WaitFor([&] { return Width(dialog.Client()) == screen.width(); }));
    EXPECT_TRUE(dialog.IsFullScreen());
    ExpectSquareCentredIn(Place(dialog, dialog.gauge), RECT{0, 0, screen.width(), screen.height()});
    EXPECT_FALSE(dialog.webLink.IsWindowVisible());
    EXPECT_FALSE(dialog.mailLink.IsWindowVisible());
    QTest::keyClick(dialog.Widget(), Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return !dialog.IsFullScreen() && Width(dialog.Client()) < screen.width(); }));
    endedTooSoon = dialog.m_hWnd == nullptr;
    RECT after;
    dialog.GetWindowRect(&after);
    EXPECT_EQ((std::array{after.left, after.top, after.right, after.bottom}),
              (std::array{before.left, before.top, before.right, before.bottom}));
    EXPECT_TRUE(dialog.webLink.IsWindowVisible());
    QTest::keyClick(dialog.Widget(), Qt::Key_Escape);
  });
  EXPECT_FALSE(endedTooSoon);
  EXPECT_EQ(result, IDCANCEL);
}

// The window is remembered when it closes, full screen as the place it
// had before; a window started from the settings comes back there.
TEST_F(LiveWindow, TheWindowIsRememberedAndComesBack) {
  LiveDialog& dialog = *made;
  RunModal(dialog, [&] {
    dialog.MoveWindow(40, 50, 520, 480);
    ASSERT_TRUE(WaitFor([&] { return Width(dialog.Client()) > 315; }));
    QTest::keyClick(dialog.Widget(), Qt::Key_F11);  // the user goes full screen
  });
  ASSERT_TRUE(settings.windowRect.has_value());
  EXPECT_TRUE(settings.fullScreen);
  EXPECT_NEAR(Width(*settings.windowRect), 520, 1) << "a device pixel for rounding at a fractional scale";
  QString problem;
  const LiveSettings stored = LoadLiveSettings(&problem);
  EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
  EXPECT_TRUE(stored == settings);

  LiveSettings remembered;
  remembered.windowRect = RECT{60, 70, 60 + 600, 70 + 500};
  LiveDialog again;
  again.liveFeed = feed.get();
  again.settings = &remembered;
  again.skipIntro = true;
  RunModal(again, [&] {
    RECT window;
    again.GetWindowRect(&window);
    EXPECT_NEAR(Width(window), 600, 1);
    EXPECT_NEAR(Height(window), 500, 1);
    EXPECT_FALSE(again.IsFullScreen());
  });
}

// The window's client area as the screen shows it, pixel by pixel.
std::vector<std::uint32_t> ShownClient(const LiveDialog& dialog) {
  QWidget* widget = dialog.Widget();
  const QImage shown = widget->screen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_ARGB32);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) pixels.push_back(shown.pixel(x, y));
  return pixels;
}

// The palettes on the whole window, the gauge with its flag up and the
// links below it: at night nothing brighter than Y 0.08 and no red outside
// the flag; at dusk a black face and nothing brighter than 0.5; by day the
// dialog's own face colour.
TEST_F(LiveWindow, TheWindowAroundTheGaugeTakesThePalette) {
  LiveDialog& dialog = *made;
  const orvane::test::Luminance luminance;
  RunModal(dialog, [&] {
    QWidget* widget = dialog.Widget();
    dialog.SetLivePalette(LivePalette::Night, 1);
    const RECT gauge = Place(dialog, dialog.gauge);
    const Gdiplus::RectF flag = ComputeFaceLayout(Width(gauge), Height(gauge), FaceKind::Live).headingFlag;
    // Red pixels inside the flag and outside it, on the screen now.
    const auto reds = [&] {
      const QImage shown = widget->screen()->grabWindow(widget->winId()).toImage();
      std::pair<int, int> insideAndOutside{0, 0};
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
          if (!orvane::test::IsRed(shown.pixel(x, y))) continue;
          const float fx = static_cast<float>(x - gauge.left), fy = static_cast<float>(y - gauge.top);
          const bool inFlag =
              fx >= flag.X - 1 && fx <= flag.X + flag.Width + 1 && fy >= flag.Y - 1 && fy <= flag.Y + flag.Height + 1;
          (inFlag ? insideAndOutside.first : insideAndOutside.second) += 1;
        }
      return insideAndOutside;
    };
    // Once the gauge shows its night face, with the flag up.
    EXPECT_TRUE(WaitFor([&] { return reds().first > 0 && luminance.Largest(ShownClient(dialog)) <= 0.08; },
                        std::chrono::seconds(15)))
        << "largest Y " << luminance.Largest(ShownClient(dialog)) << ", red in the flag " << reds().first;
    EXPECT_EQ(reds().second, 0) << "red outside the flag";
    EXPECT_EQ(dialog.ShownPalette(), PaletteKind::Night);

    dialog.SetLivePalette(LivePalette::Dusk, 1);
    EXPECT_TRUE(WaitFor([&] { return ShownClient(dialog).front() == 0xFF000000; }, std::chrono::seconds(15)))
        << std::hex << ShownClient(dialog).front();
    EXPECT_LE(luminance.Largest(ShownClient(dialog)), 0.5);

    dialog.SetLivePalette(LivePalette::Day, 1);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    const std::uint32_t dayFace = 0xFF000000u | (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    EXPECT_TRUE(WaitFor([&] { return ShownClient(dialog).front() == dayFace; }, std::chrono::seconds(15)));
  });
}

// The automatic palette follows the sun at the given place and the clock's
// time (London, times from the almanac table of the daylight tests), and
// looks again when its timer fires; without a place it shows day and its
// tip says why.
TEST_F(LiveWindow, TheAutomaticPaletteFollowsTheSun) {
  LiveDialog& dialog = *made;
  using namespace std::chrono;
  const auto at = [](int month, int day, int hour, int minute) {
    return sys_days{year{2026} / month / day} + hours{hour} + minutes{minute};
  };
  const struct {
    sys_time<minutes> utc;
    PaletteKind shown;
  } moments[] = {
      {at(6, 21, 12, 0), PaletteKind::Day},    // noon on the longest day
      {at(3, 20, 18, 30), PaletteKind::Dusk},  // between sunset 18:13 and the end of civil twilight 18:47
      {at(6, 21, 23, 59), PaletteKind::Night},
  };
  dialog.givenPosition = std::pair{51.50, -0.13};
  system_clock::time_point now = moments[0].utc;
  dialog.clock = [&] { return now; };
  RunModal(dialog, [&] {
    EXPECT_EQ(dialog.LivePaletteChosen(), LivePalette::Automatic) << "the default";
    for (const auto& moment : moments) {
      now = moment.utc;
      dialog.OnTimer(kSunTimer);
      EXPECT_EQ(dialog.ShownPalette(), moment.shown);
    }
    EXPECT_EQ(dialog.gaugeTip.GetText(&dialog.gauge, IDC_GAUGE).find(L"Automatic palette"), std::wstring::npos);
    dialog.givenPosition.reset();
    dialog.SetLivePalette(LivePalette::Night, 1);
    dialog.SetLivePalette(LivePalette::Automatic, 1);
    EXPECT_EQ(dialog.ShownPalette(), PaletteKind::Day) << "no place: day";
    EXPECT_NE(dialog.gaugeTip.GetText(&dialog.gauge, IDC_GAUGE).find(L"no source gives a position"), std::wstring::npos);
  });
}

// A position from a source reaches the automatic palette, at the fix's own
// time: an RMC of London at 23:59 UTC on the longest day (worked out by
// hand: 51 deg 30.00' N is 51.5, 0 deg 07.80' W is -0.13) is night there,
// whatever the machine's clock says.
TEST_F(LiveWindow, APositionFromASourceChoosesTheAutomaticPalette) {
  LiveDialog& dialog = *made;
  dialog.clock = [] { return std::chrono::sys_days{std::chrono::year{2026} / 6 / 21} + std::chrono::hours{12}; };
  RunModal(dialog, [&] {
    EXPECT_EQ(dialog.ShownPalette(), PaletteKind::Day) << "no place yet";
    QUdpSocket sender;
    const QByteArray rmc =
        QByteArray::fromStdString(orvane::test::Checksummed("GPRMC,235900,A,5130.00,N,00007.80,W,5.0,90.0,210626,,,A") + "\r\n");
    sender.writeDatagram(rmc, QHostAddress::LocalHost, port);
    EXPECT_TRUE(WaitFor([&] { return dialog.ShownPalette() == PaletteKind::Night; }))
        << "palette " << static_cast<int>(dialog.ShownPalette());
    EXPECT_EQ(dialog.gaugeTip.GetText(&dialog.gauge, IDC_GAUGE).find(L"no source gives a position"), std::wstring::npos);
  });
}

// A source fallen silent leaves its last fix, but the sun is reckoned at
// that fix's time moved on by the time passed since: noon stays no day.
TEST_F(LiveWindow, TheSunMovesOnAfterTheLastFix) {
  LiveDialog& dialog = *made;
  std::chrono::steady_clock::time_point now{};
  dialog.steadyClock = [&] { return now; };
  RunModal(dialog, [&] {
    QUdpSocket sender;
    const QByteArray rmc =
        QByteArray::fromStdString(orvane::test::Checksummed("GPRMC,120000,A,5130.00,N,00007.80,W,5.0,90.0,210626,,,A") + "\r\n");
    sender.writeDatagram(rmc, QHostAddress::LocalHost, port);
    ASSERT_TRUE(WaitFor([&] { return dialog.gaugeTip.GetText(&dialog.gauge, IDC_GAUGE).find(L"no source gives") == std::wstring::npos; }));
    EXPECT_EQ(dialog.ShownPalette(), PaletteKind::Day) << "noon in London";
    now += std::chrono::hours(12);  // nothing more from the source
    dialog.OnTimer(kSunTimer);
    EXPECT_EQ(dialog.ShownPalette(), PaletteKind::Night) << "midnight, twelve hours after the last fix";
  });
}

// Keys pressed in the About box are the About box's: F11 and P change
// nothing of the main window, and Escape closes the box alone.
TEST_F(LiveWindow, KeysInTheAboutBoxAreNotTheMainWindows) {
  LiveDialog& dialog = *made;
  bool mainStillOpen = false;
  RunModal(dialog, [&] {
    QWidget* main = dialog.Widget();
    const LivePalette before = dialog.LivePaletteChosen();
    QTimer::singleShot(0, main, [&] {
      ASSERT_TRUE(WaitFor([&] { return QApplication::activeModalWidget() != nullptr && QApplication::activeModalWidget() != main; }));
      QWidget* about = QApplication::activeModalWidget();
      QTest::keyClick(about, Qt::Key_F11);
      QTest::keyClick(about, Qt::Key_P);
      QTest::keyClick(about, Qt::Key_Escape);
    });
    dialog.OnSysCommand(IDM_ABOUTBOX, 0);  // returns once the box is closed
    EXPECT_FALSE(dialog.IsFullScreen());
    EXPECT_EQ(dialog.LivePaletteChosen(), before);
    mainStillOpen = dialog.m_hWnd != nullptr && main->isVisible();
  });
  EXPECT_TRUE(mainStillOpen) << "Escape in the About box reached the main window";
}

// What the command line asks for one run (--palette, --fullscreen) is not
// kept: the settings keep what the user chose before.
TEST_F(LiveWindow, TheCommandLinesOneRunIsNotRemembered) {
  LiveDialog& dialog = *made;
  dialog.startPalette = LivePalette::Night;
  dialog.startFullScreen = true;
  RunModal(dialog, [&] {
    EXPECT_EQ(dialog.LivePaletteChosen(), LivePalette::Night);
    EXPECT_TRUE(dialog.IsFullScreen());
  });
  EXPECT_EQ(settings.palette, LivePalette::Automatic);
  EXPECT_FALSE(settings.fullScreen);
  EXPECT_TRUE(settings.windowRect.has_value()) << "the window itself is remembered";
}

// The palette items of the menu and the keys: P goes to the next palette,
// + and - by one step of brightness, never past full or the floor, where
// their items are greyed; the choice is remembered.
TEST_F(LiveWindow, TheMenuAndTheKeysChooseThePaletteAndItIsRemembered) {
  LiveDialog& dialog = *made;
  RunModal(dialog, [&] {
    QWidget* widget = dialog.Widget();
    const QMenu* menu = widget->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    const QMenu* palettes = nullptr;
    const QAction *brighter = nullptr, *dimmer = nullptr;
    for (const QAction* item : menu->actions()) {
      if (item->menu() != nullptr) palettes = item->menu();
      if (item->data().toUInt() == IDM_BRIGHTER) brighter = item;
      if (item->data().toUInt() == IDM_DIMMER) dimmer = item;
    }
    ASSERT_NE(palettes, nullptr);
    ASSERT_EQ(palettes->actions().size(), 4);
    ASSERT_NE(brighter, nullptr);
    ASSERT_NE(dimmer, nullptr);
    const auto checked = [&] {
      for (int i = 0; i < 4; ++i)
        if (palettes->actions()[i]->isChecked()) return i;
      return -1;
    };
    EXPECT_EQ(checked(), 3) << "automatic";
    // Assistive technology hears of the keys too.
    for (const wchar_t* key : {L"F11", L"P:", L"+ and -"})
      EXPECT_NE(dialog.AccessibleDescription().find(key), std::wstring::npos) << QString::fromWCharArray(key).toStdString();
    EXPECT_FALSE(brighter->isEnabled()) << "at full brightness";
    QTest::keyClick(widget, Qt::Key_P);
    EXPECT_EQ(dialog.LivePaletteChosen(), LivePalette::Day);
    EXPECT_EQ(checked(), 0);
    QTest::keyClick(widget, Qt::Key_P);
    QTest::keyClick(widget, Qt::Key_P);
    EXPECT_EQ(dialog.LivePaletteChosen(), LivePalette::Night);
    QTest::keyClick(widget, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(dialog.LiveBrightness(), 0.7);
    EXPECT_TRUE(brighter->isEnabled());
    for (int i = 0; i < 10; ++i) QTest::keyClick(widget, Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(dialog.LiveBrightness(), kDimmestBrightness);
    EXPECT_FALSE(dimmer->isEnabled());
    QTest::keyClick(widget, Qt::Key_Plus);
    EXPECT_GT(dialog.LiveBrightness(), kDimmestBrightness);
    dialog.OnSysCommand(IDM_PALETTE_DUSK, 0);
    EXPECT_EQ(checked(), 1);
  });
  EXPECT_EQ(settings.palette, LivePalette::Dusk);
  EXPECT_DOUBLE_EQ(settings.brightness, BrighterStep(kDimmestBrightness));
  QString problem;
  const LiveSettings stored = LoadLiveSettings(&problem);
  EXPECT_EQ(stored.palette, LivePalette::Dusk);
  EXPECT_DOUBLE_EQ(stored.brightness, settings.brightness);
}

// The user's bug, set on the gauge by the keys (with Shift's tens, as the
// key message was made), is remembered in the settings and comes back in
// the next run; the keys are in the accessible description.
TEST_F(LiveWindow, TheBugSetByTheKeysIsRememberedAndComesBack) {
  QUdpSocket sender;
  RunModal(*made, [&] {
    QWidget* widget = made->Widget();
    ASSERT_TRUE(WaitFor([&] {
      sender.writeDatagram(QByteArray::fromStdString(orvane::test::Checksummed("HEHDT,100.0,T") + "\r\n"),
                           QHostAddress::LocalHost, port);
      return made->gauge.headingValid;
    }));
    EXPECT_FALSE(made->gauge.NavigationMarksSet().bugDegrees.has_value()) << "hidden until set";
    QTest::keyClick(widget, Qt::Key_B);
    EXPECT_EQ(made->gauge.NavigationMarksSet().bugDegrees, 100.0);
    QTest::keyClick(widget, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(widget, Qt::Key_Left);
    EXPECT_EQ(made->gauge.NavigationMarksSet().bugDegrees, 89.0);
    QTest::keyClick(widget, Qt::Key_Delete);
    EXPECT_FALSE(made->gauge.NavigationMarksSet().bugDegrees.has_value());
    for (int i = 0; i < 3; ++i) QTest::keyClick(widget, Qt::Key_Right);
    EXPECT_EQ(made->gauge.NavigationMarksSet().bugDegrees, 103.0) << "a new bug starts at the heading";
    for (const wchar_t* key : {L"Right and Left", L"B:", L"Delete"})
      EXPECT_NE(made->AccessibleDescription().find(key), std::wstring::npos) << QString::fromWCharArray(key).toStdString();
  });
  ASSERT_TRUE(settings.bug.has_value());
  EXPECT_EQ(settings.bug->degrees, 103.0);
  QString problem;
  EXPECT_TRUE(LoadLiveSettings(&problem).bug == settings.bug);
  // The next run shows it before anything else is set.
  LiveDialog again;
  again.liveFeed = feed.get();
  again.settings = &settings;
  again.skipIntro = true;
  made.reset();
  RunModal(again, [&] {
    QUdpSocket next;
    ASSERT_TRUE(WaitFor([&] {
      next.writeDatagram(QByteArray::fromStdString(orvane::test::Checksummed("HEHDT,100.0,T") + "\r\n"),
                         QHostAddress::LocalHost, port);
      return again.gauge.headingValid;
    }));
    EXPECT_EQ(again.gauge.NavigationMarksSet().bugDegrees, 103.0);
  });
  // Every digit is kept: a bug a hair under 360 is not rounded up to none.
  settings.bug = UserBug{359.99996, orvane::live::North::True};
  ASSERT_TRUE(SaveLiveSettings(settings, &problem));
  EXPECT_TRUE(LoadLiveSettings(&problem).bug == settings.bug);
}

// The demo's window is the template's, fixed, and F11 does nothing.
TEST(DemoWindow, StaysFixedAndIgnoresF11) {
  gdiPlus.Acquire();
  {
    LiveDialog demo;
    RunModal(demo, [&] {
      demo.MoveWindow(0, 0, 800, 600);
      QTest::keyClick(demo.Widget(), Qt::Key_F11);
      QApplication::processEvents();
      EXPECT_EQ(demo.Widget()->size(), QSize(315, 314));
      EXPECT_FALSE(demo.IsFullScreen());
    });
  }
  gdiPlus.Release();
}

TEST(LiveSettingsFile, AFileThatIsNoSettingsGivesTheDefaultsAndStaysAsItIs) {
  QDir().mkpath(QFileInfo(SettingsFile()).path());
  const struct {
    const char* name;
    QByteArray bytes;
  } broken[] = {
      {"Binary", QByteArray("\x00\x01\xff\xfe garbage \x00", 14)},
      {"HalfASection", QByteArray("[window\nrect=1,2\n")},
      {"NoKeyAndValue", QByteArray("[window]\nthe rect was big\n")},
  };
  for (const auto& file : broken) {
    SCOPED_TRACE(file.name);
    QFile write(SettingsFile());
    ASSERT_TRUE(write.open(QIODevice::WriteOnly | QIODevice::Truncate));
    write.write(file.bytes);
    write.close();
    QString problem;
    const LiveSettings loaded = LoadLiveSettings(&problem);
    EXPECT_TRUE(loaded == LiveSettings());
    EXPECT_TRUE(problem.contains(QStringLiteral("not a settings file"))) << problem.toStdString();
    QFile read(SettingsFile());
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), file.bytes) << "reading it changed the file";
  }
  QFile::remove(SettingsFile());
}

// Values of the wrong kind are not remembered; the rest is.
TEST(LiveSettingsFile, ValuesOfTheWrongKindAreForgotten) {
  QDir().mkpath(QFileInfo(SettingsFile()).path());
  const char* const rects[] = {"rect=1, 2, 3", "rect=a, b, c, d", "rect=10, 10, 5, 5", "rect=0, 0, 99999, 10"};
  for (const char* rect : rects) {
    QFile write(SettingsFile());
    ASSERT_TRUE(write.open(QIODevice::WriteOnly | QIODevice::Truncate));
    write.write(QByteArray("[window]\nfullScreen=true\n") + rect + "\n");
    write.close();
    QString problem;
    const LiveSettings loaded = LoadLiveSettings(&problem);
    EXPECT_FALSE(loaded.windowRect.has_value()) << rect;
    EXPECT_TRUE(loaded.fullScreen) << rect;
  }
  // A bug outside a turn, or no number, is none; one in a turn is kept, on
  // true north unless the file says magnetic. (Each file is of another
  // length than the one before: QSettings takes a file of the same size and
  // time for the one it has read.)
  using orvane::live::North;
  const struct {
    const char* bug;
    std::optional<UserBug> kept;
  } bugs[] = {{"bug=360", std::nullopt},
              {"bug=-1", std::nullopt},
              {"bug=nan", std::nullopt},
              {"bug=north", std::nullopt},
              {"bug=0", UserBug{0, North::True}},
              {"bug=359.5", UserBug{359.5, North::True}},
              {"bug=12\nbugNorth=magnetic", UserBug{12, North::Magnetic}}};
  for (const auto& row : bugs) {
    QFile write(SettingsFile());
    ASSERT_TRUE(write.open(QIODevice::WriteOnly | QIODevice::Truncate));
    write.write(QByteArray("[face]\n") + row.bug + "\n");
    write.close();
    QString problem;
    EXPECT_TRUE(LoadLiveSettings(&problem).bug == row.kept) << row.bug;
  }
  QFile::remove(SettingsFile());
}

}  // namespace
