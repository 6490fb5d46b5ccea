#pragma once
// Hears the X server's bell: a connection of its own to the display that
// asks the keyboard extension for bell notifications. (Xlib's names stay in
// the source: they clash with Qt's and GoogleTest's.)

#include <memory>

namespace orvane::test {

class BellListener {
 public:
  BellListener();
  ~BellListener();
  BellListener(const BellListener&) = delete;
  BellListener& operator=(const BellListener&) = delete;

  // False without a display or its keyboard extension.
  bool Listening() const;
  // True when the bell has rung since the last call.
  bool Rang();

 private:
  struct Connection;
  std::unique_ptr<Connection> connection;
};

}  // namespace orvane::test
