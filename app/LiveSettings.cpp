#include "app/LiveSettings.h"

#include <QFile>
#include <QSettings>
#include <QVariant>
#include <cmath>

#include "gauge/Palette.h"

namespace {

constexpr char kWindowRect[] = "window/rect";
constexpr char kFullScreen[] = "window/fullScreen";
constexpr char kPalette[] = "face/palette";
constexpr char kBrightness[] = "face/brightness";
constexpr char kBug[] = "face/bug";
constexpr char kBugNorth[] = "face/bugNorth";
constexpr struct {
  LivePalette palette;
  const char* name;
} kPaletteNames[] = {{LivePalette::Day, "day"},
                     {LivePalette::Dusk, "dusk"},
                     {LivePalette::Night, "night"},
                     {LivePalette::Automatic, "auto"}};
// The largest window side taken from the file: a few screens' worth.
constexpr int kLargestSide = 32768;

// The program's settings: the folder and the file are both its name.
constexpr char kProgram[] = "orvane";

// A rectangle the file holds as four whole numbers; nothing for any other
// value, or for a window of no size or of an impossible one.
std::optional<RECT> ReadRect(const QVariant& value) {
  const QStringList parts = value.toStringList();
  if (parts.size() != 4) return std::nullopt;
  int numbers[4];
  for (int i = 0; i < 4; ++i) {
    bool whole = false;
    numbers[i] = parts[i].toInt(&whole);
    if (!whole || numbers[i] < -kLargestSide || numbers[i] > kLargestSide) return std::nullopt;
  }
  const RECT rect{numbers[0], numbers[1], numbers[2], numbers[3]};
  if (rect.right <= rect.left || rect.bottom <= rect.top) return std::nullopt;
  return rect;
}

}  // namespace

std::optional<LivePalette> ReadLivePalette(const QString& name) {
  for (const auto& known : kPaletteNames)
    if (name == QLatin1StringView(known.name)) return known.palette;
  return std::nullopt;
}

QString NameOf(LivePalette palette) {
  for (const auto& known : kPaletteNames)
    if (known.palette == palette) return QString::fromLatin1(known.name);
  return QString();
}

bool LiveSettings::operator==(const LiveSettings& other) const {
  const auto same = [](const std::optional<RECT>& a, const std::optional<RECT>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom);
  };
  return same(windowRect, other.windowRect) && fullScreen == other.fullScreen && palette == other.palette &&
         brightness == other.brightness && bug == other.bug;
}

LiveSettings LoadLiveSettings(QString* problem) {
  LiveSettings settings;
  QSettings file(QString::fromLatin1(kProgram), QString::fromLatin1(kProgram));
  // QSettings says nothing of a file it may not read: its status stays good.
  if (QFile::exists(file.fileName()) && !QFile(file.fileName()).open(QIODevice::ReadOnly)) {
    if (problem != nullptr) *problem = QStringLiteral("cannot read the settings in %1; using the defaults").arg(file.fileName());
    return settings;
  }
  // The file is read as its keys are asked for; only then does its status
  // tell (a single value read may pass over a broken part).
  (void)file.allKeys();
  settings.windowRect = ReadRect(file.value(QLatin1StringView(kWindowRect)));
  settings.fullScreen = file.value(QLatin1StringView(kFullScreen)).toString() == QStringLiteral("true");
  settings.palette = ReadLivePalette(file.value(QLatin1StringView(kPalette)).toString()).value_or(LivePalette::Automatic);
  // A number the same in every locale; the gauge clamps it to its range.
  bool number = false;
  const double brightness = file.value(QLatin1StringView(kBrightness)).toString().toDouble(&number);
  settings.brightness = number && std::isfinite(brightness) ? ClampBrightness(brightness) : 1.0;
  // A bug outside a turn is no bug: none is set. Its north is true unless
  // the file says magnetic.
  const double bug = file.value(QLatin1StringView(kBug)).toString().toDouble(&number);
  if (number && bug >= 0 && bug < 360)
    settings.bug = UserBug{bug, file.value(QLatin1StringView(kBugNorth)).toString() == QStringLiteral("magnetic")
                                    ? orvane::live::North::Magnetic
                                    : orvane::live::North::True};
  if (file.status() != QSettings::NoError) {
    if (problem != nullptr)
      *problem = QStringLiteral("the settings in %1 are not a settings file; using the defaults").arg(file.fileName());
    return LiveSettings();
  }
  return settings;
}

bool SaveLiveSettings(const LiveSettings& settings, QString* problem) {
  QSettings file(QString::fromLatin1(kProgram), QString::fromLatin1(kProgram));
  file.clear();
  if (settings.windowRect) {
    const RECT& r = *settings.windowRect;
    file.setValue(QLatin1StringView(kWindowRect), QStringList{QString::number(r.left), QString::number(r.top),
                                                              QString::number(r.right), QString::number(r.bottom)});
  }
  file.setValue(QLatin1StringView(kFullScreen), settings.fullScreen);
  file.setValue(QLatin1StringView(kPalette), NameOf(settings.palette));
  file.setValue(QLatin1StringView(kBrightness), QString::number(settings.brightness, 'g', 6));
  if (settings.bug) {
    // Every digit: 359.99996 to six would be 360, which is no bug.
    file.setValue(QLatin1StringView(kBug), QString::number(settings.bug->degrees, 'g', 17));
    file.setValue(QLatin1StringView(kBugNorth), settings.bug->north == orvane::live::North::Magnetic
                                                    ? QStringLiteral("magnetic")
                                                    : QStringLiteral("true"));
  }
  file.sync();
  if (file.status() == QSettings::NoError) return true;
  if (problem != nullptr) *problem = QStringLiteral("cannot store the settings in %1").arg(file.fileName());
  return false;
}
