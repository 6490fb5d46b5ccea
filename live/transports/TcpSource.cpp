// A TCP server's bytes as they come (TcpConnection.h keeps the connection).

#include "live/transports/Sources.h"
#include "live/transports/TcpConnection.h"

namespace orvane::live {

namespace {

class TcpSource final : public ByteSource {
 public:
  TcpSource(const SourceAddress& address, const SourceOptions& options, Sink sink)
      : ByteSource(std::move(sink)),
        connection_(address, options.silenceLimit,
                    {sink_.status, [this] { connection_.ConnectionWorks(); },
                     [this](QByteArrayView bytes) { sink_.bytes(bytes, QString(), false); }}) {}

  bool Open(QString*) override {
    connection_.Open();
    return true;
  }

 private:
  TcpConnection connection_;
};

}  // namespace

std::unique_ptr<ByteSource> MakeTcpSource(const SourceAddress& address, const SourceOptions& options,
                                          ByteSource::Sink sink) {
  return std::make_unique<TcpSource>(address, options, std::move(sink));
}

}  // namespace orvane::live
