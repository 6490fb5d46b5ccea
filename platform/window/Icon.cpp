#include "platform/window/Icon.h"

#include <QDir>
#include <QPainter>
#include <map>
#include <memory>

#include "platform/graphics/DeviceContext.h"
#include "platform/window/ResourceHandle.h"
#include "platform/window/private/DevicePixels.h"
#include "platform/window/private/Icon.h"

namespace {

constexpr int kLargeIconSize = 32;

// Icons loaded so far, by id; kept for the program's life like its resources.
std::map<unsigned, std::unique_ptr<HICON__>> loadedIcons;

}  // namespace

HICON LoadIcon(HINSTANCE instance, const WCHAR* name) {
  if (instance != AfxGetResourceHandle() || name == nullptr || !IS_INTRESOURCE(name)) return nullptr;
  const auto id = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name));
  if (auto found = loadedIcons.find(id); found != loadedIcons.end()) return found->second.get();

  const QDir folder(QStringLiteral(":/ICON/%1").arg(id));
  auto icon = std::make_unique<HICON__>();
  for (const QString& entry : folder.entryList(QDir::Files)) {
    bool isSize = false;
    const int size = entry.toInt(&isSize);
    if (isSize && size > 0) icon->icon.addFile(folder.filePath(entry), QSize(size, size));
  }
  if (icon->icon.isNull()) return nullptr;
  return loadedIcons.emplace(id, std::move(icon)).first->second.get();
}

int GetSystemMetrics(int index) {
  // In device pixels, as the primary screen's scale makes them.
  return index == SM_CXICON || index == SM_CYICON ? ToDevice(kLargeIconSize, DeviceScale(nullptr)) : 0;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  if (dc == nullptr || dc->painter == nullptr || icon == nullptr) return FALSE;
  const int size = GetSystemMetrics(SM_CXICON);
  icon->icon.paint(dc->painter, QRect(x, y, size, size));
  return TRUE;
}
