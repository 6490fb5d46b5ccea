#pragma once
// Private to live/: a TCP server's stream, kept up. The connection is tried
// at once and, whenever it fails, ends, takes more than 10 s to be made, or
// brings no bytes for the silence limit, again after a pause that grows to
// 30 s; the status says why no bytes come meanwhile. Keep-alive lets the
// system find a peer that is gone for good. What the bytes say is the
// owner's: NMEA's (TcpSource.cpp) or gpsd's (gpsd/GpsdSource.cpp). Main
// thread only.

#include <QByteArrayView>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <functional>

#include "live/SourceAddress.h"
#include "live/transports/Retry.h"

namespace orvane::live {

class TcpConnection {
 public:
  struct Handlers {
    std::function<void(const QString& problem)> status;  // as a Source's sink's
    // The connection is made: the owner says hello, then calls
    // ConnectionWorks once it trusts the server.
    std::function<void()> connected;
    std::function<void(QByteArrayView bytes)> received;
  };
  TcpConnection(const SourceAddress& address, std::chrono::milliseconds silenceLimit, Handlers handlers);
  // The socket tells of its end as it goes: nothing may hear it then.
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // Connects now.
  void Open();
  // The source works: the next failure waits the shortest pause again.
  void ConnectionWorks();
  // Drops the connection for why (said in the status) and tries again later.
  void GiveUp(const QString& why);
  // Sends bytes on the connection made.
  void Write(QByteArrayView bytes);
  // What the status calls the source.
  QString Name() const;

 private:
  void Connect();
  void Lost(const QString& why);

  SourceAddress address_;
  Handlers handlers_;
  QTcpSocket socket_;
  QTimer silence_;  // the connect limit while connecting, the silence limit once connected
  int silenceLimitMs_;
  Retry retry_{[this] { Connect(); }};
};

}  // namespace orvane::live
