#pragma once
// What the live instrument remembers across runs, in the desktop's standard
// place for a program's settings (QSettings: $XDG_CONFIG_HOME, usually
// ~/.config, /orvane/orvane.conf): the window's place and size, whether it
// was full screen, the palette with its brightness, and the heading bug
// the user set. The demo reads and
// stores nothing. Main thread only.

#include <QString>
#include <optional>

#include "live/readings/Reading.h"
#include "platform/window/WinUser.h"

// The palette the user chose: one of the gauge's, or chosen by the sun.
enum class LivePalette { Day, Dusk, Night, Automatic };

// The heading bug the user set: degrees in [0, 360) from its north, the
// card's when it was set.
struct UserBug {
  double degrees = 0;
  orvane::live::North north = orvane::live::North::True;
  bool operator==(const UserBug&) const = default;
};

struct LiveSettings {
  // The window as it was when not full screen, in device pixels: its top
  // left corner (frame included, as GetWindowRect gives it) and its client
  // area's width and height, so that a window manager's frame never adds
  // to the size from one run to the next.
  std::optional<RECT> windowRect;
  bool fullScreen = false;
  LivePalette palette = LivePalette::Automatic;
  double brightness = 1;  // from the gauge's dimmest to 1
  // The user's heading bug; nullopt while none is set.
  std::optional<UserBug> bug;
  bool operator==(const LiveSettings& other) const;
};

// "day", "dusk", "night" or "auto", as the command line and the file write it.
std::optional<LivePalette> ReadLivePalette(const QString& name);
QString NameOf(LivePalette palette);

// Reads the settings; the defaults (nothing remembered) when there are
// none, and also, with problem set to one line for the user, when the file
// cannot be read or is not a settings file.
LiveSettings LoadLiveSettings(QString* problem);

// Stores the settings, replacing the file's; false with problem set when
// they cannot be written.
bool SaveLiveSettings(const LiveSettings& settings, QString* problem);
