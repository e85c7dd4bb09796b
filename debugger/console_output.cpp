// The hook that every printed text passes on its way to the host's console.

#include "debugger/console_output.h"

#include "debugger/debugger.h"

namespace {

std::mutex hookLock;
CVyDebugOutput::Sink s_debugConsoleOutputFunc;
std::vector<const CVyDebugOutput::Sink*> s_debugOutputStack;

}  // namespace

bool consumedByConsoleHook(const CVyString& text) {
  const std::lock_guard lock(hookLock);
  return s_debugConsoleOutputFunc && s_debugConsoleOutputFunc(text);
}

void CVyLISPImpl::SetDebugConsoleOutput(CVyDebugOutput::Sink hook) {
  const std::lock_guard lock(hookLock);
  s_debugConsoleOutputFunc = std::move(hook);
}

void CVyDebugOutput::Start() {
  const std::lock_guard lock(hookLock);
  s_debugOutputStack.push_back(&sink_);
  s_debugConsoleOutputFunc = sink_;
}

void CVyDebugOutput::Stop() {
  const std::lock_guard lock(hookLock);
  // Not simply the top one: a new client may attach while work for the last one still runs.
  if (std::erase(s_debugOutputStack, &sink_) == 0) return;
  s_debugConsoleOutputFunc = s_debugOutputStack.empty() ? nullptr : *s_debugOutputStack.back();
}
