#include "tests/hyperlink/RecordingHandler.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <set>

namespace orvane::test {

namespace {

// The one set-up of this process: its folder lives until the process ends,
// since handlers may still be writing into it.
struct Installed {
  std::string name;
  QTemporaryDir root{QDir::temp().filePath(QStringLiteral("orvane-links-XXXXXX"))};
  std::set<QString> seenCalls;
};
std::unique_ptr<Installed> installed;

QString Path(const QString& relative) { return installed->root.filePath(relative); }

bool WriteFile(const QString& path, const QByteArray& contents, bool executable = false) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  file.write(contents);
  file.close();
  if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ReadOwner);
  return true;
}

QByteArray RecorderScript(const QString& callsFolder) {
  // Each call writes its arguments, NUL-separated, to a file of its own; the
  // rename makes a call visible only once it is complete.
  return QByteArray("#!/bin/sh\n") + "out=\"" + callsFolder.toUtf8() + "/call-$$\"\n" +
         "printf '%s\\0' \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out\"\n";
}

QByteArray DesktopEntry(const QString& exec, const char* mimeTypes) {
  return QByteArray("[Desktop Entry]\nType=Application\nName=Orvane link recorder\n") + "Exec=" + exec.toUtf8() +
         "\nMimeType=" + mimeTypes + "\nNoDisplay=true\n";
}

}  // namespace

bool InstallHandlers(const HandlerSetup& setup) {
  if (installed != nullptr) return installed->name == setup.name;
  installed = std::make_unique<Installed>();
  installed->name = setup.name;
  if (!installed->root.isValid()) {
    ADD_FAILURE() << "no temporary folder for the handlers";
    return true;
  }
  QDir().mkpath(Path(QStringLiteral("calls")));
  QDir().mkpath(Path(QStringLiteral("system")));
  const QString recorder = Path(QStringLiteral("recorder"));
  WriteFile(recorder, RecorderScript(Path(QStringLiteral("calls"))), true);

  QByteArray defaults = "[Default Applications]\n";
  if (setup.schemeHandlers) {
    WriteFile(Path(QStringLiteral("data/applications/orvane-record-url.desktop")),
              DesktopEntry(recorder + QStringLiteral(" %u"), "x-scheme-handler/http;x-scheme-handler/mailto;"));
    defaults += "x-scheme-handler/http=orvane-record-url.desktop\n";
    defaults += "x-scheme-handler/mailto=orvane-record-url.desktop\n";
  }
  if (!setup.htmlExec.empty()) {
    const QString exec = QString::fromStdString(setup.htmlExec).replace(QStringLiteral("{recorder}"), recorder);
    WriteFile(Path(QStringLiteral("data/applications/orvane-record-html.desktop")), DesktopEntry(exec, "text/html;"));
    defaults += "text/html=orvane-record-html.desktop\n";
  }
  WriteFile(Path(QStringLiteral("config/mimeapps.list")), defaults);

  // Before GIO reads anything: only our folders, no desktop's own lists, no
  // session bus, no virtual file system modules.
  qputenv("XDG_DATA_HOME", Path(QStringLiteral("data")).toUtf8());
  qputenv("XDG_CONFIG_HOME", Path(QStringLiteral("config")).toUtf8());
  qputenv("XDG_DATA_DIRS", Path(QStringLiteral("system")).toUtf8());
  qputenv("XDG_CONFIG_DIRS", Path(QStringLiteral("system")).toUtf8());
  qunsetenv("XDG_CURRENT_DESKTOP");
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  qunsetenv("GTK_USE_PORTAL");
  qputenv("GIO_USE_VFS", "local");
  return true;
}

std::string RecorderPath() { return installed != nullptr ? Path(QStringLiteral("recorder")).toStdString() : ""; }

namespace {

// Waits up to the limit for a complete call not seen yet; empty when none came.
QString WaitForNewCall(std::chrono::milliseconds limit) {
  QDir folder(Path(QStringLiteral("calls")));
  QString found;
  WaitFor(
      [&] {
        // Started calls are still being written while they end in ".part".
        for (const QString& name : folder.entryList({QStringLiteral("call-*")}, QDir::Files)) {
          if (name.endsWith(QStringLiteral(".part")) || installed->seenCalls.count(name) != 0) continue;
          found = name;
          return true;
        }
        return false;
      },
      limit);
  return found;
}

}  // namespace

bool NoNewCallWithin(std::chrono::milliseconds limit) {
  if (installed == nullptr) {
    ADD_FAILURE() << "no handlers installed";
    return false;
  }
  return WaitForNewCall(limit).isEmpty();
}

std::vector<std::wstring> NextRecordedCall() {
  if (installed == nullptr) {
    ADD_FAILURE() << "no handlers installed";
    return {};
  }
  QDir folder(Path(QStringLiteral("calls")));
  const QString found = WaitForNewCall(std::chrono::milliseconds(5000));
  if (found.isEmpty()) {
    ADD_FAILURE() << "the recording handler was not called";
    return {};
  }
  installed->seenCalls.insert(found);
  QFile file(folder.filePath(found));
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Every argument ends in a NUL.
  QList<QByteArray> pieces = file.readAll().split('\0');
  pieces.removeLast();
  std::vector<std::wstring> arguments;
  for (const QByteArray& piece : pieces) arguments.push_back(QString::fromUtf8(piece).toStdWString());
  return arguments;
}

int RunAndWait(const QStringList& command) {
  if (command.isEmpty()) return -1;
  std::vector<QByteArray> words;
  for (const QString& word : command) words.push_back(word.toUtf8());
  std::vector<char*> argv;
  for (QByteArray& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void RunCurrentTestInOwnProcess() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString filter = QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name());
  EXPECT_EQ(RunAndWait({QCoreApplication::applicationFilePath(), filter}), 0) << "the test failed in its own process";
}

}  // namespace orvane::test
