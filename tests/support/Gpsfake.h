#pragma once
// A real gpsd for tests: Debian's gpsfake replays a recorded NMEA log through
// a real gpsd on a loopback port, over and over, until the object goes (it
// ends gpsfake and the gpsd it started, as one process group), or at the
// latest after 5 minutes, should a crashed test never end it. Spawned, not
// forked through QProcess, so that it works under ThreadSanitizer too.
// Needs ORVANE_NMEA_LOGS, the folder of the recorded logs.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>
#include <QTcpServer>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace orvane::test {

inline const char* const kNoGpsfake =
    "gpsd and gpsfake are not installed here: scripts/setup installs gpsd, gpsd-clients and python3-gps";

inline bool GpsfakeInstalled() {
  return !QStandardPaths::findExecutable(QStringLiteral("gpsfake")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("gpsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")})
              .isEmpty();
}

// A program in a process group of its own, ended with its children when the
// object goes.
class BackgroundProgram {
 public:
  explicit BackgroundProgram(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawn(&pid_, argv[0], nullptr, &attributes, argv.data(), environ) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
  }
  ~BackgroundProgram() { Stop(); }
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  // Asks the group to end, and after 5 s makes it.
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGTERM);
    int status = 0;
    for (int waited = 0; waited < 500 && ::waitpid(pid_, &status, WNOHANG) == 0; ++waited) ::usleep(10000);
    if (::waitpid(pid_, &status, WNOHANG) == 0) {
      ::kill(-pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
    ::kill(-pid_, SIGKILL);  // whatever of the group is left (gpsd, when gpsfake went first)
    pid_ = -1;
  }
  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

inline quint16 FreeTcpPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// gpsfake with the log (a file name in ORVANE_NMEA_LOGS), gpsd on the port,
// secondsPerSentence between sentences.
inline std::unique_ptr<BackgroundProgram> StartGpsfake(quint16 port, const char* log, double secondsPerSentence) {
  const QString gpsfake = QStandardPaths::findExecutable(QStringLiteral("gpsfake"));
  return std::make_unique<BackgroundProgram>(std::vector<std::string>{
      "/usr/bin/timeout", "300", "/usr/bin/python3", gpsfake.toStdString(), "-q", "-c",
      std::to_string(secondsPerSentence), "-P", std::to_string(port), std::string(ORVANE_NMEA_LOGS "/") + log});
}

}  // namespace orvane::test
