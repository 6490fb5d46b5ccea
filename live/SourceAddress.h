#pragma once
// Where live NMEA 0183 comes from, as the command line names it:
//   udp://[ADDRESS]:PORT            listen for datagrams (any address when
//                                   none is given; IPv6 in brackets)
//   tcp://HOST:PORT                 connect to a server
//   serial:///dev/ttyUSB0[?baud=N]  a serial line, 4800 baud unless named
//   file:PATH or file:///PATH       replay a recorded log
//   -                               standard input
// and, from their own options, a gpsd server: HOST[:PORT], localhost:2947
// when not given; a Signal K server: ws://HOST[:PORT] (port 3000 unless
// named) or wss://HOST[:PORT] (3443).

#include <QString>
#include <optional>

namespace orvane::live {

struct SourceAddress {
  enum class Kind { Udp, Tcp, Serial, File, StandardInput, Gpsd, Signalk };
  Kind kind = Kind::StandardInput;
  QString host;       // Udp (empty: any address), Tcp, Gpsd, Signalk
  quint16 port = 0;   // Udp, Tcp, Gpsd, Signalk: 1 to 65535
  bool secure = false;  // Signalk: over TLS (wss://)
  QString path;       // Serial (the device), File
  qint32 baud = 4800; // Serial: one of kSerialBauds
};

inline constexpr qint32 kSerialBauds[] = {4800, 9600, 19200, 38400, 57600, 115200};

// The address the text names; nullopt with problem set to a sentence for
// the user when it names none.
std::optional<SourceAddress> ParseSourceAddress(const QString& text, QString* problem);

// A gpsd server's address: "HOST", "HOST:PORT", "[IPv6]:PORT", or empty
// for localhost:2947; nullopt with problem set when the text is none.
std::optional<SourceAddress> ParseGpsdAddress(const QString& text, QString* problem);

// A Signal K server's address: "ws://HOST[:PORT]" or "wss://HOST[:PORT]",
// with or without the stream's path "/signalk/v1/stream"; nullopt with
// problem set when the text is none.
std::optional<SourceAddress> ParseSignalkAddress(const QString& text, QString* problem);

// The address as the user would write it, for messages.
QString DescribeSource(const SourceAddress& address);

}  // namespace orvane::live
