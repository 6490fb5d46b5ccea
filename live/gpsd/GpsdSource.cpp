// A gpsd server: its JSON protocol over TCP (TcpConnection.h for the connection,
// its retries and silence limit). Once connected it asks for reports with
// ?WATCH and reads them line by line, each line bounded; a line that is not
// JSON (gpsd may cut one short) is skipped. A server whose first line is not
// gpsd's VERSION, or whose protocol is older than version 3, is reported and
// left. The status says why there is no heading: no fix, or a fix but no
// heading sensor and no way on for a course. A fix's position goes on as it
// comes.

#include "live/gpsd/GpsdSource.h"

#include "live/gpsd/GpsdReports.h"
#include "live/transports/TcpConnection.h"

namespace orvane::live {

namespace {

constexpr int kProtocolMajor = 3;
constexpr char kWatch[] = "?WATCH={\"enable\":true,\"json\":true}\n";

class GpsdSource final : public Source {
 public:
  GpsdSource(const SourceAddress& address, const SourceOptions& options, Sink sink)
      : Source(std::move(sink)),
        connection_(address, options.silenceLimit,
                    {sink_.status, [this] { Connected(); }, [this](QByteArrayView bytes) { Received(bytes); }}) {}

  bool Open(QString*) override {
    connection_.Open();
    return true;
  }

 private:
  void Connected() {
    line_.clear();
    skippingLine_ = heardVersion_ = heardHeading_ = false;
    connection_.Write(kWatch);
  }

  void Received(QByteArrayView bytes) {
    for (qsizetype start = 0; start < bytes.size();) {
      const qsizetype end = bytes.indexOf('\n', start);
      const QByteArrayView piece = bytes.sliced(start, (end < 0 ? bytes.size() : end) - start);
      if (!skippingLine_) {
        if (line_.size() + piece.size() > kLongestGpsdLine) {
          line_.clear();
          skippingLine_ = true;
        } else {
          line_.append(piece);
        }
      }
      if (end < 0) return;
      if (!skippingLine_ && !Line(line_)) return;  // left the server
      line_.clear();
      skippingLine_ = false;
      start = end + 1;
    }
  }

  // False when the server is left.
  bool Line(QByteArrayView line) {
    const GpsdReport report = ReadGpsdLine(line);
    if (!heardVersion_) {
      if (report.kind != GpsdReport::Kind::Version) {
        connection_.GiveUp(QStringLiteral("the server does not speak gpsd's protocol"));
        return false;
      }
      if (report.protoMajor < 0) {
        connection_.GiveUp(report.release.isEmpty() ? QStringLiteral("the gpsd server names no protocol version Orvane can read")
                                        : QStringLiteral("gpsd %1 names no protocol version Orvane can read").arg(report.release));
        return false;
      }
      if (report.protoMajor < kProtocolMajor) {
        connection_.GiveUp(QStringLiteral("gpsd %1 speaks protocol %2.%3; version 3 is needed")
                   .arg(report.release)
                   .arg(report.protoMajor)
                   .arg(report.protoMinor));
        return false;
      }
      heardVersion_ = true;
      connection_.ConnectionWorks();
      return true;
    }
    bool course = false;
    for (const Reading& reading : report.readings) {
      heardHeading_ = heardHeading_ || reading.quantity == Quantity::Heading;
      course = course || reading.quantity == Quantity::CourseOverGround;
    }
    if (!report.readings.empty()) sink_.readings(report.readings);
    // Once a heading sensor has spoken on this connection the fix says
    // nothing of why a heading is missing: the stale time says it.
    if (heardHeading_) {
      sink_.status(QString());
    } else if (report.mode >= 0) {
      if (report.mode < 2)
        sink_.status(QStringLiteral("%1 has no fix").arg(connection_.Name()));
      else if (!course)
        sink_.status(QStringLiteral("%1 has a fix but no heading sensor, and no way on for a course").arg(connection_.Name()));
      else
        sink_.status(QString());
    }
    return true;
  }

  TcpConnection connection_;
  QByteArray line_;
  bool skippingLine_ = false;  // the rest of a line past kLongestGpsdLine
  bool heardVersion_ = false;
  bool heardHeading_ = false;
};

}  // namespace

std::unique_ptr<Source> MakeGpsdSource(const SourceAddress& address, const SourceOptions& options, Source::Sink sink) {
  return std::make_unique<GpsdSource>(address, options, std::move(sink));
}

}  // namespace orvane::live
