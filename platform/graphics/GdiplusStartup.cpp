#include "platform/graphics/GdiplusStartup.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <mutex>
#include <set>

namespace Gdiplus {

namespace {

// Start-ups come from the main thread, but a lock keeps the bookkeeping sound
// whoever calls.
std::mutex startupMutex;
std::set<ULONG_PTR> liveTokens;
ULONG_PTR nextToken = 1;
std::once_flag fontsRegistered;

// Only the regular face is registered: the free bold file draws no heavier
// than the regular one, so bold Tahoma is emboldened from the regular face.
constexpr const char* kTahomaFile = "/usr/share/wine/fonts/tahoma.ttf";

void RegisterFonts() {
  if (QFile::exists(QString::fromLatin1(kTahomaFile)))
    QFontDatabase::addApplicationFont(QString::fromLatin1(kTahomaFile));
  QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
  QFont::insertSubstitution(QStringLiteral("MS Shell Dlg"), QStringLiteral("Tahoma"));
  QFont::insertSubstitution(QStringLiteral("MS Shell Dlg 2"), QStringLiteral("Tahoma"));
  // Glyphs a face lacks (Chinese ones) come from fontconfig's fallback,
  // which finds WenQuanYi Micro Hei, the one installed face that has them.
}

}  // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output) {
  if (token == nullptr || input == nullptr) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return WrongState;
  std::call_once(fontsRegistered, RegisterFonts);
  if (output != nullptr) *output = GdiplusStartupOutput{};
  std::lock_guard<std::mutex> lock(startupMutex);
  *token = nextToken++;
  liveTokens.insert(*token);
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  std::lock_guard<std::mutex> lock(startupMutex);
  liveTokens.erase(token);
}

bool IsGdiplusRunning() {
  std::lock_guard<std::mutex> lock(startupMutex);
  return !liveTokens.empty();
}

}  // namespace Gdiplus
