// How work gets from the protocol's thread to the main thread: handed to the engine while that
// waits in a stop, and posted to the host otherwise.

#include "debugger/debugger.h"
#include "host/services.h"

/// The work of one request, shared by the requester and whoever is to run it.
class CVyDAPDebugger::Errand {
 public:
  explicit Errand(std::function<void()> work) : work_(std::move(work)) {}

  void run(CVyDAPDebugger& debugger) {
    Lock lock(debugger.mutex_);
    if (over) return;
    lock.unlock();
    (void)guarded([this] {
      work_();
      return LispStatus::Ok;
    });
    lock.lock();
    over = true;
    debugger.changed_.notify_all();
  }

  bool over = false;  // done, or no longer wanted; under the core mutex

 private:
  std::function<void()> work_;
};

namespace {

class PostedWork final : public CVyTask {
 public:
  explicit PostedWork(std::function<void()> work) : work_(std::move(work)) {}
  void Run() override { work_(); }

 private:
  std::function<void()> work_;
};

}  // namespace

void postToHost(std::function<void()> work) {
  GetVyAPIHelper()->PostTask(std::make_unique<PostedWork>(std::move(work)));
}

bool CVyDAPDebugger::handOver(When when, std::function<void()> work) {
  const auto errand = std::make_shared<Errand>(std::move(work));
  const auto run = [this, errand] { errand->run(*this); };

  Lock lock(mutex_);
  if (abandoning_ || when == (paused_ ? When::NotStopped : When::Stopped)) return false;
  // From now on, so that no stop keeps the main thread from a posted task.
  const RunState saved = runState.exchange(RunState::Evaluating);
  if (paused_) {
    handedOver_ = run;
    changed_.notify_all();
  } else {
    lock.unlock();
    postToHost(run);
    lock.lock();
  }
  changed_.wait(lock, [&] { return errand->over || abandoning_; });
  runState = saved;
  return std::exchange(errand->over, true);
}

void CVyDAPDebugger::abandonRequests(bool abandon) {
  const Lock lock(mutex_);
  abandoning_ = abandon;
  changed_.notify_all();
}

void CVyDAPDebugger::WaitWhilePaused(Lock& lock) {
  while (true) {
    changed_.wait(lock, [this] { return handedOver_ || !paused_; });
    const auto work = std::exchange(handedOver_, nullptr);
    if (!work) return;
    lock.unlock();
    work();
    lock.lock();
  }
}
