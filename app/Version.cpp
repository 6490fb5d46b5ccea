#include "app/Version.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "platform/resources/Resources.h"

std::wstring VersionField(const char* name) {
  HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(1), L"VERSION");
  if (found == nullptr || name == nullptr) return {};
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
  const QJsonDocument block =
      QJsonDocument::fromJson(QByteArray::fromRawData(bytes, static_cast<qsizetype>(SizeofResource(nullptr, found))));
  return block.object().value(QLatin1String(name)).toString().toStdWString();
}
