// Other processes, and the signals of this one.
#pragma once

#include <QString>
#include <csignal>

bool isProcessAlive(int id);
QString executablePath();
/// The name of the user that this process runs for.
QString loginName();

/// Until the scope ends, no signal interrupts this thread, and a write to a peer that has left
/// fails instead of ending the process. Threads that it starts meanwhile stay that way for good.
class SignalShield {
 public:
  SignalShield();
  SignalShield(const SignalShield&) = delete;
  ~SignalShield();

 private:
  sigset_t former_;
};
