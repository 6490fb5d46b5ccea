#include "tests/hyperlink/BellListener.h"

#include <X11/XKBlib.h>

namespace orvane::test {

struct BellListener::Connection {
  Display* display = nullptr;
  int eventBase = 0;
  bool listening = false;
};

BellListener::BellListener() : connection(std::make_unique<Connection>()) {
  connection->display = XOpenDisplay(nullptr);
  if (connection->display == nullptr) return;
  int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(connection->display, &opcode, &connection->eventBase, &error, &major, &minor)) return;
  connection->listening =
      XkbSelectEvents(connection->display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask) != 0;
  XSync(connection->display, False);
}

BellListener::~BellListener() {
  if (connection->display != nullptr) XCloseDisplay(connection->display);
}

bool BellListener::Listening() const { return connection->listening; }

bool BellListener::Rang() {
  bool rang = false;
  while (connection->display != nullptr && XPending(connection->display) > 0) {
    XEvent event;
    XNextEvent(connection->display, &event);
    if (event.type == connection->eventBase && reinterpret_cast<XkbAnyEvent*>(&event)->xkb_type == XkbBellNotify)
      rang = true;
  }
  return rang;
}

}  // namespace orvane::test
