#include "app/fonts/ProgramFonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <mutex>

namespace orvane {

namespace {

constexpr const char* kTahomaFile = "/usr/share/wine/fonts/tahoma.ttf";

std::once_flag registered;

void Register() {
  if (QFile::exists(QString::fromLatin1(kTahomaFile)))
    QFontDatabase::addApplicationFont(QString::fromLatin1(kTahomaFile));
  QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
  QFont::insertSubstitution(QStringLiteral("MS Shell Dlg"), QStringLiteral("Tahoma"));
  QFont::insertSubstitution(QStringLiteral("MS Shell Dlg 2"), QStringLiteral("Tahoma"));
}

}  // namespace

void RegisterProgramFonts() { std::call_once(registered, Register); }

}  // namespace orvane
