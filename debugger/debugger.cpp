// The commands of the debugger core: run states, files and breakpoints.

#include "debugger/debugger.h"

CVyDAPDebugger& GetDAPDebugger() {
  // Never destroyed: a host may end its engines after the library's statics are gone.
  static CVyDAPDebugger& debugger = *new CVyDAPDebugger;
  return debugger;
}

void CVyDAPDebugger::SetEventHandler(std::function<void(Event)> handler) {
  const Lock lock(mutex_);
  stopHandler_ = std::move(handler);
}

void CVyDAPDebugger::runOn(RunState state) {
  runState = state;
  paused_ = false;
  changed_.notify_all();
}

void CVyDAPDebugger::dropFrames() {
  frames_.clear();
  stopTarget_ = nullptr;
}

void CVyDAPDebugger::SetConnected(bool noDebug) {
  const Lock lock(mutex_);
  stopTarget_ = nullptr;
  runOn(noDebug ? RunState::NoDebug : RunState::Running);
}

void CVyDAPDebugger::Disconnect() {
  const Lock lock(mutex_);
  if (!IsActive()) return;
  breakpointMap_.clear();
  fileMap_.clear();
  dropFrames();
  runOn(RunState::NoSession);
}

void CVyDAPDebugger::resume(RunState state) {
  const Lock lock(mutex_);
  if (IsActive()) runOn(state);
}

void CVyDAPDebugger::Pause() {
  const Lock lock(mutex_);
  if (IsActive()) runState = RunState::PauseRequested;
}

void CVyDAPDebugger::RegisterFile(int index, const std::string& path) {
  const Lock lock(mutex_);
  fileMap_[index] = path;
}

std::optional<std::string> CVyDAPDebugger::GetFileName(int index) {
  const Lock lock(mutex_);
  const auto file = fileMap_.find(index);
  return file == fileMap_.end() ? std::nullopt : std::optional(file->second);
}

std::optional<int> CVyDAPDebugger::GetFileIndex(const std::string& path) {
  const Lock lock(mutex_);
  std::optional<int> apartFromCase;
  const QByteArray lowered = QByteArray::fromStdString(path).toLower();
  for (const auto& [index, known] : fileMap_) {
    if (known == path) return index;
    if (!apartFromCase && QByteArray::fromStdString(known).toLower() == lowered) {
      apartFromCase = index;
    }
  }
  return apartFromCase;
}

bool CVyDAPDebugger::AddBreakpoint(int fileIndex, std::int64_t line) {
  const Lock lock(mutex_);
  if (!IsActive() || !fileMap_.contains(fileIndex)) return false;
  breakpointMap_.emplace(fileIndex, line);
  return true;
}

void CVyDAPDebugger::ClearBreakpoints(int fileIndex) {
  const Lock lock(mutex_);
  if (IsActive()) breakpointMap_.erase(fileIndex);
}

std::vector<CVyDAPDebugger::Frame> CVyDAPDebugger::GetStackFrames() {
  const Lock lock(mutex_);
  return frames_;
}

std::string CVyDAPDebugger::GetErrorMessage() {
  const Lock lock(mutex_);
  if (error_ == LispStatus::Ok) return {};
  // The texts that the engine completes when it reports a failure are not complete yet.
  const std::string_view message = statusText(error_);
  if (message.empty()) return statusText(LispStatus::Failed);
  return std::string(message.substr(0, message.find(": %1")));
}
