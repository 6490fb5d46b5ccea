#pragma once
// A Signal K server's access token, read from a file so that it never
// stands on a command line (which every user of the machine can read).

#include <QByteArray>
#include <QString>
#include <optional>

namespace orvane::live {

// The largest token file read.
inline constexpr qint64 kLargestAccessTokenFile = 16 * 1024;

// The token the file holds: its text without the whitespace around it,
// which must be one word of visible ASCII (a JSON web token is). nullopt
// with problem set to a sentence for the user (naming the file, never its
// text) when the file cannot be read or holds no such word.
std::optional<QByteArray> ReadAccessToken(const QString& path, QString* problem);

}  // namespace orvane::live
