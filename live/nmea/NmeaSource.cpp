#include "live/nmea/NmeaSource.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "live/nmea/NmeaReader.h"
#include "live/transports/ByteSource.h"

namespace orvane::live {

namespace {

class NmeaSource final : public Source {
 public:
  NmeaSource(const SourceAddress& address, const SourceOptions& options, Sink sink) : Source(std::move(sink)) {
    ByteSource::Sink bytes;
    bytes.bytes = [this](QByteArrayView piece, const QString& peer, bool datagram) { Bytes(piece, peer, datagram); };
    bytes.status = sink_.status;
    transport_ = MakeByteSource(address, options, std::move(bytes));
  }
  ~NmeaSource() override { transport_.reset(); }

  bool Open(QString* problem) override { return transport_->Open(problem); }

 private:
  struct Sender {
    std::unique_ptr<NmeaReader> reader;
    std::uint64_t lastHeard = 0;
  };

  void Bytes(QByteArrayView bytes, const QString& peer, bool datagram) {
    NmeaReader& reader = ReaderFor(peer);
    reader.Feed(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    if (datagram) reader.EndOfLine();
    if (read_.empty()) return;
    sink_.readings(read_);
    read_.clear();
  }

  NmeaReader& ReaderFor(const QString& peer) {
    auto found = senders_.find(peer);
    if (found == senders_.end()) {
      if (senders_.size() >= kMostNmeaSenders)
        senders_.erase(std::min_element(senders_.begin(), senders_.end(), [](const auto& a, const auto& b) {
          return a.second.lastHeard < b.second.lastHeard;
        }));
      const std::string prefix = peer.isEmpty() ? std::string() : peer.toStdString() + " ";
      auto reader = std::make_unique<NmeaReader>(prefix, [this](const Reading& reading) { read_.push_back(reading); });
      found = senders_.emplace(peer, Sender{std::move(reader), 0}).first;
    }
    found->second.lastHeard = ++heard_;
    return *found->second.reader;
  }

  std::map<QString, Sender> senders_;
  std::uint64_t heard_ = 0;  // counts deliveries, to find the sender heard from longest ago
  std::vector<Reading> read_;  // from the bytes at hand, given on together
  std::unique_ptr<ByteSource> transport_;  // last: its callbacks reach the members above
};

}  // namespace

std::unique_ptr<Source> MakeNmeaSource(const SourceAddress& address, const SourceOptions& options, Source::Sink sink) {
  return std::make_unique<NmeaSource>(address, options, std::move(sink));
}

}  // namespace orvane::live
