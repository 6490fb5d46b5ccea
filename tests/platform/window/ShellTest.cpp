// Starting a handler's command line for a target and opening a target:
// what arrives at the program, and the result codes of the ways it can fail.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/window/Shell.h"
#include "tests/support/EventLoop.h"

namespace orvane::test {
namespace {

// A program that writes its arguments, NUL-separated, into a file beside it.
class ArgumentRecorder {
 public:
  ArgumentRecorder() {
    QFile script(Program());
    script.open(QIODevice::WriteOnly);
    script.write(QByteArray("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"") + Output().toUtf8() + ".part\" && mv \"" +
                 Output().toUtf8() + ".part\" \"" + Output().toUtf8() + "\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString Program() const { return folder.filePath(QStringLiteral("record")); }
  QString Output() const { return folder.filePath(QStringLiteral("arguments")); }

  std::vector<std::wstring> Arguments() const {
    QFile file(Output());
    if (!WaitFor([&] { return file.exists(); }) || !file.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> pieces = file.readAll().split('\0');
    pieces.removeLast();
    std::vector<std::wstring> arguments;
    for (const QByteArray& piece : pieces) arguments.push_back(QString::fromUtf8(piece).toStdWString());
    return arguments;
  }

 private:
  QTemporaryDir folder;
};

TEST(RunHandlerCommand, StartsTheProgramWithTheTargetInsideItsOwnWord) {
  ArgumentRecorder recorder;
  const std::wstring target = L"http://orvane.example/a b\"c'd;e $(true) `x` | y > z";
  const std::wstring program = L"\"" + recorder.Program().toStdWString() + L"\"";
  ASSERT_EQ(RunHandlerCommand(program + L" --new-window 'two words' --url=%u", target), SHELL_STARTED);
  EXPECT_EQ(recorder.Arguments(), (std::vector<std::wstring>{L"--new-window", L"two words", L"--url=" + target}));
}

// The handler's line puts the target first through env: env would run the
// target as a program if the target became a word of its own there.
TEST(RunHandlerCommand, ATargetThatIsAProgramIsNeverRun) {
  ArgumentRecorder recorder;
  QTemporaryDir folder;
  const QString ran = folder.filePath(QStringLiteral("ran"));
  const QString script = folder.filePath(QStringLiteral("target"));
  QFile file(script);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\ntouch '" + ran.toUtf8() + "'\n");
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  const std::wstring target = script.toStdWString();
  const std::wstring line = L"env BROWSER_URL=%u \"" + recorder.Program().toStdWString() + L"\" %U";
  ASSERT_EQ(RunHandlerCommand(line, target), SHELL_STARTED);
  EXPECT_EQ(recorder.Arguments(), std::vector<std::wstring>{target});
  EXPECT_FALSE(QFile::exists(ran)) << "the target ran as a program";
}

TEST(RunHandlerCommand, FailuresGiveTheirResultCodes) {
  ArgumentRecorder recorder;
  const std::wstring program = recorder.Program().toStdWString();
  const struct {
    std::wstring command, argument;
    INT_PTR result;
  } table[] = {
      {L"", L"http://a", SE_ERR_FNF},
      {L"   ", L"http://a", SE_ERR_FNF},
      {L"\"" + program + L" --unterminated", L"http://a", ERROR_BAD_FORMAT},
      {L"/nonexistent-folder/browser", L"http://a", SE_ERR_FNF},
      {L"orvane-no-such-program-on-path", L"http://a", SE_ERR_FNF},
      {L"/etc/passwd/browser", L"http://a", SE_ERR_PNF},
      {L"/etc/passwd", L"http://a", SE_ERR_ACCESSDENIED},
      {L"%u --flag", L"http://a", SE_ERR_ASSOCINCOMPLETE},
      {program, L"--output=/tmp/x", SE_ERR_FNF},
      {program, std::wstring(L"http://a\0b", 10), SE_ERR_FNF},
  };
  for (const auto& row : table)
    EXPECT_EQ(RunHandlerCommand(row.command, row.argument), row.result) << QString::fromStdWString(row.command).toStdString();
  EXPECT_FALSE(QFile::exists(recorder.Output())) << "nothing ran";
}

TEST(ShellExecute, RefusesWhatItCannotOpen) {
  // Only private, empty handler folders: no desktop handler can answer.
  QTemporaryDir empty;
  for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
    qputenv(variable, empty.path().toUtf8());
  qputenv("GIO_USE_VFS", "local");
  EXPECT_EQ(ShellExecute(nullptr, L"open", L"orvane-nothing:anything", nullptr, nullptr, SW_SHOW), SE_ERR_NOASSOC);
  EXPECT_EQ(ShellExecute(nullptr, nullptr, L"plain words", nullptr, nullptr, SW_SHOW), SE_ERR_NOASSOC);
  EXPECT_EQ(ShellExecute(nullptr, L"print", L"http://a", nullptr, nullptr, SW_SHOW), SE_ERR_NOASSOC);
  EXPECT_EQ(ShellExecute(nullptr, L"open", L"http://a", L"-x", nullptr, SW_SHOW), SE_ERR_NOASSOC);
  EXPECT_EQ(ShellExecute(nullptr, L"open", L"", nullptr, nullptr, SW_SHOW), SE_ERR_FNF);
  EXPECT_EQ(ShellExecute(nullptr, L"open", nullptr, nullptr, nullptr, SW_SHOW), SE_ERR_FNF);
  std::wstring command;
  EXPECT_FALSE(QueryDefaultCommandForType(L"text/html", command));
  EXPECT_TRUE(command.empty());
  EXPECT_FALSE(QueryDefaultCommandForType(nullptr, command));
}

}  // namespace
}  // namespace orvane::test
