#pragma once
// Bytes from outside the program, read on Qt's event loop without blocking
// it: a UDP port, a TCP server, a serial line, a recorded log replayed, or
// standard input (SourceAddress.h). What they carry is NMEA 0183's business
// (nmea/NmeaSource.h). Main thread only.

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

#include "live/Source.h"

namespace orvane::live {

class ByteSource {
 public:
  struct Sink {
    // Bytes as they came. peer names the sender ("udp 10.0.0.5"), or
    // is empty for a stream with one sender; a datagram's bytes end with it:
    // no sentence goes on in the next one.
    std::function<void(QByteArrayView bytes, const QString& peer, bool datagram)> bytes;
    // Why no bytes can come, as for a Source.
    std::function<void(const QString& problem)> status;
  };
  virtual ~ByteSource() = default;
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // Starts reading, as Source::Open.
  virtual bool Open(QString* problem) = 0;

 protected:
  explicit ByteSource(Sink sink) : sink_(std::move(sink)) {}
  Sink sink_;
};

// The byte source for an address of a transport (UDP, TCP, serial, file,
// standard input); nullptr for a server's own protocol.
std::unique_ptr<ByteSource> MakeByteSource(const SourceAddress& address, const SourceOptions& options,
                                           ByteSource::Sink sink);

}  // namespace orvane::live
