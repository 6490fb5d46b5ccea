#pragma once
// Private to live/: a TCP server's stream. The connection is tried at once
// and, whenever it fails, ends, takes more than 10 s to be made, or brings
// no bytes for the silence limit, again after a pause that grows to 30 s;
// the status says why no bytes come meanwhile. Keep-alive lets the system
// find a peer that is gone for good. Bytes go to the sink as they come; a
// protocol of its own (gpsd's) overrides Connected and Received.

#include <QTcpSocket>
#include <QTimer>

#include "live/ByteSource.h"
#include "live/Retry.h"

namespace orvane::live {

class TcpSource : public ByteSource {
 public:
  TcpSource(const SourceAddress& address, const SourceOptions& options, Sink sink);
  // The socket tells of its end as it goes: nothing may hear it then.
  ~TcpSource() override;

  bool Open(QString* problem) override;

 protected:
  // The connection is made. Here: it works (ConnectionWorks).
  virtual void Connected();
  // The source works: the next failure waits the shortest pause again. A
  // protocol that must first hear its server out calls it once it has.
  void ConnectionWorks();
  // Bytes arrived. Here: to the sink.
  virtual void Received(QByteArrayView bytes);
  // Drops the connection for why (said in the status) and tries again later.
  void GiveUp(const QString& why);
  // What the status calls the source.
  virtual QString Name() const;

  SourceAddress address_;
  QTcpSocket socket_;

 private:
  void Connect();
  void Lost(const QString& why);

  QTimer silence_;  // the connect limit while connecting, the silence limit once connected
  int silenceLimitMs_;
  Retry retry_{[this] { Connect(); }};
};

}  // namespace orvane::live
