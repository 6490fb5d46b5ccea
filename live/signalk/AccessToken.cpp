#include "live/signalk/AccessToken.h"

#include <QFile>
#include <algorithm>

namespace orvane::live {

std::optional<QByteArray> ReadAccessToken(const QString& path, QString* problem) {
  const auto refuse = [&](const QString& why) -> std::optional<QByteArray> {
    if (problem != nullptr) *problem = QStringLiteral("cannot use %1 as an access token: %2").arg(path, why);
    return std::nullopt;
  };
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
  const QByteArray text = file.read(kLargestAccessTokenFile + 1);
  if (text.size() > kLargestAccessTokenFile)
    return refuse(QStringLiteral("it is larger than %1 KiB").arg(kLargestAccessTokenFile / 1024));
  const QByteArray token = text.trimmed();
  if (token.isEmpty()) return refuse(QStringLiteral("it is empty"));
  // Anything else could end the request's header early or add one.
  if (!std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7f; }))
    return refuse(QStringLiteral("a token is one word of visible ASCII characters"));
  return token;
}

}  // namespace orvane::live
