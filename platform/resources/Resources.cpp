#include "platform/resources/Resources.h"

#include <QByteArray>
#include <QResource>
#include <QString>
#include <map>
#include <memory>
#include <mutex>

// One found resource: its bytes, uncompressed once and kept for the
// program's life, as a module's resources are.
struct HRSRC__ {
  QByteArray bytes;
};

namespace {

std::mutex tableMutex;
std::map<QString, std::unique_ptr<HRSRC__>> foundResources;

}  // namespace

HRSRC FindResource(HMODULE module, const WCHAR* name, const WCHAR* type) {
  if (module != nullptr || name == nullptr || type == nullptr || !IS_INTRESOURCE(name)) return nullptr;
  const auto id = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name));
  const QString path = QStringLiteral(":/%1/%2").arg(QString::fromWCharArray(type)).arg(id);
  std::lock_guard<std::mutex> lock(tableMutex);
  auto found = foundResources.find(path);
  if (found != foundResources.end()) return found->second.get();
  const QResource resource(path);
  if (!resource.isValid() || resource.size() == 0) return nullptr;  // missing, or a folder
  auto entry = std::make_unique<HRSRC__>();
  entry->bytes = resource.uncompressedData();
  return foundResources.emplace(path, std::move(entry)).first->second.get();
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
  return resource != nullptr ? static_cast<DWORD>(resource->bytes.size()) : 0;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) { return resource; }

const void* LockResource(HGLOBAL data) { return data != nullptr ? data->bytes.constData() : nullptr; }
