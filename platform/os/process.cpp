/*
 * Asks the system about processes and the current user, and holds signals off a thread for a
 * scope.
 */
#include "platform/os/process.h"

#include <pwd.h>
#include <unistd.h>

#include <QFile>
#include <array>

// Signal 0 only tests. EPERM means that the process exists but belongs to another user; ids below
// 1 would address process groups.
bool isProcessAlive(int id) { return id > 0 && (kill(id, 0) == 0 || errno == EPERM); }

QString executablePath() { return QFile::symLinkTarget("/proc/self/exe"); }

QString loginName() {
  passwd entry{}, *found = nullptr;
  std::array<char, 4096> strings{};
  if (getpwuid_r(geteuid(), &entry, strings.data(), strings.size(), &found) == 0 && found) {
    return QString::fromLocal8Bit(found->pw_name);
  }
  return qEnvironmentVariable("USER");
}

SignalShield::SignalShield() {
  sigset_t all;
  sigfillset(&all);
  // A fault cannot wait, and the user must always be able to end the process.
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTERM}) sigdelset(&all, signal);
  pthread_sigmask(SIG_BLOCK, &all, &former_);
}

SignalShield::~SignalShield() {
  sigset_t brokenPipe;
  sigemptyset(&brokenPipe);
  sigaddset(&brokenPipe, SIGPIPE);
  const timespec atOnce = {};
  // Takes a SIGPIPE that is still pending, without waiting, since restoring the mask would deliver
  // it.
  sigtimedwait(&brokenPipe, nullptr, &atOnce);
  pthread_sigmask(SIG_SETMASK, &former_, nullptr);
}
