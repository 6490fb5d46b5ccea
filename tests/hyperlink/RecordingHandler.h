#pragma once
// A recording desktop handler for link tests: a private XDG data and config
// home in a temporary folder, holding desktop entries whose program is a
// small script that writes its arguments to a file, and a mimeapps.list that
// makes them the defaults. The system's own handlers are hidden (private
// XDG_DATA_DIRS and XDG_CONFIG_DIRS), so no test ever reaches a browser.
//
// GIO reads the handler database once per process, so a process can hold
// one set-up only: LinkHandlerTest runs a test that needs another set-up in
// a fresh process of its own (ctest runs every test alone anyway).

#include <gtest/gtest.h>

#include <QStringList>
#include <chrono>
#include <string>
#include <vector>

#include "tests/support/EventLoop.h"

namespace orvane::test {

struct HandlerSetup {
  std::string name;           // tells set-ups apart
  bool schemeHandlers = true; // x-scheme-handler/http and /mailto go to the recorder
  // The text/html default's Exec line, "{recorder}" standing for the
  // script's path; empty: no text/html default.
  std::string htmlExec;
};

// Installs the set-up into this process's environment. False when another
// set-up is installed here already.
bool InstallHandlers(const HandlerSetup& setup);

// The path of the recording script of the installed set-up.
std::string RecorderPath();

// Waits for the recorder's next call and answers its arguments; fails the
// test when none comes.
std::vector<std::wstring> NextRecordedCall();

// True when no call the tests have not seen yet arrives within the time.
bool NoNewCallWithin(std::chrono::milliseconds limit);

// Runs a program found on PATH with the arguments (same environment, same
// output) and waits for it; answers its exit status, or -1 when it could not
// be run or did not exit. It is spawned, not forked through QProcess: under
// ThreadSanitizer a process that QProcess has forked from may start no more
// threads, and GIO starts some when a link is first opened.
int RunAndWait(const QStringList& command);

// Runs the current test alone in a new process of this program (same
// environment) and fails when that fails.
void RunCurrentTestInOwnProcess();

// A test whose process has the handler set-up.
template <const HandlerSetup& setup>
class WithHandlers : public ::testing::Test {
 protected:
  void SetUp() override {
    if (InstallHandlers(setup)) return;
    RunCurrentTestInOwnProcess();
    if (!HasFailure()) GTEST_SKIP() << "passed in a process of its own (another handler set-up lives here)";
  }
};

// The set-ups the tests use. Scheme handlers: http and mailto go to the
// recorder, and text/html is the recorder behind a quoted program path, an
// option and a quoted placeholder.
inline const HandlerSetup kSchemeHandlers{"scheme-handlers", true, "\"{recorder}\" --new-window \"%u\""};
// No scheme handler; text/html is the recorder with an option and no placeholder.
inline const HandlerSetup kHtmlWithoutPlaceholder{"html-without-placeholder", false, "{recorder} --private"};
// No scheme handler; text/html puts the target inside words of the line: into
// an environment variable that env sets before it runs the recorder, and
// after an option's '='.
inline const HandlerSetup kHtmlThroughEnv{"html-through-env", false, "env BROWSER_URL=%u {recorder} %U"};
inline const HandlerSetup kHtmlCodesInWords{"html-codes-in-words", false, "{recorder} --format=%%u --url=%u"};
// No handler at all.
inline const HandlerSetup kNoHandlers{"no-handlers", false, ""};

}  // namespace orvane::test
