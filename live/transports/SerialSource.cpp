// A serial line at its baud rate, 8 data bits, no parity, one stop bit, as
// NMEA 0183 talks. A device that goes away (a USB adapter pulled out) is
// opened again after a pause that grows to 30 s.

#include <QSerialPort>

#include "live/transports/ByteSource.h"
#include "live/transports/Retry.h"
#include "live/transports/Sources.h"

namespace orvane::live {

namespace {

constexpr qint64 kReadBufferBytes = 64 * 1024;

class SerialSource final : public ByteSource {
 public:
  SerialSource(const SourceAddress& address, Sink sink) : ByteSource(std::move(sink)), address_(address) {
    port_.setPortName(address.path);
    port_.setReadBufferSize(kReadBufferBytes);
    QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] {
      const QByteArray bytes = port_.readAll();
      sink_.bytes(QByteArrayView(bytes), QString(), false);
    });
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_, [this](QSerialPort::SerialPortError error) {
      if (error == QSerialPort::ResourceError) Lost(port_.errorString());
    });
  }

  // The port tells of its end as it goes: nothing may hear it then.
  ~SerialSource() override { QObject::disconnect(&port_, nullptr, nullptr, nullptr); }

  bool Open(QString* problem) override {
    if (OpenPort()) return true;
    *problem = QStringLiteral("cannot open %1: %2").arg(address_.path, port_.errorString());
    return false;
  }

 private:
  bool OpenPort() {
    if (!port_.open(QIODevice::ReadOnly)) return false;
    port_.setBaudRate(address_.baud);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    return true;
  }

  void Reopen() {
    if (OpenPort()) {
      retry_.Succeeded();
      sink_.status(QString());
      return;
    }
    Lost(port_.errorString());
  }

  void Lost(const QString& why) {
    port_.close();
    retry_.Failed(sink_.status, address_.path, why);
  }

  SourceAddress address_;
  QSerialPort port_;
  Retry retry_{[this] { Reopen(); }};
};

}  // namespace

std::unique_ptr<ByteSource> MakeSerialSource(const SourceAddress& address, ByteSource::Sink sink) {
  return std::make_unique<SerialSource>(address, std::move(sink));
}

}  // namespace orvane::live
