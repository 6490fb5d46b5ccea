// Running a program with one argument and opening a target: the arguments
// built, what arrives at the program, and the result codes of the ways it
// can fail.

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

TEST(RunCommandWithArgument, SplitsOnlyTheCommandAndAppendsTheArgumentWhole) {
  ArgumentRecorder recorder;
  const std::wstring command = L"\"" + recorder.Program().toStdWString() + L"\" --new-window 'two words' ";
  const std::wstring argument = L"http://orvane.example/a b\"c'd;e $(true) `x` | y > z";
  ASSERT_EQ(RunCommandWithArgument(command, argument), SHELL_STARTED);
  EXPECT_EQ(recorder.Arguments(), (std::vector<std::wstring>{L"--new-window", L"two words", argument}));
}

TEST(RunCommandWithArgument, FailuresGiveTheirResultCodes) {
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
      {program, L"--output=/tmp/x", SE_ERR_FNF},
      {program, std::wstring(L"http://a\0b", 10), SE_ERR_FNF},
  };
  for (const auto& row : table)
    EXPECT_EQ(RunCommandWithArgument(row.command, row.argument), row.result) << QString::fromStdWString(row.command).toStdString();
  EXPECT_FALSE(QFile::exists(recorder.Output())) << "nothing ran";
}

TEST(BuildCommandArguments, GivesTheCommandsWordsThenTheArgumentWholeInUtf8) {
  using Words = std::vector<std::string>;
  const struct {
    std::wstring command, argument;
    INT_PTR result;
    Words arguments;
  } table[] = {
      {L"browser --new-window 'two words' ", L"http://a b", SHELL_ARGUMENTS_BUILT,
       {"browser", "--new-window", "two words", "http://a b"}},
      {L"\"/opt/my app/run\" a\\ b \"c\\\"d\"", L"x", SHELL_ARGUMENTS_BUILT, {"/opt/my app/run", "a b", "c\"d", "x"}},
      {L"navigateur", L"http://exämple/ü", SHELL_ARGUMENTS_BUILT, {"navigateur", "http://ex\xC3\xA4mple/\xC3\xBC"}},
      {L"run", L"a;b $(c) `d` | e > f 'g\" \\h", SHELL_ARGUMENTS_BUILT, {"run", "a;b $(c) `d` | e > f 'g\" \\h"}},
      {L"run", L"", SHELL_ARGUMENTS_BUILT, {"run", ""}},
      {L"", L"http://a", SE_ERR_FNF, {}},
      {L" \t ", L"http://a", SE_ERR_FNF, {}},
      {L"run 'unterminated", L"http://a", ERROR_BAD_FORMAT, {}},
      {std::wstring(L"run\0x", 5), L"http://a", ERROR_BAD_FORMAT, {}},
      {L"run", L"--output=/tmp/x", SE_ERR_FNF, {}},
      {L"run", std::wstring(L"http://a\0b", 10), SE_ERR_FNF, {}},
  };
  for (const auto& row : table) {
    Words arguments{"left over"};
    EXPECT_EQ(BuildCommandArguments(row.command, row.argument, arguments), row.result)
        << QString::fromStdWString(row.command).toStdString();
    EXPECT_EQ(arguments, row.arguments) << QString::fromStdWString(row.command).toStdString();
  }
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
